// Output of a whole record file that replaces an earlier one only when it
// is complete.
#pragma once

#include <initializer_list>
#include <string>

#include "runtime/records.hpp"

namespace solver {

// A record file written under name + ".tmp", record by record, every write
// and the close checked, and renamed to name by commit(). Until then, and
// after any failure, an earlier file of that name is left as it was; a
// temporary file this output created is removed unless it was committed.
class RecordFileOutput {
 public:
  explicit RecordFileOutput(const std::string& name);
  ~RecordFileOutput();
  RecordFileOutput(const RecordFileOutput&) = delete;
  RecordFileOutput& operator=(const RecordFileOutput&) = delete;

  // Writes one record; after a failure nothing more is written.
  void write(const runtime::RecordBuilder& r);
  // Closes and renames. Returns 0, or the failed status with message()
  // naming the file.
  int commit();
  int status() const { return status_; }
  // The data was written whole but could not be renamed to name.
  bool rename_failed() const { return rename_failed_; }
  const std::string& message() const { return message_; }

 private:
  std::string name_;
  std::string temp_;
  runtime::RecordWriter w_;
  int status_ = 0;
  bool created_ = false;
  bool committed_ = false;
  bool rename_failed_ = false;
  std::string message_;
};

// The lines of a failed output file on the error unit: " ### ERR : file ",
// the file's name and " write error", then what failed.
void report_output_failure(const std::string& name, const std::string& message);

// Writes the records into name + ".tmp", checking every write and the
// close, then renames it to name. Returns 0, or the failed status with
// `message` naming the file; the temporary file is then removed and an
// earlier file of that name is left as it was.
int write_record_file(const std::string& name, std::initializer_list<const runtime::RecordBuilder*> records,
                      std::string& message);

}  // namespace solver
