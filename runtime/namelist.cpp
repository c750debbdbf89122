// Namelist input: finding a group from the cursor, reading its items into
// the bound variables, and skipping groups of other names.
//
// The forms and their meaning follow the GNU Fortran runtime's namelist read
// (gfortran 12), its odd rules on commas, line ends and comments between
// values included. Where that runtime goes astray the reader takes the plain
// reading instead:
//  - after a logical word without a dot (TRUE, Fx...) the runtime may lose
//    what follows (a '/' after a blank, or a key starting with T or F after
//    a comment); here the word is a value and the text after it is read on;
//  - separators left over where a key is expected are passed over (the
//    runtime rejects some, such as a comma and a blank before the key);
//  - blanks may stand around the numbers of a subscript or a substring,
//    not between them (the runtime takes C( 2: 4)= but not C(2 :4)=);
//  - a group of another name is skipped whole: an '&' or '!' inside one of
//    its quoted strings starts no group and no comment (the runtime only
//    looks for the next '&'); a quote inside an unquoted word opens no
//    string, as in the runtime;
//  - a group the text ends inside is bad (the runtime gives -1), and a
//    string the text ends inside is not assigned.
#include "runtime/namelist.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include "runtime/ascii.hpp"

namespace runtime {
namespace {

using Binding = NamelistGroup::Binding;
using Type = NamelistGroup::Type;

// ---- Characters ----

using ascii::is_digit;
using ascii::is_letter;
using ascii::to_upper;
constexpr bool is_blank(char c) { return ascii::is_white(c); }
bool is_name_char(char c) { return is_letter(c) || is_digit(c) || c == '_'; }
bool is_sign(char c) { return c == '+' || c == '-'; }
// Ends a number, a logical, a group name, or what may follow a string.
bool ends_value(char c) { return is_blank(c) || c == ',' || c == ';' || c == '/' || c == '!'; }
// Ends an unquoted character value ('!' belongs to the value, as in the runtime).
bool ends_unquoted(char c) { return is_blank(c) || c == ',' || c == ';' || c == '/'; }

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = to_upper(c);
  return u;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (to_upper(a[i]) != to_upper(b[i])) return false;
  return true;
}

bool valid_name(std::string_view s) {
  return !s.empty() && is_letter(s[0]) && std::all_of(s.begin(), s.end(), is_name_char);
}

// ---- Scanning the text ----

std::size_t after_line(std::string_view t, std::size_t p) {
  const std::size_t nl = t.find('\n', p);
  return nl == std::string_view::npos ? t.size() : nl + 1;
}

// Skips blanks, line ends and '!' comments.
std::size_t skip_blanks(std::string_view t, std::size_t p) {
  while (p < t.size()) {
    if (is_blank(t[p])) {
      ++p;
    } else if (t[p] == '!') {
      p = after_line(t, p);
    } else {
      break;
    }
  }
  return p;
}

// Skips blanks, comments and value separators (where a key is expected).
std::size_t skip_separators(std::string_view t, std::size_t p) {
  for (;;) {
    p = skip_blanks(t, p);
    if (p < t.size() && (t[p] == ',' || t[p] == ';')) {
      ++p;
    } else {
      return p;
    }
  }
}

// From an opening quote to just past its closing quote (a doubled quote
// stands for one); the end of the text when the string is not closed.
std::size_t skip_quoted(std::string_view t, std::size_t p) {
  const char q = t[p];
  for (++p; p < t.size(); ++p) {
    if (t[p] != q) continue;
    if (p + 1 < t.size() && t[p + 1] == q) {
      ++p;
    } else {
      return p + 1;
    }
  }
  return t.size();
}

// '&' or '$' at p followed by END (any case): the end of a group. The
// runtime takes any word starting END there (&ENDX ends the group too).
bool is_end_mark(std::string_view t, std::size_t p) {
  return p + 3 < t.size() && same_name(t.substr(p + 1, 3), "END");
}

// '&' or '$' at p followed by a letter: a group mark (start or end).
bool is_group_mark(std::string_view t, std::size_t p) {
  return (t[p] == '&' || t[p] == '$') && p + 1 < t.size() && is_letter(t[p + 1]);
}

// Whether a quote at p opens a string: only where a value starts (after
// '=', a separator, a repeat's '*' or a line end). Inside an unquoted word
// (a'b, 5"q) it is part of the word, as the runtime reads it.
bool opens_string(std::string_view t, std::size_t p) {
  if (p == 0) return true;
  const char b = t[p - 1];
  return is_blank(b) || b == '=' || b == ',' || b == ';' || b == '*';
}

// Skips the rest of a group from p: to just past its '/' or &END, or to the
// '&' of the next group when this one is not ended, or to the end of the
// text. Quoted strings and comments are passed over, so that a '/' in a file
// name does not end the group.
std::size_t skip_group(std::string_view t, std::size_t p) {
  while (p < t.size()) {
    const char c = t[p];
    if ((c == '\'' || c == '"') && opens_string(t, p)) {
      p = skip_quoted(t, p);
    } else if (c == '!') {
      p = after_line(t, p);
    } else if (c == '/') {
      return p + 1;
    } else if (is_group_mark(t, p)) {
      return is_end_mark(t, p) ? p + 4 : p;
    } else {
      ++p;
    }
  }
  return t.size();
}

// Finds "&NAME" (or "$NAME") from p, the name whole and followed by a
// separator; `body` is set just past the name. Text between groups is
// ignored except for '!' comments; a group of another name is skipped whole.
bool find_group(std::string_view t, std::size_t p, std::string_view name, std::size_t& body) {
  while (p < t.size()) {
    if (t[p] == '!') {
      p = after_line(t, p);
      continue;
    }
    if (!is_group_mark(t, p)) {
      ++p;
      continue;
    }
    std::size_t e = p + 1;
    while (e < t.size() && is_name_char(t[e])) ++e;
    const std::string_view found = t.substr(p + 1, e - p - 1);
    if (same_name(found, name) && (e == t.size() || ends_value(t[e]))) {
      body = e;
      return true;
    }
    // Another group (a stray &END included: its skip stops at the next '&').
    p = skip_group(t, e);
  }
  return false;
}

// ---- Values ----

// What the read of one value gives: a value, a null value (it stays as it
// was), a text that is not such a value, a value beyond the type's range.
enum class ValueRead { value, null, bad, range };

ValueRead integer_value(std::string_view tok, std::int32_t& v) {
  std::size_t i = 0;
  bool neg = false;
  if (i < tok.size() && is_sign(tok[i])) neg = tok[i++] == '-';
  if (i == tok.size()) return ValueRead::bad;
  constexpr std::int64_t limit = std::int64_t{1} << 31;
  std::int64_t m = 0;
  for (; i < tok.size(); ++i) {
    if (!is_digit(tok[i])) return ValueRead::bad;
    if (m <= limit) m = m * 10 + (tok[i] - '0');
  }
  if (neg) m = -m;
  if (m < std::numeric_limits<std::int32_t>::min() || m > std::numeric_limits<std::int32_t>::max())
    return ValueRead::range;
  v = static_cast<std::int32_t>(m);
  return ValueRead::value;
}

// A real constant in any of the runtime's forms: [sign] digits with an
// optional point, exponent letter E, D or Q (or a signed exponent alone, as in
// 1+5), or INF, INFINITY, NAN, NAN(...). A number is rewritten in the form
// strtod reads.
enum class RealKind { number, inf, nan };

bool real_text(std::string_view tok, std::string& out, RealKind& kind, bool& neg) {
  out.clear();
  kind = RealKind::number;
  neg = false;
  std::size_t i = 0;
  if (i < tok.size() && is_sign(tok[i])) {
    neg = tok[i] == '-';
    out += tok[i++];
  }
  if (i < tok.size() && is_letter(tok[i])) {
    const std::string word = upper(tok.substr(i));
    if (word == "INF" || word == "INFINITY") {
      kind = RealKind::inf;
      return true;
    }
    if (word == "NAN" || (word.size() >= 5 && word.compare(0, 4, "NAN(") == 0 && word.back() == ')' &&
                          std::all_of(word.begin() + 4, word.end() - 1, is_name_char))) {
      kind = RealKind::nan;
      return true;
    }
    return false;
  }
  int digits = 0;
  for (; i < tok.size() && is_digit(tok[i]); ++i, ++digits) out += tok[i];
  if (i < tok.size() && tok[i] == '.') {
    out += tok[i++];
    for (; i < tok.size() && is_digit(tok[i]); ++i, ++digits) out += tok[i];
  }
  if (digits == 0) return false;
  if (i == tok.size()) return true;
  const char e = to_upper(tok[i]);
  if (e == 'E' || e == 'D' || e == 'Q') {
    ++i;
  } else if (!is_sign(e)) {
    return false;
  }
  out += 'e';
  if (i < tok.size() && is_sign(tok[i])) out += tok[i++];
  if (i == tok.size()) return false;
  for (; i < tok.size(); ++i) {
    if (!is_digit(tok[i])) return false;
    out += tok[i];
  }
  return true;
}

template <class T>
bool real_value(std::string_view tok, T& v) {
  std::string text;
  RealKind kind{};
  bool neg = false;
  if (!real_text(tok, text, kind, neg)) return false;
  if (kind == RealKind::inf) {
    v = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  } else if (kind == RealKind::nan) {
    v = std::copysign(std::numeric_limits<T>::quiet_NaN(), neg ? T(-1) : T(1));
  } else if constexpr (sizeof(T) == sizeof(float)) {
    v = std::strtof(text.c_str(), nullptr);  // rounded once, straight to single
  } else {
    v = std::strtod(text.c_str(), nullptr);
  }
  return true;
}

// Logicals: an optional '.', then T or F (any case), then anything.
bool logical_value(std::string_view tok, bool& v) {
  const std::size_t i = !tok.empty() && tok[0] == '.' ? 1 : 0;
  if (i >= tok.size()) return false;
  const char c = to_upper(tok[i]);
  if (c != 'T' && c != 'F') return false;
  v = c == 'T';
  return true;
}

// ---- Which elements an item assigns ----

// The elements in the order they are assigned: column-major, the first
// subscript running fastest. Positions are zero-based. A character key's
// values go to the characters chars_first.. of each element, chars_len of
// them (a substring, or the whole element).
struct Selection {
  std::int64_t first[2] = {0, 0};
  std::int64_t step[2] = {1, 1};
  std::int64_t count[2] = {1, 1};
  std::int64_t extent0 = 1;
  std::size_t chars_first = 0;
  std::size_t chars_len = 0;

