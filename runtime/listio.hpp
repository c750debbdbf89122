// List-directed output records in the GNU Fortran runtime's forms.
//
// A record starts with one blank. Integers, reals and logicals are written in
// their list-directed fields; texts as they stand. Every item after the first
// is preceded by one blank, except a text that follows a text: 'abc','def'
// gives " abcdef", 5,'a',6 gives "           5 a           6". A record of
// no items is empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fstr.hpp"
#include "logical.hpp"

namespace runtime {

class ListRecord {
 public:
  ListRecord& operator<<(std::int32_t v);
  ListRecord& operator<<(std::int64_t v);
  ListRecord& operator<<(float v);
  ListRecord& operator<<(double v);
  ListRecord& operator<<(logical4 v);
  ListRecord& operator<<(bool v) = delete;  // pass a logical4 explicitly
  ListRecord& operator<<(std::string_view s);
  ListRecord& operator<<(const char* s) { return *this << std::string_view(s); }
  ListRecord& operator<<(const std::string& s) { return *this << std::string_view(s); }
  template <std::size_t N>
  ListRecord& operator<<(const fstr<N>& s) { return *this << s.view(); }

  // The record as written, without the line end.
  const std::string& str() const { return text_; }

 private:
  enum class Last { none, text, value };
  // The blank that goes before the next item.
  void separate(Last next);
  std::string text_;
  Last last_ = Last::none;
};

// One list-directed record of the given items.
template <class... T>
std::string list_record(const T&... items) {
  ListRecord r;
  (void)(r << ... << items);
  return r.str();
}

// Single list-directed fields, each with the one blank that goes before it
// in a record: list_int(5) is "           5" (12 characters; 21 for 8-byte
// integers), list_real8(1.0) "   1.0000000000000000     " (26),
// list_real4(0.1f) "  0.100000001    " (17). bytes is 1, 2, 4 or 8.
std::string list_int(std::int64_t v, int bytes = 4);
std::string list_real4(float v);
std::string list_real8(double v);

}  // namespace runtime
