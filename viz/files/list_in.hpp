// List-directed input from text lines, as the Fortran runtime reads it:
// blanks, tabs, a comma or a line end separate values, "r*v" repeats a
// value, "r*" and an empty place between commas are null values that leave
// their item as it was, a slash ends the read, and a text is a quoted
// string (a doubled quote stands for one) or runs to the next separator.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "runtime/fstr.hpp"
#include "viz/files/text_in.hpp"

namespace viz {

// One target of a read.
struct ListItem {
  enum Kind { i32, r32, text } kind;
  std::int32_t* i = nullptr;
  float* r = nullptr;
  runtime::CharField t{};
};
inline ListItem item(std::int32_t& v) { return {ListItem::i32, &v, nullptr, {}}; }
inline ListItem item(float& v) { return {ListItem::r32, nullptr, &v, {}}; }
template <std::size_t N>
ListItem item(runtime::fstr<N>& v) {
  return {ListItem::text, nullptr, nullptr, v.field()};
}

// The values of one text, in order.
class ListScan {
 public:
  explicit ListScan(std::string_view text = {}) : s_(text) {}
  // Goes on in a further line: its start separates like a blank.
  void feed(std::string_view text) {
    s_ = text;
    pos_ = 0;
  }
  enum Result { value, null_value, slash, end };
  // The next value; `token` holds its text until the next call.
  Result next(std::string_view& token);

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  std::string quoted_;
  std::string_view repeat_token_;
  std::int64_t repeat_left_ = 0;
  bool repeat_null_ = false;
  bool after_value_ = false;  // a value ended and its comma may follow
};

// A read from the file: starts at the next line and takes lines until
// every item has its value or a slash ends the read; the rest of its last
// line is not read. The end of the file, or a value that its item cannot
// take, ends the run.
void list_read(TextIn& in, std::span<const ListItem> items);
inline void list_read(TextIn& in, std::initializer_list<ListItem> items) {
  list_read(in, std::span<const ListItem>(items.begin(), items.size()));
}
// The same read, false instead of the stop when the file ends first or a
// value does not fit its item.
bool list_read_try(TextIn& in, std::span<const ListItem> items);
inline bool list_read_try(TextIn& in, std::initializer_list<ListItem> items) {
  return list_read_try(in, std::span<const ListItem>(items.begin(), items.size()));
}
// The same from one line of the file (an internal read of one record): the
// line's end before the last item ends the run.
void list_read_line(const TextIn& in, std::string_view line, std::span<const ListItem> items);
inline void list_read_line(const TextIn& in, std::string_view line, std::initializer_list<ListItem> items) {
  list_read_line(in, line, std::span<const ListItem>(items.begin(), items.size()));
}

}  // namespace viz
