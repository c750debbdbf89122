// The edit descriptors of formatted output, in the GNU Fortran runtime's
// forms.
//
// Digits always come from the exact binary value: std::to_chars with a
// precision rounds correctly, ties to even, as the runtime's printf does.
// The layout rules (blanks, optional leading zero, signs, exponent forms,
// asterisks) follow what the runtime writes, including its quirks.
#include "runtime/format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

#include "runtime/format_edit.hpp"

namespace runtime::fmt {

void edit::fail(const std::string& what) { throw std::invalid_argument(what); }

namespace {

using edit::fail;

// ---------------------------------------------------------------------------
// Scratch space for digit strings: a stack buffer, and the heap for the rare
// very long fixed-point strings.

class CharBuf {
 public:
  char* get(std::size_t n) {
    if (n <= small_.size()) return small_.data();
    big_.resize(n);
    return big_.data();
  }

 private:
  std::array<char, 512> small_;
  std::vector<char> big_;
};

// Decimal digits of a non-negative integer.
int count_digits(std::uint64_t u) {
  int n = 1;
  while (u >= 10) {
    u /= 10;
    ++n;
  }
  return n;
}

// ---------------------------------------------------------------------------
// Infinity and NaN: "NaN" right-aligned; "Infinity" where it fits, else
// "Inf"; the sign where there is room for it (a negative value needs it).

void put_infnan(std::string& out, bool nan, bool negative, bool plus, int w, bool minimal) {
  const bool signed_form = negative || plus;
  int nb = w;
  if (nb == 0 || minimal) nb = nan ? 3 : (signed_form ? 4 : 3);
  if (nb < 3) {
    out.append(nb, '*');
    return;
  }
  if (nan) {
    out.append(nb - 3, ' ');
    out += "NaN";
    return;
  }
  if (negative && nb == 3) {
    out.append(nb, '*');
    return;
  }
  const int mark = signed_form ? 8 : 7;
  const std::string_view word = nb > mark ? "Infinity" : "Inf";
  const bool with_sign = signed_form && nb > 3;
  const int lead = nb - static_cast<int>(word.size()) - (with_sign ? 1 : 0);
  out.append(lead, ' ');
  if (with_sign) out += negative ? '-' : '+';
  out += word;
}

// ---------------------------------------------------------------------------
// Fw.d with scale factor k: the value times 10^k with d decimals.

// Digits of m rounded to a multiple of 10^q (q > 0), found from the exact
// decimal expansion; ties go to even.
std::string round_to_power(double m, int q) {
  std::vector<char> b(1500);
  auto r = std::to_chars(b.data(), b.data() + b.size(), m, std::chars_format::fixed, 1074);
  std::string_view s(b.data(), static_cast<std::size_t>(r.ptr - b.data()));
  const std::size_t dot = s.find('.');
  std::string_view ip = s.substr(0, dot);
  std::string_view rest = s.substr(dot + 1);
  std::string kept;
  std::string dropped;
  if (static_cast<int>(ip.size()) > q) {
    kept = std::string(ip.substr(0, ip.size() - q));
    dropped = std::string(ip.substr(ip.size() - q));
  } else {
    kept = "0";
    dropped = std::string(q - ip.size(), '0') + std::string(ip);
  }
  const bool rest_nonzero = rest.find_first_not_of('0') != std::string_view::npos;
  bool up = false;
  if (dropped[0] > '5') {
    up = true;
  } else if (dropped[0] == '5') {
    const bool beyond = dropped.find_first_not_of('0', 1) != std::string::npos || rest_nonzero;
    up = beyond || ((kept.back() - '0') % 2 == 1);
  }
  if (up) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i < 0) kept.insert(kept.begin(), '1');
    else ++kept[i];
  }
  return kept;
}

