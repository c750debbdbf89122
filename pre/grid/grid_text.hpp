// Text input of the grid readers: whole lines of any length from a file
// opened for reading only, list-directed reads of integers and 32-bit reals
// as the Fortran runtime takes them, and fixed-column fields. A line or
// value that cannot be read ends the run with the record services' error
// (" ### ERR : " and what failed, with the file and line, on standard error;
// status 1).
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pre {

[[noreturn]] void grid_read_fail(const std::string& message);

class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens an existing file for reading; false when it cannot be opened.
  bool open(const std::string& path);
  void close();
  void rewind();
  // The next line whole, without its line end (a carriage return before it
  // dropped); false at the end of the file. The view lives until the next
  // call.
  bool next(std::string_view& line);
  // The next line, or the run ends with an end-of-file error naming `what`.
  std::string_view need(std::string_view what);
  // Number of the line last read (1 for the first).
  std::int64_t line_no() const { return line_no_; }
  const std::string& path() const { return path_; }
  // "file NAME, line N" for messages.
  std::string where() const;
  // Whether the text lies in the file's buffer: then line_slack bytes
  // from its start may be read, whatever its length.
  bool holds(std::string_view text) const {
    return !buf_.empty() && text.data() >= buf_.data() && text.data() + text.size() <= buf_.data() + buf_.size();
  }
  static constexpr std::size_t line_slack = 80;  // plain_readable of pre/grid/grid_numbers.hpp

 private:
  bool fill();
  std::FILE* f_ = nullptr;
  std::string path_;
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
  std::int64_t line_no_ = 0;
};

// One target of a list-directed read.
struct ListItem {
  enum Kind { i32, r32 } kind;
  void* p;
};
inline ListItem item(std::int32_t& v) { return {ListItem::i32, &v}; }
inline ListItem item(float& v) { return {ListItem::r32, &v}; }

// Values of one list-directed read: blanks, a comma or a line end separate
// them, r*v repeats a value, r* and an empty place between commas leave
// an item as it was, and a slash ends the read. The values of one line.
class ListScanner {
 public:
  explicit ListScanner(std::string_view text = {}) : s_(text) {}
  // Goes on in the next line: its start separates like a blank.
  void feed(std::string_view text) {
    s_ = text;
    pos_ = 0;
  }
  enum Result { value, null_value, slash, end };
  // The next value; `token` holds its text.
  Result next(std::string_view& token);

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  std::string_view repeat_token_;
  std::int64_t repeat_left_ = 0;
  bool repeat_null_ = false;
  bool had_value_ = false;  // a value was taken since the last comma
};

// A list-directed read from the file: starts at the next line, takes lines
// until every item has its value or a slash ends the read, and leaves the
// rest of its last line unread.
void list_read(TextFile& in, std::initializer_list<ListItem> items);
// A list-directed read from one line (an internal read of a single record):
// the line's end before the last item is an end-of-record error.
void list_read_line(const TextFile& in, std::string_view line, std::initializer_list<ListItem> items);

// The same reads into n integers or n 32-bit reals in a row: a line whose
// first values are plain numbers between blanks is taken at once, any other
// goes through the full list-directed read.
void list_read_line(const TextFile& in, std::string_view line, std::int32_t* out, int n);
void list_read(TextFile& in, float* out, int n);
// The first values of a line of the file as far as they are plain
// integers, up to max of them (pre/grid/grid_numbers.hpp); returns how many.
int plain_ints(const TextFile& in, std::string_view line, std::int32_t* out, int max);

// Parses one list-directed value into its item; false when the token is not
// a value of the item's type.
bool parse_list_value(std::string_view token, const ListItem& it);

// Columns from..to (1-based, inclusive) of a line, blank-padded when the
// line is shorter.
std::string column_field(std::string_view line, int from, int to);
// Fixed-column fields as Iw and Fw.d read them; a field that is not a
// number ends the run naming the file and line.
std::int32_t field_I(const TextFile& in, std::string_view line, int from, int to);
// The same, with nullopt for a field that is not a 32-bit integer.
std::optional<std::int32_t> try_field_I(std::string_view line, int from, int to);
float field_F(const TextFile& in, std::string_view line, int from, int to, int d);

}  // namespace pre