  std::int64_t size() const { return count[0] * count[1]; }
  std::int64_t offset(std::int64_t k) const {
    const std::int64_t k0 = k % count[0];
    const std::int64_t k1 = k / count[0];
    return first[0] + k0 * step[0] + (first[1] + k1 * step[1]) * extent0;
  }
};

Selection whole(const Binding& b) {
  Selection s;
  s.chars_len = b.width;
  if (b.rank >= 1) {
    s.count[0] = b.extent[0];
    s.extent0 = b.extent[0];
  }
  if (b.rank == 2) s.count[1] = b.extent[1];
  return s;
}

// One subscript as written: an index, or a section lo:hi:stride with any
// part left out.
struct Subscript {
  bool section = false;
  bool given[3] = {false, false, false};
  std::int64_t v[3] = {0, 0, 0};
};

// ---- Reading one group's body ----

class GroupReader {
 public:
  GroupReader(std::string_view t, std::size_t body, const NamelistGroup& g) : t_(t), pos_(body), g_(g) {}

  // Reads items to the group's end. On failure error() says why, at()
  // is where the bad item starts and text_ended() tells whether the text
  // ended inside the group.
  bool read_body();
  std::size_t pos() const { return pos_; }
  std::size_t at() const { return fail_at_; }
  bool text_ended() const { return text_ended_; }
  const std::string& error() const { return error_; }

