// The records of an input record file as the converter's readers take
// them: counted, so that a fault names its record, and read either with the
// caller's own check or with a failure line that names the file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/fstr.hpp"
#include "runtime/records.hpp"

namespace viz {

using text80 = runtime::fstr<80>;

class RecordIn {
 public:
  // Opens an existing file for reading only; the record status.
  int open(const std::string& path);
  void close() { rd_.close(); }
  const std::string& name() const { return name_; }
  // Size of the file in bytes: the most any count of records can fill.
  std::int64_t bytes() const { return bytes_; }
  // Number of the record read last (1 for the first).
  std::int64_t recno() const { return recno_; }

  // The values of the next record (it may hold more); false when it cannot
  // be read or is too short for them, with nothing printed.
  template <class... T>
  bool item(T&... v) {
    if (!next()) return false;
    runtime::RecordParser p(rec_);
    short_ = !(p.get(v) && ...);
    return !short_;
  }
  // The same, printing " ### ERR : " and what failed, with the record and
  // the file, when it fails.
  template <class... T>
  bool need(T&... v) {
    if (item(v...)) return true;
    report();
    return false;
  }
  // The first n bytes of the next record (it may hold more); nullopt when
  // it cannot be read or is shorter, with nothing printed.
  std::optional<std::span<const std::byte>> take(std::int64_t n) {
    if (!next()) return std::nullopt;
    short_ = n < 0 || static_cast<std::uint64_t>(n) > rec_.size();
    if (short_) return std::nullopt;
    return std::span<const std::byte>(rec_.data(), static_cast<std::size_t>(n));
  }
  // The same, printing the failure line of need().
  std::optional<std::span<const std::byte>> need_take(std::int64_t n) {
    auto r = take(n);
    if (!r) report();
    return r;
  }
  // The whole of the next record; nullopt, with the failure line, when it
  // cannot be read.
  std::optional<std::span<const std::byte>> need_record() {
    if (next()) return std::span<const std::byte>(rec_);
    report();
    return std::nullopt;
  }
  // The failure line of the record read last, too short for its items.
  void report_short() {
    short_ = true;
    report();
  }

 private:
  bool next();
  void report() const;
  runtime::RecordReader rd_;
  std::vector<std::byte> rec_;
  std::string name_;
  std::int64_t bytes_ = 0;
  std::int64_t recno_ = 0;
  bool short_ = false;
};

// A value of the file outside its range, on one line: "### error : data
// error : ", the item, " = ", the value, its record and file, and the bound
// it must keep (">= 1 and <= 12").
void record_data_error(const RecordIn& in, std::string_view item, std::int64_t value, std::string_view bound);

}  // namespace viz
