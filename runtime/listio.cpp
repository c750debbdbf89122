// List-directed output: integers right-aligned in the width of their kind,
// reals in the runtime's list form (G editing with one digit before the
// point in E form), logicals as T or F.
#include "listio.hpp"

#include <array>
#include <charconv>

#include "format.hpp"

namespace runtime {

namespace {

// Field widths of the list-directed integer, by kind.
int int_width(int bytes) {
  switch (bytes) {
    case 1: return 4;
    case 2: return 6;
    case 8: return 20;
    default: return 11;
  }
}

void append_int(std::string& out, std::int64_t v, int bytes) {
  std::array<char, 24> b;
  auto r = std::to_chars(b.data(), b.data() + b.size(), v);
  const int len = static_cast<int>(r.ptr - b.data());
  const int w = int_width(bytes);
  if (len < w) out.append(static_cast<std::size_t>(w - len), ' ');
  out.append(b.data(), static_cast<std::size_t>(len));
}

}  // namespace

void ListRecord::separate(Last next) {
  if (!(next == Last::text && last_ == Last::text)) text_ += ' ';
  last_ = next;
}

ListRecord& ListRecord::operator<<(std::int32_t v) {
  separate(Last::value);
  append_int(text_, v, 4);
  return *this;
}

ListRecord& ListRecord::operator<<(std::int64_t v) {
  separate(Last::value);
  append_int(text_, v, 8);
  return *this;
}

ListRecord& ListRecord::operator<<(float v) {
  separate(Last::value);
  fmt::append_list_real(text_, v);
  return *this;
}

ListRecord& ListRecord::operator<<(double v) {
  separate(Last::value);
  fmt::append_list_real(text_, v);
  return *this;
}

ListRecord& ListRecord::operator<<(logical4 v) {
  separate(Last::value);
  text_ += v ? 'T' : 'F';
  return *this;
}

ListRecord& ListRecord::operator<<(std::string_view s) {
  separate(Last::text);
  text_ += s;
  return *this;
}

std::string list_int(std::int64_t v, int bytes) {
  std::string s(1, ' ');
  append_int(s, v, bytes);
  return s;
}

std::string list_real4(float v) {
  std::string s(1, ' ');
  fmt::append_list_real(s, v);
  return s;
}

std::string list_real8(double v) {
  std::string s(1, ' ');
  fmt::append_list_real(s, v);
  return s;
}

}  // namespace runtime
