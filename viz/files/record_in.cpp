/*
 * Reads a record file one record at a time into a single buffer and counts the records for the
 * failure lines. The class's read templates call next, then set short_ when the record holds too
 * little, and report chooses its message by that flag.
 */
#include "viz/files/record_in.hpp"

#include <filesystem>

#include "runtime/units.hpp"
#include "viz/files/data_error.hpp"

namespace viz {

using runtime::units::console;

int RecordIn::open(const std::string& path) {
  name_ = path;
  recno_ = 0;
  const int st = rd_.open(path);
  std::error_code ec;
  const std::uintmax_t n = std::filesystem::file_size(path, ec);
  // A size that cannot be found counts as 0.
  bytes_ = ec ? 0 : static_cast<std::int64_t>(n);
  return st;
}

bool RecordIn::next() {
  short_ = false;
  // Counted before the read, so a failed read is reported under the number of the record it tried
  // to get.
  ++recno_;
  return rd_.read(rec_) == runtime::record_status::ok;
}

void RecordIn::report() const {
  const std::string where = "record " + std::to_string(recno_) + " of " + name_;
  if (short_)
    runtime::units::list(console, "### ERR : " + where + " is too short");
  else
    runtime::units::list(console, "### ERR : cannot read " + where + ": " + rd_.message());
}

void record_data_error(const RecordIn& in, std::string_view item, std::int64_t value, std::string_view bound) {
  data_error(std::string(item) + " = " + std::to_string(value) + " in record " + std::to_string(in.recno()) + " of " +
             in.name() + ", it must be " + std::string(bound));
}

}  // namespace viz
