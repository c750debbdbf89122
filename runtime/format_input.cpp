// Formatted input of one numeric field, as the runtime's Iw, Fw.d and Ew.d
// read it.
#include "runtime/format_input.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "runtime/ascii.hpp"

namespace runtime::fmt {

// ---------------------------------------------------------------------------
// Formatted input (blanks in the field ignored).

std::optional<std::int64_t> read_I(std::string_view field) {
  std::size_t i = field.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (field[i] == '-' || field[i] == '+') {
    negative = field[i] == '-';
    ++i;
  }
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  std::uint64_t value = 0;
  bool any = false;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c == ' ') continue;
    if (!ascii::is_digit(c)) return std::nullopt;
    const auto dgt = static_cast<std::uint64_t>(c - '0');
    if (value > (limit - dgt) / 10) return std::nullopt;
    value = value * 10 + dgt;
    any = true;
  }
  if (!any) return std::nullopt;
  if (negative) return static_cast<std::int64_t>(0 - value);
  return static_cast<std::int64_t>(value);
}

namespace {

using ascii::to_lower;

// "Inf", "Infinity", "NaN" or "NaN(...)", any case, up to the first blank.
std::optional<double> read_infnan(std::string_view s, bool negative) {
  const std::size_t end = std::min(s.find(' '), s.size());
  std::string t;
  for (char c : s.substr(0, end)) t += to_lower(c);
  if (t == "inf" || t == "infinity")
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (t == "nan") return std::numeric_limits<double>::quiet_NaN();
  if (t.size() > 4 && t.compare(0, 4, "nan(") == 0 && t.back() == ')') {
    for (std::size_t k = 4; k + 1 < t.size(); ++k)
      if (!std::isalnum(static_cast<unsigned char>(t[k]))) return std::nullopt;
    return std::numeric_limits<double>::quiet_NaN();
  }
  return std::nullopt;
}

}  // namespace

// Follows the runtime's reading of Fw.d: a sign, digits with at most one
// point, then an exponent introduced by E, D, Q (any case) or by a sign
// alone. As the runtime does, a field of a sign or a point alone, or an
// exponent without digits before it ("E5"), reads as zero.
std::optional<double> read_F(std::string_view field, int d) {
  std::size_t i = field.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0.0;
  auto starts_infnan = [&](std::size_t at) {
    const char c = to_lower(field[at]);
    return field.size() - at >= 3 && (c == 'i' || c == 'n');
  };
  if (starts_infnan(i)) return read_infnan(field.substr(i), false);
  bool negative = false;
  if (field[i] == '-' || field[i] == '+') {
    negative = field[i] == '-';
    ++i;
  }
  i = std::min(field.find_first_not_of(' ', i), field.size());
  if (i == field.size()) return 0.0;  // a sign alone: zero, and unsigned
  if (starts_infnan(i)) return read_infnan(field.substr(i), negative);

  std::string digits;  // mantissa digits, the point dropped
  int point = -1;      // digits before the point, when there is one
  long long exponent = 0;
  bool has_exponent = false;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c == ' ') continue;
    if (ascii::is_digit(c)) {
      digits += c;
      continue;
    }
    if (c == '.') {
      if (point >= 0) return std::nullopt;
      point = static_cast<int>(digits.size());
      continue;
    }
    const char lc = to_lower(c);
    if (c == '+' || c == '-' || lc == 'e' || lc == 'd' || lc == 'q') {
      if (c != '+' && c != '-') ++i;
      has_exponent = true;
      break;
    }
    return std::nullopt;
  }
  if (has_exponent) {
    i = std::min(field.find_first_not_of(' ', i), field.size());
    int esign = 1;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
      esign = field[i] == '-' ? -1 : 1;
      ++i;
    }
    bool any = false;
    for (; i < field.size(); ++i) {
      const char c = field[i];
      if (c == ' ') continue;
      if (!ascii::is_digit(c)) return std::nullopt;
      if (exponent < 100000) exponent = exponent * 10 + (c - '0');
      any = true;
    }
    if (!any) return std::nullopt;
    exponent *= esign;
  }
  if (point < 0) exponent -= d;
  // The runtime refuses an exponent of five digits.
  if (exponent > 9999 || exponent < -9999) return std::nullopt;
  if (point >= 0) exponent -= static_cast<long long>(digits.size()) - point;

  const std::size_t nz = digits.find_first_not_of('0');
  if (nz == std::string::npos) return negative ? -0.0 : 0.0;
  std::string text;
  if (negative) text += '-';
  text.append(digits, nz);
  text += 'e';
  text += std::to_string(exponent);
  double value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: the runtime gives Infinity or zero.
    const long long magnitude = static_cast<long long>(digits.size() - nz) + exponent;
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (negative) value = -value;
  } else if (r.ec != std::errc()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace runtime::fmt
