// Fixed-width, blank-padded character fields.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace runtime {

// Mutable view of a blank-padded field of fixed width (used by readers that
// fill fields of any width, such as the namelist reader).
struct CharField {
  char* data = nullptr;
  std::size_t width = 0;

  // Assignment semantics: pad with blanks or truncate to the width.
  void assign(std::string_view s) const {
    const std::size_t n = std::min(s.size(), width);
    std::copy_n(s.data(), n, data);
    std::fill(data + n, data + width, ' ');
  }
  std::string_view view() const { return {data, width}; }
};

// Length without trailing blanks.
inline std::size_t len_trim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}
inline std::string_view trim(std::string_view s) { return s.substr(0, len_trim(s)); }
// Compare two texts as blank-padded fields: trailing blanks do not count.
inline bool same_text(std::string_view a, std::string_view b) { return trim(a) == trim(b); }

template <std::size_t N>
class fstr {
 public:
  static constexpr std::size_t len = N;

  fstr() { c_.fill(' '); }
  fstr(std::string_view s) { field().assign(s); }  // NOLINT: implicit like a Fortran assignment
  fstr(const char* s) : fstr(std::string_view(s)) {}
  template <std::size_t M>
  fstr(const fstr<M>& o) { field().assign(o.view()); }

  fstr& operator=(std::string_view s) { field().assign(s); return *this; }
  fstr& operator=(const char* s) { return *this = std::string_view(s); }
  template <std::size_t M>
  fstr& operator=(const fstr<M>& o) { field().assign(o.view()); return *this; }

  // All N characters, trailing blanks included.
  std::string_view view() const { return {c_.data(), N}; }
  std::string str() const { return std::string(view()); }
  // Without trailing blanks.
  std::string_view trim() const { return runtime::trim(view()); }
  std::size_t len_trim() const { return runtime::len_trim(view()); }
  bool is_blank() const { return len_trim() == 0; }
  // Leading blanks moved to the end.
  fstr adjustl() const {
    const std::string_view v = view();
    const std::size_t p = v.find_first_not_of(' ');
    return p == std::string_view::npos ? fstr() : fstr(v.substr(p));
  }

  char& operator[](std::size_t i) { return c_[i]; }
  char operator[](std::size_t i) const { return c_[i]; }
  CharField field() { return {c_.data(), N}; }
  char* data() { return c_.data(); }
  const char* data() const { return c_.data(); }

  friend bool operator==(const fstr& a, std::string_view b) { return same_text(a.view(), b); }
  friend bool operator==(const fstr& a, const char* b) { return same_text(a.view(), b); }
  template <std::size_t M>
  friend bool operator==(const fstr& a, const fstr<M>& b) { return same_text(a.view(), b.view()); }

 private:
  std::array<char, N> c_;
};

}  // namespace runtime