 private:
  bool read_item();
  bool read_subscripts(const Binding& b, Selection& sel);
  bool read_substring(const Binding& b, Selection& sel);
  bool read_index(std::int64_t& v);
  bool read_values(const Binding& b, const Selection& sel);
  ValueRead read_value(const Binding& b, bool repeated);
  ValueRead read_character(const Binding& b, bool repeated);
  void store(const Binding& b, const Selection& sel, std::int64_t element) const;
  bool key_follows(std::size_t p) const;
  bool values_end_at(std::size_t p) const;
  const Binding* find(std::string_view name) const;
  std::size_t token_end(std::size_t p) const;
  std::string shown(std::size_t p) const;

  bool fail(std::size_t at, std::string what) {
    fail_at_ = at;
    error_ = std::move(what);
    return false;
  }
  bool fail_text_end() {
    text_ended_ = true;
    fail_at_ = t_.size();
    error_ = "the text ends inside the group";
    return false;
  }
  bool at_end() const { return pos_ >= t_.size(); }

  std::string_view t_;
  std::size_t pos_;
  const NamelistGroup& g_;
  std::size_t item_ = 0;     // start of the key or value being read
  std::string key_;          // key whose values are being read
  bool filled_ = false;      // that key's values reached its last element
  std::size_t fail_at_ = 0;
  bool text_ended_ = false;
  std::string error_;
  // The value just read.
  std::int32_t int_ = 0;
  float real4_ = 0;
  double real8_ = 0;
  bool logical_ = false;
  std::string chars_;
  bool infnan_ = false;  // the real just read was INF or NAN
};

// Where a key is expected: a key, '/', or &END.
bool GroupReader::read_body() {
  for (;;) {
    pos_ = skip_separators(t_, pos_);
    item_ = pos_;
    if (at_end()) return fail_text_end();
    const char c = t_[pos_];
    if (c == '/') {
      ++pos_;
      return true;
    }
    if (c == '&' || c == '$') {
      if (is_end_mark(t_, pos_)) {
        pos_ += 4;
        return true;
      }
      return fail(pos_, "group not ended by / or &END before " + shown(pos_));
    }
    if (c == '=') return fail(pos_, "'=' without a key");
    if (!is_letter(c)) {
      if (filled_) return fail(pos_, "more values than " + key_ + " holds: " + shown(pos_));
      return fail(pos_, "a key expected, found " + shown(pos_));
    }
    if (!read_item()) return false;
  }
}

// KEY [(subscripts)] [(substring)] = values
bool GroupReader::read_item() {
  std::size_t e = pos_;
  while (e < t_.size() && is_name_char(t_[e])) ++e;
  const std::string_view name = t_.substr(pos_, e - pos_);
  const Binding* b = find(name);
  if (b == nullptr) return fail(item_, "unknown key " + upper(name));
  pos_ = e;
  Selection sel = whole(*b);
  if (!at_end() && t_[pos_] == '(') {
    if (b->rank > 0) {
      if (!read_subscripts(*b, sel)) return false;
      // An element's substring may follow its subscripts, blanks between.
      std::size_t q = pos_;
      while (q < t_.size() && (t_[q] == ' ' || t_[q] == '\t')) ++q;
      if (b->type == Type::chr && q < t_.size() && t_[q] == '(') {
        pos_ = q;
        if (!read_substring(*b, sel)) return false;
      }
    } else if (b->type == Type::chr) {
      if (!read_substring(*b, sel)) return false;
    } else {
      return fail(item_, b->key + " is not an array");
    }
  }
  pos_ = skip_blanks(t_, pos_);
  if (at_end()) return fail_text_end();
  if (t_[pos_] != '=') return fail(item_, "'=' must follow " + b->key);
  ++pos_;
  key_ = b->key;
  filled_ = false;
  return read_values(*b, sel);
}

bool GroupReader::read_index(std::int64_t& v) {
  bool neg = false;
  if (is_sign(t_[pos_])) neg = t_[pos_++] == '-';
  if (at_end() || !is_digit(t_[pos_])) return false;
  constexpr std::int64_t limit = std::int64_t{1} << 62;
  std::int64_t m = 0;
  for (; !at_end() && is_digit(t_[pos_]); ++pos_) {
    if (m > limit / 10) return false;
    m = m * 10 + (t_[pos_] - '0');
  }
  v = neg ? -m : m;
  return true;
}

// "(" subscript {"," subscript} ")" at pos_; sets the elements they select.
bool GroupReader::read_subscripts(const Binding& b, Selection& sel) {
  Subscript sub[2];
  int n = 0;
  ++pos_;
  for (;;) {
    if (n == 2) return fail(item_, b.key + " takes " + std::to_string(b.rank) + " subscript(s)");
    Subscript& s = sub[n++];
    for (int part = 0;;) {
      while (!at_end() && (t_[pos_] == ' ' || t_[pos_] == '\t')) ++pos_;
      if (at_end()) return fail_text_end();
      if (is_digit(t_[pos_]) || is_sign(t_[pos_])) {
        if (!read_index(s.v[part])) return fail(item_, "bad subscript of " + b.key);
        s.given[part] = true;
        while (!at_end() && (t_[pos_] == ' ' || t_[pos_] == '\t')) ++pos_;
        if (at_end()) return fail_text_end();
      }
      if (t_[pos_] != ':' || part == 2) break;
      s.section = true;
      ++part;
      ++pos_;
      // A stride needs both bounds' colons filled in as the runtime reads
      // them: lo:hi:s and :hi:s, not lo::s or ::s.
      if (part == 2 && (!s.given[1] || at_end() || !(is_digit(t_[pos_]) || is_sign(t_[pos_]))))
        return fail(item_, "bad section triplet of " + b.key);
    }
    if (!s.section && !s.given[0]) return fail(item_, "subscript missing for " + b.key);
    if (t_[pos_] == ')') {
      ++pos_;
      break;
    }
    if (t_[pos_] != ',') return fail(item_, "bad character in a subscript of " + b.key);
    ++pos_;
  }
  if (n != b.rank) return fail(item_, b.key + " takes " + std::to_string(b.rank) + " subscript(s)");

  // Single indices only: the runtime reads on to the upper bound of every
  // dimension. With a section among them, a single index is one element.
  const bool any_section = sub[0].section || (n == 2 && sub[1].section);
  for (int d = 0; d < n; ++d) {
    const Subscript& s = sub[d];
    const std::int64_t lb = b.lbound[d];
    const std::int64_t ub = lb + b.extent[d] - 1;
    std::int64_t lo = s.section && !s.given[0] ? lb : s.v[0];
    std::int64_t hi = s.section ? (s.given[1] ? s.v[1] : ub) : (any_section ? lo : ub);
    const std::int64_t step = s.given[2] ? s.v[2] : 1;
    const std::string which = "subscript " + std::to_string(d + 1) + " of " + b.key;
    if (lo < lb || lo > ub || hi < lb || hi > ub) return fail(item_, which + " out of range");
    if (step == 0) return fail(item_, "zero stride in " + which);
    const std::int64_t count = step > 0 ? (hi >= lo ? (hi - lo) / step + 1 : 0)
                                        : (lo >= hi ? (lo - hi) / -step + 1 : 0);
    if (count == 0) return fail(item_, "empty section in " + which);
    sel.first[d] = lo - lb;
    sel.step[d] = step;
    sel.count[d] = count;
  }
  return true;
}

// "(" [lo] ":" [hi] ")" at pos_: the characters lo to hi of a character
// key (1 and its width when left out), within the width and not empty.
bool GroupReader::read_substring(const Binding& b, Selection& sel) {
  std::int64_t bound[2] = {1, static_cast<std::int64_t>(b.width)};
  ++pos_;
  for (int part = 0; part < 2; ++part) {
    while (!at_end() && (t_[pos_] == ' ' || t_[pos_] == '\t')) ++pos_;
    if (at_end()) return fail_text_end();
    if (is_digit(t_[pos_]) || is_sign(t_[pos_])) {
      if (!read_index(bound[part])) return fail(item_, "bad substring of " + b.key);
      while (!at_end() && (t_[pos_] == ' ' || t_[pos_] == '\t')) ++pos_;
      if (at_end()) return fail_text_end();
    }
    const char want = part == 0 ? ':' : ')';
    if (t_[pos_] != want) {
      return fail(item_, t_[pos_] == ':' ? "a stride in the substring of " + b.key
                                         : std::string("'") + want + "' missing in the substring of " + b.key);
    }
    ++pos_;
  }
  const std::int64_t lo = bound[0];
  const std::int64_t hi = bound[1];
  if (lo < 1 || hi > static_cast<std::int64_t>(b.width) || lo > hi)
    return fail(item_, "substring " + std::to_string(lo) + ":" + std::to_string(hi) + " of " + b.key +
                           " outside its " + std::to_string(b.width) + " characters");
  sel.chars_first = static_cast<std::size_t>(lo - 1);
  sel.chars_len = static_cast<std::size_t>(hi - lo + 1);
  return true;
}

// What lies between the values, as the runtime reads it. Commas, line ends
// and comments are not alike: a comma is a null value unless it is the
// separator of the value just before; a comment on the line of '=' or of a
// comma is a null value, a comment after a value or on a line of its own is
// not. After '=' and a line end, or after a comment, the runtime passes over
// one comma (and another after each further line end); a ';' is never passed
// over there but is a null. The states name what was last read.
enum class Gap {
  equals,     // '=', on this line
  value,      // a value, on this line
  passing,    // a line end after '=', or a comment after a value or as a null
  passed,     // a comma passed over, on this line
  comma,      // a comma, on this line
  line,       // a line end after a value or a comma
};

// Values for the selected elements: "v", "r*v", "r*" and null values (a
// null leaves its element as it was). Values end at the selection's end, at
// '/', at '&' or '$', or at the next key.
bool GroupReader::read_values(const Binding& b, const Selection& sel) {
  const std::int64_t n = sel.size();
  std::int64_t k = 0;
  Gap gap = Gap::equals;
  while (k < n) {
    if (at_end()) return fail_text_end();
    const char c = t_[pos_];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++pos_;
      continue;
    }
    if (c == '\n') {
      ++pos_;
      if (gap == Gap::equals || gap == Gap::passed) gap = Gap::passing;
      if (gap == Gap::value || gap == Gap::comma) gap = Gap::line;
      continue;
    }
    if (c == '!') {
      pos_ = after_line(t_, pos_);
      if (gap == Gap::equals || gap == Gap::comma || gap == Gap::passed) {
        // A null value; a character key's values end there instead (and
        // what follows must be a key).
        if (b.type == Type::chr) return true;
        ++k;
        gap = Gap::passing;
      } else if (gap == Gap::value) {
        gap = Gap::passing;
      }
      continue;
    }
    if (c == ',' || c == ';') {
      ++pos_;
      if (gap == Gap::value) {
        gap = Gap::comma;
      } else if (gap == Gap::passing && c == ',') {
        gap = Gap::passed;
      } else {
        ++k;
        gap = Gap::comma;
      }
      continue;
    }
    if (c == '/' || c == '&' || c == '$') return true;
    if (is_letter(c) && key_follows(pos_)) return true;
    item_ = pos_;
    std::int64_t repeat = 1;
    bool repeated = false;
    if (is_digit(c)) {
      std::size_t e = pos_;
      while (e < t_.size() && is_digit(t_[e])) ++e;
      if (e < t_.size() && t_[e] == '*') {
        std::int64_t r = 0;
        for (std::size_t i = pos_; i < e; ++i) {
          r = r * 10 + (t_[i] - '0');
          if (r > std::numeric_limits<std::int32_t>::max())
            return fail(item_, "repeat count too large for " + b.key);
        }
        if (r == 0) return fail(item_, "zero repeat count for " + b.key);
        repeat = r;
        repeated = true;
        pos_ = e + 1;
      }
    }
    ValueRead got = ValueRead::null;
    if (!repeated || !(at_end() || ends_unquoted(t_[pos_]))) got = read_value(b, repeated);
    if (got == ValueRead::bad || got == ValueRead::range) return false;
    const std::int64_t take = std::min(repeat, n - k);
    if (got == ValueRead::value)
      for (std::int64_t i = 0; i < take; ++i) store(b, sel, sel.offset(k + i));
    k += take;
    if (repeat > take) return fail(item_, "repeat count beyond the last element of " + b.key);
    gap = Gap::value;
    // After INF or NAN the runtime looks past blanks and line ends for an
    // '=' (the word could be a key), and what it passed over counts for
    // nothing: the value's separator may stand on a later line.
    if (got == ValueRead::value && infnan_)
      while (!at_end() && is_blank(t_[pos_])) ++pos_;
  }
  filled_ = true;
  return true;
}