// Writes Fw.d; false (and w asterisks) when the value does not fit.
bool put_fixed(std::string& out, double v, int w, int d, int scale, bool plus, bool no_blanks) {
  const bool negative = std::signbit(v);
  if (!std::isfinite(v)) {
    put_infnan(out, std::isnan(v), negative, plus, w, no_blanks);
    return true;
  }
  const double m = std::fabs(v);
  const int p = d + scale;

  // All digits of the scaled value: the value is digits × 10^-d.
  CharBuf buf;
  std::string rounded;
  std::string_view digits;
  if (p >= 0) {
    const std::size_t cap = 330 + static_cast<std::size_t>(p);
    char* b = buf.get(cap);
    auto r = std::to_chars(b, b + cap, m, std::chars_format::fixed, p);
    char* end = r.ptr;
    char* dot = std::find(b, end, '.');
    if (dot != end) {
      std::memmove(dot, dot + 1, static_cast<std::size_t>(end - dot - 1));
      --end;
    }
    digits = std::string_view(b, static_cast<std::size_t>(end - b));
  } else {
    rounded = round_to_power(m, -p);
    digits = rounded;
  }

  // Integer part without leading zeros; the fraction, left-padded with zeros.
  std::string_view ip;
  std::string_view fd = digits;
  int fzeros = 0;
  if (static_cast<int>(digits.size()) > d) {
    ip = digits.substr(0, digits.size() - d);
    fd = digits.substr(digits.size() - d);
  } else {
    fzeros = d - static_cast<int>(digits.size());
  }
  ip.remove_prefix(std::min(ip.find_first_not_of('0'), ip.size()));
  const bool zero = ip.empty() && fd.find_first_not_of('0') == std::string_view::npos;

  const char sign = negative ? '-' : (plus ? '+' : 0);
  const int nsign = sign ? 1 : 0;
  const int nbefore = static_cast<int>(ip.size());
  if (w == 0) {
    if (zero) {
      w = d + (sign ? 2 : 1) + (d == 0 ? 1 : 0);
    } else {
      w = nbefore + d + (sign ? 2 : 1);
      if (w == 1) w = 2;
    }
  }
  int nblanks = w - (nbefore + d + 1) - nsign;
  bool leadzero = false;
  if (nbefore == 0 && nblanks > 0) {
    leadzero = true;
    --nblanks;
  }
  // The minimal-width form widens to what the digits need.
  if (no_blanks && nblanks < 0) {
    w -= nblanks;
    nblanks = 0;
  }
  if (nblanks < 0 || w == 1 || (w == 2 && sign)) {
    out.append(w, '*');
    return false;
  }
  if (!no_blanks) out.append(nblanks, ' ');
  if (sign) out += sign;
  if (leadzero) out += '0';
  out += ip;
  out += '.';
  out.append(fzeros, '0');
  out += fd;
  return true;
}

// ---------------------------------------------------------------------------
// Ew.d, ESw.d, Dw.d. espec: -1 for no Ee, 0 for an exponent of the fewest
// digits, else e. Without Ee an exponent above 99 in magnitude loses its
// letter ("+100"). no_blanks: the runtime's minimal-width form, which drops
// the blanks and writes no exponent when the exponent is zero.

void put_exp(std::string& out, double v, char code, int w, int d, int espec, int scale,
             bool plus, bool no_blanks) {
  const bool es = code == 'S';
  const bool negative = std::signbit(v);
  // Infinity and NaN take no digits: the runtime writes them whatever d and
  // the scale factor are.
  if (!std::isfinite(v)) {
    put_infnan(out, std::isnan(v), negative, plus, w, no_blanks);
    return;
  }
  if (!es && !(-d < scale && scale < d + 2))
    fail("scale factor out of range for E/D editing with d=" + std::to_string(d));
  const double m = std::fabs(v);
  const int ndig = es ? d + 1 : (scale <= 0 ? d + scale : d + 1);

  CharBuf buf;
  std::string_view digits;
  int x = 0;  // the value is 0.DIGITS × 10^x
  if (m == 0.0) {
    char* b = buf.get(static_cast<std::size_t>(ndig));
    std::fill(b, b + ndig, '0');
    digits = std::string_view(b, static_cast<std::size_t>(ndig));
  } else {
    const std::size_t cap = 40 + 2 * static_cast<std::size_t>(ndig);
    char* b = buf.get(cap);
    auto r = std::to_chars(b, b + cap, m, std::chars_format::scientific, ndig - 1);
    char* e = std::find(b, r.ptr, 'e');
    int ex = 0;
    const char* es_begin = e + 1 + (e[1] == '+' ? 1 : 0);
    std::from_chars(es_begin, r.ptr, ex);
    if (ndig > 1) std::memmove(b + 1, b + 2, static_cast<std::size_t>(ndig - 1));  // drop the point
    digits = std::string_view(b, static_cast<std::size_t>(ndig));
    x = ex + 1;
  }

  int nbefore = 0, nzero = 0, nafter = 0;
  if (es) {
    nbefore = 1;
    nafter = d;
  } else if (scale <= 0) {
    nzero = -scale;
    nafter = d + scale;
  } else {
    nbefore = scale;
    nafter = d - scale + 1;
  }
  int ex = 0;
  if (m != 0.0) ex = es ? x - 1 : x - scale;

  // The exponent field: letter, sign, digits.
  char letter = code == 'D' ? 'D' : 'E';
  int edigits = 0;  // width of the field, -1 when it cannot be written
  const int aex = std::abs(ex);
  if (!(no_blanks && ex == 0)) {
    const int nd = count_digits(static_cast<std::uint64_t>(aex));
    if (espec < 0) {
      if (aex > 999) {
        edigits = -1;
      } else {
        edigits = 4;
        if (aex > 99) letter = 0;
      }
    } else if (espec == 0) {
      edigits = nd + 2;
    } else {
      edigits = nd > espec ? -1 : espec + 2;
    }
  }

  const char sign = negative ? '-' : (plus ? '+' : 0);
  const int nsign = sign ? 1 : 0;
  int nblanks = w - (nsign + nbefore + nzero + nafter + 1 + edigits);
  bool leadzero = false;
  if (nbefore == 0 && nblanks > 0) {
    leadzero = true;
    --nblanks;
  }
  if (no_blanks) {
    w -= nblanks;
    nblanks = 0;
  }
  if (nblanks < 0 || edigits == -1 || w == 1 || (w == 2 && sign)) {
    out.append(w, '*');
    return;
  }
  out.append(nblanks, ' ');
  if (sign) out += sign;
  if (leadzero) out += '0';
  out += digits.substr(0, nbefore);
  out += '.';
  out.append(nzero, '0');
  out += digits.substr(nbefore);
  if (edigits > 0) {
    int ndigits = edigits;  // sign and digits
    if (letter) {
      out += letter;
      --ndigits;
    }
    out += ex < 0 ? '-' : '+';
    std::array<char, 16> eb;
    auto r = std::to_chars(eb.data(), eb.data() + eb.size(), aex);
    const int len = static_cast<int>(r.ptr - eb.data());
    out.append(std::max(0, ndigits - 1 - len), '0');
    out.append(eb.data(), static_cast<std::size_t>(len));
  }
}

