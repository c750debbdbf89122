// Formatted output and input in the GNU Fortran runtime's forms.
//
// Digits always come from the exact binary value: std::to_chars with a
// precision rounds correctly, ties to even, as the runtime's printf does.
// The layout rules (blanks, optional leading zero, signs, exponent forms,
// asterisks) follow what the runtime writes, including its quirks.
#include "format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

namespace runtime::fmt {

namespace {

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

[[noreturn]] void fail(const std::string& what) { throw std::invalid_argument(what); }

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
  if (!es && !(-d < scale && scale < d + 2))
    fail("scale factor out of range for E/D editing with d=" + std::to_string(d));
  const bool negative = std::signbit(v);
  if (!std::isfinite(v)) {
    put_infnan(out, std::isnan(v), negative, plus, w, no_blanks);
    return;
  }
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
void put_real(std::string& out, T v, char code, int w, int d, int espec, int scale, bool plus) {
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

// Iw.m: m = -1 when not given. A zero with m = 0 is all blanks.
void put_int(std::string& out, std::int64_t v, int w, int m, bool plus) {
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

void put_logical(std::string& out, bool v, int w) {
  if (w < 0) fail("negative width in L editing");
  if (w > 1) out.append(w - 1, ' ');
  out += v ? 'T' : 'F';
}

void put_text(std::string& out, std::string_view s, int w) {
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

}  // namespace

// ---------------------------------------------------------------------------
// Single descriptors.

std::string I(std::int64_t v, int w, int m) {
  std::string s;
  put_int(s, v, w, m, false);
  return s;
}

std::string F(double v, int w, int d) {
  std::string s;
  put_real<double>(s, v, 'F', w, d, -1, 0, false);
  return s;
}

std::string E(double v, int w, int d, int e) {
  std::string s;
  put_real<double>(s, v, 'E', w, d, e > 0 ? e : -1, 0, false);
  return s;
}

std::string ES(double v, int w, int d, int e) {
  std::string s;
  put_real<double>(s, v, 'S', w, d, e > 0 ? e : -1, 0, false);
  return s;
}

std::string PE(double v, int w, int d, int scale, int e) {
  std::string s;
  put_real<double>(s, v, 'E', w, d, e > 0 ? e : -1, scale, false);
  return s;
}

std::string G(double v, int w, int d, int e) {
  std::string s;
  put_real<double>(s, v, 'G', w, d, e > 0 ? e : -1, 0, false);
  return s;
}

std::string G(float v, int w, int d, int e) {
  std::string s;
  put_real<float>(s, v, 'G', w, d, e > 0 ? e : -1, 0, false);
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

// ---------------------------------------------------------------------------
// The format interpreter: a parser that turns the format into a tree, and a
// writer that walks the tree taking items.

namespace {

struct Node {
  enum class Kind { data, literal, skip, tab_to, tab_left, slash, scale, colon, sign, blank, group };
  Kind kind = Kind::literal;
  char code = 0;     // data: I F E S(ES) D G L A; sign: P(lus) S(uppress)
  int repeat = 1;
  int w = -1, d = -1, e = -1;
  int n = 0;          // skip, tab, scale
  std::string text;   // literal
  std::vector<Node> children;  // group
};

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  std::vector<Node> parse() {
    skip_blanks();
    if (!eat('(')) error("a format starts with '('");
    std::vector<Node> top = list();
    skip_blanks();
    if (i_ != s_.size()) error("text after the closing ')'");
    return top;
  }

 private:
  [[noreturn]] void error(const std::string& what) const {
    throw std::invalid_argument("bad format \"" + std::string(s_) + "\" at " + std::to_string(i_) +
                                ": " + what);
  }
  void skip_blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  // Next significant character, upper-cased; 0 at the end.
  char peek() {
    skip_blanks();
    if (i_ >= s_.size()) return 0;
    const char c = s_[i_];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  char peek2() {
    peek();
    std::size_t j = i_ + 1;
    while (j < s_.size() && (s_[j] == ' ' || s_[j] == '\t')) ++j;
    if (j >= s_.size()) return 0;
    const char c = s_[j];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  bool eat(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }
  bool digit_next() {
    const char c = peek();
    return c >= '0' && c <= '9';
  }
  // An unsigned number (blanks between digits are ignored, as in Fortran).
  int number() {
    if (!digit_next()) error("a number is expected");
    long long n = 0;
    while (digit_next()) {
      n = n * 10 + (s_[i_++] - '0');
      if (n > 100000000) error("number too large");
    }
    return static_cast<int>(n);
  }
  int optional_number(int none) { return digit_next() ? number() : none; }

  std::vector<Node> list() {
    std::vector<Node> items;
    bool need_item = false;  // after a comma
    for (;;) {
      const char c = peek();
      if (c == 0) error("missing ')'");
      if (c == ')') {
        if (need_item) error("')' after ','");
        ++i_;
        return items;
      }
      if (c == ',') {
        if (items.empty() || need_item) error("empty item before ','");
        ++i_;
        need_item = true;
        continue;
      }
      items.push_back(item());
      need_item = false;
    }
  }

  std::string quoted() {
    const char q = s_[i_++];
    std::string t;
    for (;;) {
      if (i_ >= s_.size()) error("unterminated text");
      const char c = s_[i_++];
      if (c == q) {
        if (i_ < s_.size() && s_[i_] == q) {
          t += q;
          ++i_;
          continue;
        }
        return t;
      }
      t += c;
    }
  }

  Node item() {
    Node nd;
    char c = peek();
    if (c == '\'' || c == '"') {
      nd.text = quoted();
      return nd;
    }
    if (c == '/') {
      ++i_;
      nd.kind = Node::Kind::slash;
      return nd;
    }
    if (c == ':') {
      ++i_;
      nd.kind = Node::Kind::colon;
      return nd;
    }
    if (c == '+' || c == '-') {
      ++i_;
      const int k = number();
      if (!eat('P')) error("a signed number must be a scale factor kP");
      nd.kind = Node::Kind::scale;
      nd.n = c == '-' ? -k : k;
      return nd;
    }
    int count = -1;
    if (digit_next()) {
      count = number();
      c = peek();
      if (c == 'P') {
        ++i_;
        nd.kind = Node::Kind::scale;
        nd.n = count;
        return nd;
      }
      if (c == 'H') {
        ++i_;
        if (i_ + count > s_.size()) error("Hollerith text runs past the end");
        nd.text = std::string(s_.substr(i_, count));
        i_ += count;
        return nd;
      }
      if (c == 'X') {
        ++i_;
        nd.kind = Node::Kind::skip;
        nd.n = count;
        return nd;
      }
      if (count == 0) error("a repeat count must be positive");
      nd.repeat = count;
      if (c == '/') {
        ++i_;
        nd.kind = Node::Kind::slash;
        return nd;
      }
    }
    if (eat('(')) {
      nd.kind = Node::Kind::group;
      nd.children = list();
      return nd;
    }
    c = peek();
    const char c2 = peek2();
    if (count < 0) {
      if (c == 'X') {
        ++i_;
        nd.kind = Node::Kind::skip;
        nd.n = 1;
        return nd;
      }
      if (c == 'T') {
        ++i_;
        if (eat('L')) nd.kind = Node::Kind::tab_left;
        else if (eat('R')) nd.kind = Node::Kind::skip;
        else nd.kind = Node::Kind::tab_to;
        nd.n = number();
        if (nd.kind == Node::Kind::tab_to && nd.n == 0) error("T0 is not a column");
        return nd;
      }
      if (c == 'S') {
        ++i_;
        nd.kind = Node::Kind::sign;
        nd.code = eat('P') ? 'P' : (eat('S'), 'S');
        return nd;
      }
      if (c == 'B' && (c2 == 'N' || c2 == 'Z')) {
        ++i_;
        eat(c2);
        nd.kind = Node::Kind::blank;  // blank control applies to input only
        return nd;
      }
    }
    return data(nd, c, c2);
  }

  Node data(Node nd, char c, char c2) {
    nd.kind = Node::Kind::data;
    switch (c) {
      case 'I':
        ++i_;
        nd.code = 'I';
        nd.w = number();
        if (eat('.')) nd.d = number();  // m
        return nd;
      case 'F':
        ++i_;
        nd.code = 'F';
        nd.w = number();
        if (!eat('.')) error("F needs w.d");
        nd.d = number();
        return nd;
      case 'E':
      case 'D':
      case 'G': {
        ++i_;
        nd.code = c;
        if (c == 'E' && c2 == 'S') {
          ++i_;
          nd.code = 'S';
        } else if (c == 'E' && c2 == 'N') {
          error("EN editing is not supported");
        }
        nd.w = number();
        if (!eat('.')) {
          if (nd.code == 'G' && nd.w == 0) {  // G0
            nd.d = 0;
            return nd;
          }
          error("a real edit descriptor needs w.d");
        }
        nd.d = number();
        if (nd.code != 'D' && peek() == 'E' && peek2() >= '0' && peek2() <= '9') {
          ++i_;
          nd.e = number();  // E0: an exponent of the fewest digits
        }
        return nd;
      }
      case 'L':
        ++i_;
        nd.code = 'L';
        nd.w = number();
        return nd;
      case 'A':
        ++i_;
        nd.code = 'A';
        nd.w = optional_number(-1);
        if (nd.w == 0) error("A0 has no width");
        return nd;
      default:
        break;
    }
    if (c == 0) error("unexpected end");
    error(std::string("unknown edit descriptor '") + c + "'");
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

struct Program {
  std::vector<Node> top;
  // Where reversion resumes: the last top-level group (its repeat count
  // included), or the start when there is none.
  std::size_t reversion = 0;
};

std::shared_ptr<const Program> compile(std::string_view fmt) {
  thread_local std::unordered_map<std::string, std::shared_ptr<const Program>> cache;
  std::string key(fmt);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto prog = std::make_shared<Program>();
  prog->top = Parser(fmt).parse();
  for (std::size_t k = 0; k < prog->top.size(); ++k)
    if (prog->top[k].kind == Node::Kind::group) prog->reversion = k;
  if (cache.size() >= 256) cache.clear();
  cache.emplace(std::move(key), prog);
  return prog;
}

const char* type_name(const Item& it) {
  switch (it.index()) {
    case 0: return "integer";
    case 1: return "real(8)";
    case 2: return "real(4)";
    case 3: return "logical";
    default: return "character";
  }
}

// Walks a program, writing records into one string joined with '\n'.
// Positioning (X, T, TL, TR) moves within the current record; blanks are
// written only when text follows, so a trailing X leaves no blanks.
class Writer {
 public:
  explicit Writer(const std::vector<Item>& items) : items_(items) {}

  std::string run(const Program& prog) {
    bool go = run_list(prog.top, 0);
    while (go && next_ < items_.size()) {
      const std::size_t before = next_;
      end_record();
      go = run_list(prog.top, prog.reversion);
      if (go && next_ == before) fail("format has no data edit descriptor for the remaining items");
    }
    return std::move(out_);
  }

 private:
  // Runs list[from..]; false when the items ran out where one was needed.
  bool run_list(const std::vector<Node>& list, std::size_t from) {
    for (std::size_t k = from; k < list.size(); ++k)
      if (!run_node(list[k])) return false;
    return true;
  }

  bool run_node(const Node& n) {
    switch (n.kind) {
      case Node::Kind::group:
        for (int r = 0; r < n.repeat; ++r)
          if (!run_list(n.children, 0)) return false;
        return true;
      case Node::Kind::data:
        for (int r = 0; r < n.repeat; ++r) {
          if (next_ == items_.size()) return false;
          field_.clear();
          edit(n, items_[next_++]);
          put(field_);
        }
        return true;
      case Node::Kind::literal:
        put(n.text);
        return true;
      case Node::Kind::skip:
        pos_ += static_cast<std::size_t>(n.n);
        return true;
      case Node::Kind::tab_to:
        pos_ = static_cast<std::size_t>(n.n - 1);
        return true;
      case Node::Kind::tab_left:
        pos_ -= std::min(pos_, static_cast<std::size_t>(n.n));
        return true;
      case Node::Kind::slash:
        for (int r = 0; r < n.repeat; ++r) end_record();
        return true;
      case Node::Kind::scale:
        scale_ = n.n;
        return true;
      case Node::Kind::colon:
        return next_ < items_.size();
      case Node::Kind::sign:
        plus_ = n.code == 'P';
        return true;
      case Node::Kind::blank:
        return true;
    }
    return true;
  }

  [[noreturn]] void mismatch(const Node& n, const Item& it) const {
    const std::string desc = n.code == 'S' ? "ES" : std::string(1, n.code);
    fail("edit descriptor " + desc + " cannot write a " + type_name(it) + " item (item " +
         std::to_string(next_) + ")");
  }

  void edit(const Node& n, const Item& it) {
    const int espec = n.e;
    switch (n.code) {
      case 'I':
        if (auto* v = std::get_if<std::int64_t>(&it)) return put_int(field_, *v, n.w, n.d, plus_);
        break;
      case 'L':
        if (auto* v = std::get_if<bool>(&it)) return put_logical(field_, *v, n.w);
        break;
      case 'A':
        if (auto* v = std::get_if<std::string>(&it)) return put_text(field_, *v, n.w);
        break;
      case 'G':
        if (auto* v = std::get_if<std::int64_t>(&it)) return put_int(field_, *v, n.w, -1, plus_);
        if (auto* v = std::get_if<bool>(&it)) return put_logical(field_, *v, n.w == 0 ? 1 : n.w);
        if (auto* v = std::get_if<std::string>(&it)) return put_text(field_, *v, n.w == 0 ? -1 : n.w);
        [[fallthrough]];
      default:
        if (auto* v = std::get_if<double>(&it))
          return put_real<double>(field_, *v, n.code, n.w, n.d, espec, scale_, plus_);
        if (auto* v = std::get_if<float>(&it))
          return put_real<float>(field_, *v, n.code, n.w, n.d, espec, scale_, plus_);
        break;
    }
    mismatch(n, it);
  }

  // Writes text at the current position of the record.
  void put(std::string_view s) {
    const std::size_t len = out_.size() - rec_start_;
    if (pos_ >= len) {
      out_.append(pos_ - len, ' ');
      out_ += s;
    } else {
      const std::size_t at = rec_start_ + pos_;
      const std::size_t over = std::min(s.size(), len - pos_);
      out_.replace(at, over, s.substr(0, over));
      out_ += s.substr(over);
    }
    pos_ += s.size();
  }

  void end_record() {
    out_ += '\n';
    rec_start_ = out_.size();
    pos_ = 0;
  }

  const std::vector<Item>& items_;
  std::size_t next_ = 0;
  std::string out_;
  std::string field_;
  std::size_t rec_start_ = 0;
  std::size_t pos_ = 0;
  int scale_ = 0;
  bool plus_ = false;
};

}  // namespace

std::string format(std::string_view fmt, const std::vector<Item>& items) {
  const std::shared_ptr<const Program> prog = compile(fmt);
  return Writer(items).run(*prog);
}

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
    if (c < '0' || c > '9') return std::nullopt;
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

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// "Inf", "Infinity", "NaN" or "NaN(...)", any case, up to the first blank.
std::optional<double> read_infnan(std::string_view s, bool negative) {
  const std::size_t end = std::min(s.find(' '), s.size());
  std::string t;
  for (char c : s.substr(0, end)) t += lower(c);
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
    const char c = lower(field[at]);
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
    if (c >= '0' && c <= '9') {
      digits += c;
      continue;
    }
    if (c == '.') {
      if (point >= 0) return std::nullopt;
      point = static_cast<int>(digits.size());
      continue;
    }
    const char lc = lower(c);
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
      if (c < '0' || c > '9') return std::nullopt;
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
