// The lines of a text input file as the converter's text grid readers take
// them: whole, of any length, a carriage return before the line end
// dropped, counted so that a fault names its line. A line or value that
// cannot be read ends the run with " ### ERR : " and what failed, with the
// line and the file (status 1).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viz/files/data_error.hpp"

namespace viz {

class TextIn {
 public:
  TextIn() = default;
  ~TextIn();
  TextIn(const TextIn&) = delete;
  TextIn& operator=(const TextIn&) = delete;

  // Opens an existing file (not a directory) for reading only; false when
  // it cannot be read.
  bool open(const std::string& path);
  void close();
  void rewind();
  // The next line; false at the end of the file. The view lives until the
  // next call.
  bool next(std::string_view& line);
  // The next line; the end of the file ends the run.
  std::string_view need();
  // Number of the line read last (1 for the first, 0 before any).
  std::int64_t line_no() const { return line_no_; }
  const std::string& name() const { return path_; }
  // Size of the file in bytes: the most lines (or items) it can hold.
  std::int64_t bytes() const { return bytes_; }
  // " ### ERR : " what ", line N of NAME", then the stop.
  [[noreturn]] void fail(std::string_view what) const;

 private:
  bool fill();
  std::FILE* f_ = nullptr;
  std::string path_;
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
  std::int64_t line_no_ = 0;
  std::int64_t bytes_ = 0;
};

// Columns from..to (1-based, inclusive) of a line, blank-padded where the
// line is shorter.
std::string columns(std::string_view line, int from, int to);
// The field of columns from..to as Iw reads it (blanks ignored, a blank
// field 0), or as Fw.d reads it (d implied decimals without a point); a
// field that is not a number ends the run.
std::int64_t column_I(const TextIn& in, std::string_view line, int from, int to);
float column_F(const TextIn& in, std::string_view line, int from, int to, int d);

// A value outside its range, on one line: "### error : data error : ",
// the item, " = ", the value, " in line N of NAME, it must be " and the
// bound (">= 1 and <= 12").
void text_data_error(const TextIn& in, std::string_view item, std::int64_t value, std::string_view bound);

}  // namespace viz