// ---------------------------------------------------------------------------
// Gw.d. The choice between E and F editing is made as the runtime makes it:
// with thresholds computed in the arithmetic of the value's own kind, so a
// 4-byte real may choose differently from the same value as an 8-byte one.

template <class T>
T power_of_ten(int n) {
  T r = 1;
  for (int i = 0; i < std::abs(n); ++i) r *= 10;
  return n >= 0 ? r : T(1) / r;
}

template <class T>
void put_general(std::string& out, T value, int w, int d, int espec, int scale, bool plus,
                 int comp_d, bool no_blanks) {
  const double v = value;
  if (!std::isfinite(v)) {
    put_infnan(out, std::isnan(v), std::signbit(v), plus, w, no_blanks);
    return;
  }
  const T m = std::fabs(value);
  const T r = T(0.5);
  const T exp_d = power_of_ten<T>(d);
  const T r_sc = T(1) - r / exp_d;
  const T low = static_cast<T>(0.1 * static_cast<double>(r_sc));
  if ((m > 0 && (m < low || r >= exp_d - m)) || d == 0) {
    put_exp(out, v, 'E', w, d - comp_d, espec, scale, plus, no_blanks);
    return;
  }

  // The number of digits before the point, found by bisection on the
  // thresholds 10^(mid-1) × (1 - 0.5 × 10^-d).
  int mid = 0;
  int lo = 0, hi = d + 1, lbound = 0, ubound = d + 1;
  while (lo <= hi) {
    mid = (lo + hi) / 2;
    const T t = power_of_ten<T>(mid - 1) * r_sc;
    if (m < t) {
      ubound = mid;
      if (ubound == lbound + 1) break;
      hi = mid - 1;
    } else if (m > t) {
      lbound = mid;
      if (ubound == lbound + 1) {
        ++mid;
        break;
      }
      lo = mid + 1;
    } else {
      ++mid;
      break;
    }
  }
  int npad = espec <= 0 ? 4 : espec + 2;
  if (npad >= w) npad = w - 1;
  if (no_blanks) npad = 0;
  const int fd = m == 0 ? d - 1 : std::max(0, d + 1 - mid);
  const std::size_t start = out.size();
  if (put_fixed(out, v, w - npad, fd, 0, plus, no_blanks)) {
    out.append(npad, ' ');
  } else {
    out.resize(start);
    out.append(w, '*');
  }
}

// The runtime's minimal-width form of E, ES, D and G (w = 0): the
// list-directed width of the kind, the blanks dropped, the kind's precision
// when d is 0, and an exponent of the fewest digits unless Ee is given.
struct MinimalWidth {
  int w, d, espec, comp_d;
};
MinimalWidth minimal_width(bool single, int d, int espec, int scale, bool general) {
  MinimalWidth mw{single ? 16 : 25, d, espec < 0 ? 0 : espec, 0};
  if (d == 0) {
    mw.d = single ? 9 : 17;
    if (general && scale > 0) mw.comp_d = 1;
  }
  return mw;
}

