/*
 * Reads a record file strictly in sequence, one record per read call, and ends the run on the
 * first failure. Each read goes through next, which loads the record into the shared buffer rec_
 * and checks its length before bytes are copied out. open must succeed before the first read.
 * Callers report bad values through data_fault, with names built by item_name.
 */
#include "src_main/geometry/record_input.hpp"

#include <cstring>
#include <utility>

#include "control/error_stop.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"

namespace solver {

using runtime::units::list;

RecordInput::RecordInput(std::string file, std::string stop_name)
    : file_(std::move(file)), stop_name_(std::move(stop_name)) {}

void RecordInput::open() {
  if (reader_.open(file_) == runtime::record_status::ok) return;
  list(control::err_unit, " ### ERR : file ", file_, " open error");
  list(control::err_unit, reader_.message());
  error_stop(1, stop_name_);
}

// Reads: the next record. Writes: rec_; a record that is missing, damaged
// or shorter than `bytes` ends the run.
void RecordInput::next(std::string_view item, std::size_t bytes) {
  const int st = reader_.read(rec_);
  // Three 32-bit integers need 12 bytes: a 16-byte record passes and its last 4 bytes are ignored,
  // while an 8-byte one stops the run.
  if (st == runtime::record_status::ok && rec_.size() >= bytes) return;
  list(control::err_unit, " ### ERR : file ", file_, " read error at ", item);
  if (st != runtime::record_status::ok)
    list(control::err_unit, reader_.message());
  else
    list(control::err_unit, "record of", static_cast<std::int64_t>(rec_.size()), " bytes, expected",
         static_cast<std::int64_t>(bytes));
  error_stop(1, stop_name_);
}

void RecordInput::read(std::string_view item, std::span<std::int32_t> out) {
  // next runs even when out is empty, so an empty item still uses up its record and the following
  // reads stay in step.
  next(item, out.size_bytes());
  // The guard keeps memcpy from getting the null pointer that an empty span may hold.
  if (!out.empty()) std::memcpy(out.data(), rec_.data(), out.size_bytes());
}

void RecordInput::read(std::string_view item, std::span<double> out) {
  next(item, out.size_bytes());
  if (!out.empty()) std::memcpy(out.data(), rec_.data(), out.size_bytes());
}

std::int32_t RecordInput::read_int(std::string_view item) {
  std::int32_t v = 0;
  read(item, std::span<std::int32_t>(&v, 1));
  return v;
}

void RecordInput::data_fault(const std::string& item, std::int32_t value, const std::string& bound) const {
  list(control::err_unit, "### error : data error");
  list(control::err_unit, "file ", file_, ": ", item, " =", value);
  list(control::err_unit, bound);
  error_stop(1, stop_name_);
}

std::string item_name(std::string_view array, std::int64_t j) {
  return std::string(array) + "(" + std::to_string(j) + ")";
}
std::string item_name(std::string_view array, std::int64_t i, std::int64_t j) {
  return std::string(array) + "(" + std::to_string(i) + ", " + std::to_string(j) + ")";
}

}  // namespace solver