// Whether the values end at p: at '/', '&', '$' or a key, past blanks,
// comments and separators (or at the end of the text).
bool GroupReader::values_end_at(std::size_t p) const {
  p = skip_separators(t_, p);
  if (p >= t_.size()) return true;
  const char c = t_[p];
  return c == '/' || c == '&' || c == '$' || (is_letter(c) && key_follows(p));
}

ValueRead GroupReader::read_value(const Binding& b, bool repeated) {
  infnan_ = false;
  if (b.type == Type::chr) return read_character(b, repeated);
  const std::size_t e = token_end(pos_);
  const std::string_view tok = t_.substr(pos_, e - pos_);
  // A sign alone (a '.' alone for a logical) is dropped by the runtime, which
  // then reads on for a key: a null when the values end there, else bad.
  if (tok.size() == 1 && (b.type == Type::l4 ? tok[0] == '.' : is_sign(tok[0])) && values_end_at(e)) {
    pos_ = e;
    return ValueRead::null;
  }
  ValueRead got = ValueRead::value;
  const char* what = "";
  infnan_ = (b.type == Type::r32 || b.type == Type::r64) && !tok.empty() &&
            is_letter(tok[is_sign(tok[0]) && tok.size() > 1 ? 1 : 0]);
  switch (b.type) {
    case Type::i32:
      got = integer_value(tok, int_);
      what = "integer";
      break;
    case Type::r32:
      got = real_value(tok, real4_) ? ValueRead::value : ValueRead::bad;
      what = "real";
      break;
    case Type::r64:
      got = real_value(tok, real8_) ? ValueRead::value : ValueRead::bad;
      what = "real";
      break;
    case Type::l4:
      got = logical_value(tok, logical_) ? ValueRead::value : ValueRead::bad;
      what = "logical";
      break;
    case Type::chr:
      break;
  }
  if (got == ValueRead::bad) {
    fail(item_, "bad " + std::string(what) + " value " + shown(pos_) + " for " + b.key);
  } else if (got == ValueRead::range) {
    fail(item_, "integer " + shown(pos_) + " out of range for " + b.key);
  }
  pos_ = e;
  return got;
}

