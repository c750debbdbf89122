/*
 * Reads one integer or real from an argument's text. Both readers first cut out the value's token,
 * which settles the bad and null cases, then convert it under their own range rules. The variable
 * is written only when the result is ListRead::value, so a default survives a null or bad text.
 */
#include "viz/options/list_value.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "runtime/format_input.hpp"

namespace viz {
namespace {

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value's text without a repeat count; nullopt when there is none.
std::optional<std::string_view> value_token(std::string_view text, bool& bad) {
  bad = false;
  const std::size_t from = text.find_first_not_of(' ');
  if (from == std::string_view::npos) {
    bad = true;  // the end of the record before any value
    return std::nullopt;
  }
  std::string_view t = text.substr(from);
  t = t.substr(0, t.find_first_of(" ,/"));
  const std::size_t star = t.find('*');
  if (star != std::string_view::npos) {
    // The repeat count must be digits and not all zeros: "3*7" yields "7", while "0*7" and "*7"
    // are bad.
    if (!digits(t.substr(0, star)) || t.substr(0, star).find_first_not_of('0') == std::string_view::npos) {
      bad = true;
      return std::nullopt;
    }
    t = t.substr(star + 1);
  }
  // Empty here means a leading comma or slash, or a bare "2*": a null value, not an error.
  if (t.empty()) return std::nullopt;
  return t;
}

// Needs a non-empty t, which value_token guarantees.
bool names_special(std::string_view t) {
  std::string u(t.substr(t[0] == '+' || t[0] == '-' ? 1 : 0));
  for (char& c : u) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return u == "inf" || u == "infinity" || u == "nan";
}

}  // namespace

ListRead list_read_int(std::string_view text, std::int32_t& v) {
  bool bad = false;
  const std::optional<std::string_view> t = value_token(text, bad);
  if (bad) return ListRead::bad;
  if (!t) return ListRead::null;
  std::string_view d = *t;
  const bool minus = d[0] == '-';
  if (d[0] == '+' || d[0] == '-') d.remove_prefix(1);
  // A lone sign leaves d empty, which digits refuses.
  if (!digits(d)) return ListRead::bad;
  std::int64_t x = 0;
  for (const char c : d) {
    x = x * 10 + (c - '0');
    // The limit is one above the largest int32 so that "-2147483648" passes; the unsigned form is
    // refused after the sign is applied. Stopping here also keeps x from overflowing on long digit
    // strings.
    if (x > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return ListRead::bad;
  }
  if (minus) x = -x;
  if (x > std::numeric_limits<std::int32_t>::max()) return ListRead::bad;
  v = static_cast<std::int32_t>(x);
  return ListRead::value;
}

ListRead list_read_real(std::string_view text, float& v) {
  bool bad = false;
  const std::optional<std::string_view> t = value_token(text, bad);
  if (bad) return ListRead::bad;
  if (!t) return ListRead::null;
  const bool has_digit = std::any_of(t->begin(), t->end(), [](char c) { return c >= '0' && c <= '9'; });
  // A token with no digit, such as "." or "+", is refused before read_F sees it, unless it spells
  // an infinity or a NaN.
  if (!has_digit && !names_special(*t)) return ListRead::bad;
  const std::optional<double> x = runtime::fmt::read_F(*t, 0);
  if (!x) return ListRead::bad;
  // Beyond the 4-byte range the value is an infinity, as the runtime reads it.
  constexpr float inf = std::numeric_limits<float>::infinity();
  if (std::isfinite(*x) && std::fabs(*x) > std::numeric_limits<float>::max())
    v = *x > 0 ? inf : -inf;
  else
    v = static_cast<float>(*x);
  return ListRead::value;
}

}  // namespace viz