// Dispatches a real through the descriptor F, E, S (ES), D or G.
template <class T>
void real_edit(std::string& out, T v, char code, int w, int d, int espec, int scale, bool plus) {
  constexpr bool single = std::is_same_v<T, float>;
  if (w < 0 || d < 0) fail("negative width or digits in a real edit descriptor");
  if (code == 'F') {
    put_fixed(out, v, w, d, scale, plus, false);
    return;
  }
  if (w == 0) {
    const MinimalWidth mw = minimal_width(single, d, espec, scale, code == 'G');
    if (code == 'G') put_general<T>(out, v, mw.w, mw.d, mw.espec, scale, plus, mw.comp_d, true);
    else put_exp(out, v, code, mw.w, mw.d, mw.espec, code == 'S' ? 0 : scale, plus, true);
    return;
  }
  if (code == 'G') put_general<T>(out, v, w, d, espec, scale, plus, 0, false);
  else put_exp(out, v, code, w, d, espec, code == 'S' ? 0 : scale, plus, false);
}

}  // namespace

void edit::put_real(std::string& out, double v, char code, int w, int d, int espec, int scale, bool plus) {
  real_edit<double>(out, v, code, w, d, espec, scale, plus);
}

void edit::put_real(std::string& out, float v, char code, int w, int d, int espec, int scale, bool plus) {
  real_edit<float>(out, v, code, w, d, espec, scale, plus);
}

// Iw.m: m = -1 when not given. A zero with m = 0 is all blanks.
void edit::put_int(std::string& out, std::int64_t v, int w, int m, bool plus) {
  if (w < 0) fail("negative width in I editing");
  if (w > 0 && m > w) fail("Iw.m with m greater than w");
  const bool negative = v < 0;
  const std::uint64_t u = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  if (m == 0 && u == 0) {
    out.append(w == 0 ? 1 : w, ' ');
    return;
  }
  const int nd = count_digits(u);
  const int nzero = m > nd ? m - nd : 0;
  const char sign = negative ? '-' : (plus ? '+' : 0);
  const int len = (sign ? 1 : 0) + nzero + nd;
  if (w == 0) w = len;
  if (len > w) {
    out.append(w, '*');
    return;
  }
  out.append(w - len, ' ');
  if (sign) out += sign;
  out.append(nzero, '0');
  std::array<char, 24> b;
  auto r = std::to_chars(b.data(), b.data() + b.size(), u);
  out.append(b.data(), static_cast<std::size_t>(r.ptr - b.data()));
}

void edit::put_logical(std::string& out, bool v, int w) {
  if (w < 0) fail("negative width in L editing");
  if (w > 1) out.append(w - 1, ' ');
  out += v ? 'T' : 'F';
}

void edit::put_text(std::string& out, std::string_view s, int w) {
  if (w < 0) {
    out += s;
    return;
  }
  if (w == 0) fail("zero width in A editing");
  const auto uw = static_cast<std::size_t>(w);
  if (s.size() >= uw) {
    out += s.substr(0, uw);
  } else {
    out.append(uw - s.size(), ' ');
    out += s;
  }
}

// ---------------------------------------------------------------------------
// Single descriptors.

using edit::put_int;
using edit::put_logical;
using edit::put_text;

std::string I(std::int64_t v, int w, int m) {
  std::string s;
  put_int(s, v, w, m, false);
  return s;
}

std::string F(double v, int w, int d) {
  std::string s;
  real_edit<double>(s, v, 'F', w, d, -1, 0, false);
  return s;
}

std::string E(double v, int w, int d, int e) {
  std::string s;
  real_edit<double>(s, v, 'E', w, d, e > 0 ? e : -1, 0, false);
  return s;
}

std::string ES(double v, int w, int d, int e) {
  std::string s;
  real_edit<double>(s, v, 'S', w, d, e > 0 ? e : -1, 0, false);
  return s;
}

std::string PE(double v, int w, int d, int scale, int e) {
  std::string s;
  real_edit<double>(s, v, 'E', w, d, e > 0 ? e : -1, scale, false);
  return s;
}

std::string G(double v, int w, int d, int e) {
  std::string s;
  real_edit<double>(s, v, 'G', w, d, e > 0 ? e : -1, 0, false);
  return s;
}

std::string G(float v, int w, int d, int e) {
  std::string s;
  real_edit<float>(s, v, 'G', w, d, e > 0 ? e : -1, 0, false);
  return s;
}

std::string L(bool v, int w) {
  std::string s;
  put_logical(s, v, w);
  return s;
}

std::string A(std::string_view s, int w) {
  std::string r;
  put_text(r, s, w);
  return r;
}

std::string X(int n) {
  if (n < 0) fail("negative count in X editing");
  return std::string(static_cast<std::size_t>(n), ' ');
}

void append_list_real(std::string& out, float v) {
  put_general<float>(out, v, 16, 9, 2, 1, false, 1, false);
}

void append_list_real(std::string& out, double v) {
  put_general<double>(out, v, 25, 17, 3, 1, false, 1, false);
}

}  // namespace runtime::fmt