// A quoted string (doubled quotes stand for one; it may run over lines, the
// line ends not being part of it), or an unquoted one where the runtime
// takes it: after "r*" or starting with a digit, to the next separator.
ValueRead GroupReader::read_character(const Binding& b, bool repeated) {
  chars_.clear();
  const char q = t_[pos_];
  if (q == '\'' || q == '"') {
    for (++pos_;; ++pos_) {
      if (at_end()) {
        fail_text_end();
        return ValueRead::bad;
      }
      const char c = t_[pos_];
      if (c == q) {
        if (pos_ + 1 < t_.size() && t_[pos_ + 1] == q) {
          ++pos_;
        } else {
          break;
        }
      } else if (c == '\n' || c == '\r') {
        continue;
      }
      chars_ += c;
    }
    ++pos_;
    if (!at_end() && !ends_value(t_[pos_])) {
      fail(item_, "text after the closing quote of a value for " + b.key);
      return ValueRead::bad;
    }
    return ValueRead::value;
  }
  if (!repeated && !is_digit(q)) {
    fail(item_, "unquoted character value " + shown(pos_) + " for " + b.key);
    return ValueRead::bad;
  }
  const std::size_t start = pos_;
  while (!at_end() && !ends_unquoted(t_[pos_])) ++pos_;
  chars_.assign(t_.substr(start, pos_ - start));
  return ValueRead::value;
}

