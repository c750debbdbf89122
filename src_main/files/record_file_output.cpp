/*
 * Writes a record file under a temporary name and renames it on commit, so the final name is
 * touched only after the writes and the close have succeeded. Without a successful commit, the
 * temporary file is removed.
 */
#include "src_main/files/record_file_output.hpp"

#include <cstdio>

#include "control/units.hpp"
#include "runtime/units.hpp"

namespace solver {

RecordFileOutput::RecordFileOutput(const std::string& name) : name_(name), temp_(name + ".tmp") {
  status_ = w_.open(temp_);
  created_ = status_ == 0;
  message_ = w_.message();
}

RecordFileOutput::~RecordFileOutput() {
  if (committed_) return;
  w_.close();
  if (created_) std::remove(temp_.c_str());
}

void RecordFileOutput::write(const runtime::RecordBuilder& r) {
  // After a first failure later records are skipped, so status and message still describe that
  // failure.
  if (status_ != 0) return;
  status_ = w_.write(r);
  if (status_ != 0) message_ = w_.message();
}

int RecordFileOutput::commit() {
  const int closed = w_.close();
  // A close error counts only if no earlier one is held.
  if (status_ == 0 && closed != 0) {
    status_ = closed;
    message_ = w_.message();
  }
  if (status_ == 0 && std::rename(temp_.c_str(), name_.c_str()) != 0) {
    status_ = 1;
    rename_failed_ = true;
    message_ = "cannot rename " + temp_ + " to " + name_;
  }
  if (status_ != 0) {
    if (created_) std::remove(temp_.c_str());
    // Keeps the destructor from removing the file a second time.
    created_ = false;
    return status_;
  }
  committed_ = true;
  return 0;
}

void report_output_failure(const std::string& name, const std::string& message) {
  runtime::units::list(control::err_unit, " ### ERR : file ", name, " write error");
  runtime::units::list(control::err_unit, message);
}

int write_record_file(const std::string& name, std::initializer_list<const runtime::RecordBuilder*> records,
                      std::string& message) {
  RecordFileOutput out(name);
  for (const runtime::RecordBuilder* r : records) out.write(*r);
  const int st = out.commit();
  message = out.message();
  return st;
}

}  // namespace solver
