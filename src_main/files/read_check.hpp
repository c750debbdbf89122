// The check after every read of an input record file: counts the record;
// the first failed read prints its report (the end of the file or a read
// error, the file's name, the record's number after `record_label`, the
// status) and sets ierr to 1. Later failures print nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "control/units.hpp"
#include "runtime/records.hpp"
#include "runtime/units.hpp"

namespace solver {

inline void check_read(int& ierr, int& records, int iostat, std::string_view name, std::string_view record_label) {
  ++records;
  if (iostat == 0 || ierr != 0) return;
  const int eu = control::err_unit;
  runtime::units::list(eu, iostat < 0 ? "### error : end of file detected unexpectedly" : "### error : file read error");
  runtime::units::list(eu, "file name = ", name);
  runtime::units::list(eu, record_label, records);
  runtime::units::list(eu, "iostat =", iostat);
  ierr = 1;
}

// An input record file read record by record: next() reads a record and
// hands it to take, check() counts it and reports the first failure under
// the file's name and the record label.
class CheckedRecords {
 public:
  CheckedRecords(const std::string& path, std::string name, std::string record_label)
      : name_(std::move(name)), label_(std::move(record_label)) {
    open_status_ = reader_.open(path);
  }
  // The read status: that of a failed open, the end of the file, a damaged
  // record, or a short one when take finds too few values.
  int next(const std::function<bool(runtime::RecordParser&)>& take) {
    if (open_status_ != 0) return open_status_;
    const int status = reader_.read(rec_);
    if (status != 0) return status;
    runtime::RecordParser p(rec_);
    return take(p) ? 0 : runtime::record_status::short_record;
  }
  void check(int& ierr, int status) { check_read(ierr, records_, status, name_, label_); }
  void close() { reader_.close(); }

 private:
  std::string name_, label_;
  runtime::RecordReader reader_;
  std::vector<std::byte> rec_;
  int open_status_ = 0;
  int records_ = 0;
};

}  // namespace solver