void GroupReader::store(const Binding& b, const Selection& sel, std::int64_t element) const {
  const auto i = static_cast<std::size_t>(element);
  switch (b.type) {
    case Type::i32:
      static_cast<std::int32_t*>(b.data)[i] = int_;
      break;
    case Type::r32:
      static_cast<float*>(b.data)[i] = real4_;
      break;
    case Type::r64:
      static_cast<double*>(b.data)[i] = real8_;
      break;
    case Type::l4:
      static_cast<logical4*>(b.data)[i] = logical4(logical_);
      break;
    case Type::chr:
      CharField{static_cast<char*>(b.data) + i * b.width + sel.chars_first, sel.chars_len}.assign(chars_);
      break;
  }
}

// A key ("NAME =" or "NAME(...) =") starts at p: then the values before it
// have ended, even where its name could be read as a value (T..., F..., INF).
bool GroupReader::key_follows(std::size_t p) const {
  while (p < t_.size() && is_name_char(t_[p])) ++p;
  if (p < t_.size() && t_[p] == '(') {
    while (p < t_.size() && t_[p] != ')' && t_[p] != '\n') ++p;
    if (p >= t_.size() || t_[p] != ')') return false;
    ++p;
  }
  p = skip_blanks(t_, p);
  return p < t_.size() && t_[p] == '=';
}

const Binding* GroupReader::find(std::string_view name) const {
  for (const Binding& b : g_.bindings())
    if (same_name(b.key, name)) return &b;
  return nullptr;
}

std::size_t GroupReader::token_end(std::size_t p) const {
  while (p < t_.size() && !ends_value(t_[p])) ++p;
  return p;
}

// The word at p, quoted and cut short, for messages.
std::string GroupReader::shown(std::size_t p) const {
  std::size_t e = p + 1;
  while (e < t_.size() && !ends_value(t_[e]) && e - p < 24) ++e;
  return "'" + std::string(t_.substr(p, e - p)) + "'";
}

// ---- Bindings ----

Binding scalar(std::string_view key, Type type, void* data, std::size_t width = 0) {
  return {std::string(key), type, data, width, 0, {1, 1}, {1, 1}};
}

template <class T>
Binding array1(std::string_view key, Type type, std::span<T> v, std::int64_t lb) {
  return {std::string(key), type, v.data(), 0, 1, {static_cast<std::int64_t>(v.size()), 1}, {lb, 1}};
}

template <class T>
Binding array2(std::string_view key, Type type, std::span<T> v, std::int64_t n1, std::int64_t n2,
               std::int64_t lb1, std::int64_t lb2) {
  return {std::string(key), type, v.data(), 0, 2, {n1, n2}, {lb1, lb2}};
}

}  // namespace

// ---- NamelistGroup ----

NamelistGroup::NamelistGroup(std::string name) : name_(std::move(name)) {
  if (!valid_name(name_)) throw std::invalid_argument("namelist group name '" + name_ + "'");
}

void NamelistGroup::check_extents(std::size_t size, std::int64_t n1, std::int64_t n2) {
  if (n1 < 0 || n2 < 0 || static_cast<std::size_t>(n1) * static_cast<std::size_t>(n2) != size)
    throw std::invalid_argument("namelist array of " + std::to_string(size) + " elements bound as " +
                                std::to_string(n1) + " x " + std::to_string(n2));
}

void NamelistGroup::add(Binding b) {
  if (!valid_name(b.key)) throw std::invalid_argument("namelist key '" + b.key + "'");
  b.key = upper(b.key);
  for (const Binding& k : keys_)
    if (k.key == b.key) throw std::invalid_argument("namelist key " + b.key + " bound twice in &" + name_);
  keys_.push_back(std::move(b));
}

void NamelistGroup::bind(std::string_view key, std::int32_t& v) { add(scalar(key, Type::i32, &v)); }
void NamelistGroup::bind(std::string_view key, float& v) { add(scalar(key, Type::r32, &v)); }
void NamelistGroup::bind(std::string_view key, double& v) { add(scalar(key, Type::r64, &v)); }
void NamelistGroup::bind(std::string_view key, logical4& v) { add(scalar(key, Type::l4, &v)); }
void NamelistGroup::bind(std::string_view key, CharField v) {
  add(scalar(key, Type::chr, v.data, v.width));
}

void NamelistGroup::bind(std::string_view key, std::span<std::int32_t> v, std::int64_t lb) {
  add(array1(key, Type::i32, v, lb));
}
void NamelistGroup::bind(std::string_view key, std::span<float> v, std::int64_t lb) {
  add(array1(key, Type::r32, v, lb));
}
void NamelistGroup::bind(std::string_view key, std::span<double> v, std::int64_t lb) {
  add(array1(key, Type::r64, v, lb));
}
void NamelistGroup::bind(std::string_view key, std::span<logical4> v, std::int64_t lb) {
  add(array1(key, Type::l4, v, lb));
}

void NamelistGroup::bind2(std::string_view key, std::span<std::int32_t> v, std::int64_t n1,
                          std::int64_t n2, std::int64_t lb1, std::int64_t lb2) {
  check_extents(v.size(), n1, n2);
  add(array2(key, Type::i32, v, n1, n2, lb1, lb2));
}
void NamelistGroup::bind2(std::string_view key, std::span<float> v, std::int64_t n1, std::int64_t n2,
                          std::int64_t lb1, std::int64_t lb2) {
  check_extents(v.size(), n1, n2);
  add(array2(key, Type::r32, v, n1, n2, lb1, lb2));
}
void NamelistGroup::bind2(std::string_view key, std::span<double> v, std::int64_t n1, std::int64_t n2,
                          std::int64_t lb1, std::int64_t lb2) {
  check_extents(v.size(), n1, n2);
  add(array2(key, Type::r64, v, n1, n2, lb1, lb2));
}
void NamelistGroup::bind2(std::string_view key, std::span<logical4> v, std::int64_t n1,
                          std::int64_t n2, std::int64_t lb1, std::int64_t lb2) {
  check_extents(v.size(), n1, n2);
  add(array2(key, Type::l4, v, n1, n2, lb1, lb2));
}

// ---- NamelistFile ----

NamelistFile::NamelistFile(std::string text) : text_(std::move(text)) {}

bool NamelistFile::load(const std::string& path, int& iostat) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  const auto failed = [&](const char* what) {
    iostat = errno != 0 ? errno : 5000;
    last_error_ = std::string(what) + " " + path + ": " + std::strerror(iostat);
    return false;
  };
  errno = 0;
  const std::unique_ptr<std::FILE, Closer> f(std::fopen(path.c_str(), "rb"));
  if (!f) return failed("cannot open");
  std::string text;
  char buf[16384];
  std::size_t got = 0;
  while ((got = std::fread(buf, 1, sizeof buf, f.get())) > 0) text.append(buf, got);
  if (std::ferror(f.get()) != 0) return failed("cannot read");
  text_ = std::move(text);
  rewind();
  last_error_.clear();
  iostat = 0;
  return true;
}

void NamelistFile::rewind() {
  pos_ = 0;
  line_pos_ = 0;
  line_no_ = 1;
}

std::size_t NamelistFile::line_of(std::size_t pos) {
  pos = std::min(pos, text_.size());
  if (pos < line_pos_) {
    line_pos_ = 0;
    line_no_ = 1;
  }
  line_no_ += static_cast<std::size_t>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(line_pos_),
                                                  text_.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
  line_pos_ = pos;
  return line_no_;
}

int NamelistFile::read(const NamelistGroup& group) {
  last_error_.clear();
  const std::string_view t = text_;
  std::size_t body = 0;
  if (!find_group(t, pos_, group.name(), body)) {
    pos_ = t.size();
    last_error_ = "no group &" + upper(group.name()) + " before the end of the text";
    return nml_status_end;
  }
  GroupReader reader(t, body, group);
  if (reader.read_body()) {
    pos_ = reader.pos();
    return 0;
  }
  const std::size_t line = line_of(reader.text_ended() ? body : reader.at());
  last_error_ = "&" + upper(group.name()) + (reader.text_ended() ? " from line " : " line ") +
                std::to_string(line) + ": " + reader.error();
  // Past the bad group's end, so that the next read goes on after it.
  pos_ = reader.text_ended() ? t.size() : skip_group(t, reader.at());
  return nml_status_bad;
}

}  // namespace runtime
