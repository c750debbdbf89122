/*
 * Reads text files line by line and turns the lines into numbers, either as list input or from
 * fixed columns. TextFile hands out each line as a view into its own buffer, so a line has to be
 * used up before the next one is asked for. List reads of plain arrays first try the fast number
 * scan; when that takes too few values, a ListScanner splits the line from its start into values,
 * nulls and repeats, and read_items stores them in order. Faults end in grid_read_fail, while the
 * try and parse functions report them to their caller.
 */
#include "pre/grid/grid_text.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "pre/grid/grid_numbers.hpp"
#include "runtime/ascii.hpp"
#include "runtime/format_input.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

constexpr std::size_t initial_buffer = std::size_t{1} << 20;

using runtime::ascii::is_digit;
constexpr bool blank(char c) { return runtime::ascii::is_blank_or_tab(c); }

std::string ordinal_item(std::size_t i) { return "item " + std::to_string(i + 1) + " of list input"; }

}  // namespace

void grid_read_fail(const std::string& message) {
  runtime::units::write(runtime::units::stderr_unit, " ### ERR : " + message);
  runtime::stop_plain(1);
}

// ---------------------------------------------------------------- lines

TextFile::~TextFile() { close(); }

bool TextFile::open(const std::string& path) {
  close();
  path_ = path;
  // Binary mode keeps the bytes as stored, which is why next() strips the '\r' of a CRLF line end
  // itself.
  f_ = std::fopen(path.c_str(), "rb");
  if (f_ == nullptr) return false;
  buf_.assign(initial_buffer + line_slack, '\0');
  pos_ = end_ = 0;
  eof_ = false;
  line_no_ = 0;
  return true;
}

void TextFile::close() {
  if (f_ != nullptr) std::fclose(f_);
  f_ = nullptr;
}

void TextFile::rewind() {
  if (f_ == nullptr) return;
  std::rewind(f_);
  // The buffered bytes belong to the old file position, so they are dropped along with it.
  pos_ = end_ = 0;
  eof_ = false;
  line_no_ = 0;
}

std::string TextFile::where() const { return "file " + path_ + ", line " + std::to_string(line_no_); }

// Moves the unread bytes to the buffer's start (growing it when they fill
// it) and reads more; false when nothing more could be read.
bool TextFile::fill() {
  if (eof_ || f_ == nullptr) return false;
  if (pos_ > 0) {
    // This overwrites the bytes that earlier views point to, and the resize below may move the
    // whole buffer, so no line view outlives a call to fill().
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  // The last line_slack bytes are never filled: a line's start always has
  // that many readable bytes after it.
  const std::size_t room = buf_.size() - line_slack;
  // Reached when one unfinished line takes up all the room. The room doubles, from 1 MiB to 2 MiB
  // the first time, so a line of any length fits as long as memory lasts.
  if (end_ == room) buf_.resize(2 * room + line_slack);
  const std::size_t got = std::fread(buf_.data() + end_, 1, buf_.size() - line_slack - end_, f_);
  if (got == 0) {
    if (std::ferror(f_) != 0)
      grid_read_fail("read error on file " + path_ + (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
    eof_ = true;
    return false;
  }
  end_ += got;
  return true;
}

bool TextFile::next(std::string_view& line) {
  std::size_t scanned = pos_;
  for (;;) {
    const void* nl = std::memchr(buf_.data() + scanned, '\n', end_ - scanned);
    if (nl != nullptr) {
      const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(nl) - buf_.data());
      std::size_t len = at - pos_;
      if (len > 0 && buf_[at - 1] == '\r') --len;
      line = std::string_view(buf_.data() + pos_, len);
      pos_ = at + 1;
      ++line_no_;
      return true;
    }
    // fill() may shift the unread bytes to the buffer's start, so the searched part is kept as a
    // distance from pos_. Only the new bytes are then searched for a line end.
    const std::size_t seen = end_ - pos_;
    if (!fill()) break;
    scanned = pos_ + seen;
  }
  // A file that ends in a line end gives no extra empty line.
  if (pos_ == end_) return false;
  // A last line without a line end.
  std::size_t len = end_ - pos_;
  if (buf_[pos_ + len - 1] == '\r') --len;
  line = std::string_view(buf_.data() + pos_, len);
  pos_ = end_;
  ++line_no_;
  return true;
}

std::string_view TextFile::need(std::string_view what) {
  std::string_view line;
  if (!next(line))
    grid_read_fail("end of file on file " + path_ + " after line " + std::to_string(line_no_) + " while reading " +
                   std::string(what));
  return line;
}

// ---------------------------------------------------------------- list input

ListScanner::Result ListScanner::next(std::string_view& token) {
  // A pending repeat is served before the line is looked at again. With 3*1.5 the first call
  // returns 1.5 and leaves 2 here for the next two calls; 2* gives two nulls in the same way.
  if (repeat_left_ > 0) {
    --repeat_left_;
    token = repeat_token_;
    return repeat_null_ ? null_value : value;
  }
  for (;;) {
    while (pos_ < s_.size() && blank(s_[pos_])) ++pos_;
    if (pos_ >= s_.size()) return end;
    const char c = s_[pos_];
    // The position stays on the slash, so a further call would return slash again.
    if (c == '/') return slash;
    if (c == ',') {
      ++pos_;
      // A comma right after a value only closes it; any other comma stands for a null. In 1,,2 the
      // first comma clears had_value_, the second returns a null, and 2 follows as a value.
      if (had_value_) {
        had_value_ = false;
        continue;
      }
      token = {};
      return null_value;
    }
    const std::size_t start = pos_;
    while (pos_ < s_.size() && !blank(s_[pos_]) && s_[pos_] != ',' && s_[pos_] != '/') ++pos_;
    token = s_.substr(start, pos_ - start);
    had_value_ = true;
    const std::size_t star = token.find('*');
    // Without a count in front of the star the token goes out whole, and the number parser then
    // rejects it.
    if (star == std::string_view::npos || star == 0) return value;
    std::int64_t r = 0;
    const auto [p, ec] = std::from_chars(token.data(), token.data() + star, r);
    if (ec != std::errc() || p != token.data() + star || r < 1) return value;  // not a repeat: a bad value
    repeat_token_ = token.substr(star + 1);
    repeat_null_ = repeat_token_.empty();
    repeat_left_ = r - 1;
    token = repeat_token_;
    return repeat_null_ ? null_value : value;
  }
}

namespace {

bool parse_int(std::string_view t, std::int32_t& out) {
  // from_chars takes a minus sign but no plus sign, so the plus is removed first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  std::int64_t v = 0;
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || p != t.data() + t.size()) return false;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

// Compares without regard to case; b must be given in lower case, because only a is folded.
bool iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != b[i]) return false;
  return true;
}

// A real in the runtime's forms: [sign] digits [. digits] [exponent], the
// exponent a letter E, D or Q and a signed number, or a signed number
// alone; or Inf, Infinity, NaN. Converted once, to the nearest float. The
// word is rewritten in the form the conversion reads, whatever its length.
bool parse_real(std::string_view t, float& out) {
  std::string_view body = t;
  bool neg = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    neg = body.front() == '-';
    body.remove_prefix(1);
  }
  if (iequal(body, "inf") || iequal(body, "infinity")) {
    out = neg ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  if (body.size() >= 3 && iequal(body.substr(0, 3), "nan") && (body.size() == 3 || body[3] == '(')) {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  // The sign, the body and the exponent letter put in, and a terminator.
  std::string buf(body.size() + 3, '\0');
  std::size_t n = 0;
  if (neg) buf[n++] = '-';
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < body.size() && is_digit(body[i])) buf[n++] = body[i++], ++digits;
  if (i < body.size() && body[i] == '.') {
    buf[n++] = body[i++];
    while (i < body.size() && is_digit(body[i])) buf[n++] = body[i++], ++digits;
  }
  // Digits on both sides of the point are counted together, so 5. and .5 pass while a lone point
  // does not.
  if (digits == 0) return false;
  if (i < body.size()) {
    // The conversion knows only the letter e, so 1.5D+3 is rewritten as 1.5e+3, and 1.5-3, which
    // has no letter, as 1.5e-3.
    const char e = static_cast<char>(body[i] | 0x20);
    if (e == 'e' || e == 'd' || e == 'q') ++i;
    else if (body[i] != '+' && body[i] != '-') return false;
    buf[n++] = 'e';
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) buf[n++] = body[i++];
    std::size_t edigits = 0;
    while (i < body.size() && is_digit(body[i])) buf[n++] = body[i++], ++edigits;
    if (edigits == 0 || i != body.size()) return false;
  }
  float v = 0.0f;
  const char* const first = buf.data();
  const auto [p, ec] = std::from_chars(first, first + n, v);
  // from_chars leaves v untouched when the value is out of range, so 1e50 would come out as 0
  // without this second conversion.
  if (ec == std::errc::result_out_of_range) {
    buf[n] = '\0';
    v = std::strtof(first, nullptr);  // an infinity or zero, as the runtime gives
  } else if (ec != std::errc() || p != first + n) {
    return false;
  }
  out = v;
  return true;
}

// Fills the items in order from the scanner. A null leaves its item as it was, and a slash leaves
// that item and all later ones as they were. When the line runs out, next_line(k) has to feed the
// scanner another line or stop the run.
template <class Items, class Next>
void read_items(const Items& items, ListScanner& sc, Next&& next_line, const TextFile& in) {
  std::size_t k = 0;
  for (const ListItem& it : items) {
    std::string_view tok;
    for (;;) {
      const ListScanner::Result r = sc.next(tok);
      if (r == ListScanner::slash) return;
      if (r == ListScanner::end) {
        // The same item is tried again after the new line, so blank lines in between are skipped.
        next_line(k);
        continue;
      }
      if (r == ListScanner::value && !parse_list_value(tok, it))
        grid_read_fail(std::string(it.kind == ListItem::i32 ? "bad integer" : "bad real") + " '" + std::string(tok) +
                       "' for " + ordinal_item(k) + ", " + in.where());
      break;
    }
    ++k;
  }
}

}  // namespace

int plain_ints(const TextFile& in, std::string_view line, std::int32_t* out, int max) {
  // The in-place form loads bytes beyond the line's end, so it is used just for lines that the
  // file object says it holds; a view from elsewhere takes the plain form.
  return in.holds(line) ? plain_ints_in_place(line, out, max) : plain_ints(line, out, max);
}

void list_read_line(const TextFile& in, std::string_view line, std::int32_t* out, int n) {
  // If the fast scan takes fewer than n values, the full read starts again at the first one and
  // stores over what was already taken.
  if (plain_ints(in, line, out, n) == n) return;
  std::vector<ListItem> items;
  for (int i = 0; i < n; ++i) items.push_back(item(out[i]));
  ListScanner sc(line);
  read_items(
      items, sc,
      [&](std::size_t j) { grid_read_fail("end of record while reading " + ordinal_item(j) + ", " + in.where()); },
      in);
}

void list_read(TextFile& in, float* out, int n) {
  const std::string_view line = in.need("item 1 of list input");
  if (plain_reals(line, out, n) == n) return;
  std::vector<ListItem> items;
  for (int i = 0; i < n; ++i) items.push_back(item(out[i]));
  ListScanner sc(line);
  // Here the values may continue on later lines, whereas list_read_line stops the run at the
  // line's end. need() may overwrite the old line in the buffer, but the scanner reports its end
  // only after the line and its repeats are used up.
  read_items(items, sc, [&](std::size_t j) { sc.feed(in.need(ordinal_item(j))); }, in);
}

bool parse_list_value(std::string_view token, const ListItem& it) {
  // The kind decides the type written through p, so the two must agree; anything other than i32 is
  // stored as a float.
  if (it.kind == ListItem::i32) return parse_int(token, *static_cast<std::int32_t*>(it.p));
  return parse_real(token, *static_cast<float*>(it.p));
}

void list_read(TextFile& in, std::initializer_list<ListItem> items) {
  ListScanner sc(in.need("item 1 of list input"));
  read_items(items, sc, [&](std::size_t k) { sc.feed(in.need(ordinal_item(k))); }, in);
}

void list_read_line(const TextFile& in, std::string_view line, std::initializer_list<ListItem> items) {
  ListScanner sc(line);
  read_items(
      items, sc,
      [&](std::size_t k) { grid_read_fail("end of record while reading " + ordinal_item(k) + ", " + in.where()); },
      in);
}

// ---------------------------------------------------------------- fixed columns

std::string column_field(std::string_view line, int from, int to) {
  // Columns count from 1 and both ends belong to the field. Whatever lies beyond the line stays
  // blank: columns 3 to 5 of ABC give C and two blanks.
  std::string f(static_cast<std::size_t>(to - from + 1), ' ');
  const auto first = static_cast<std::size_t>(from - 1);
  if (first < line.size()) {
    const std::size_t n = std::min(f.size(), line.size() - first);
    f.replace(0, n, line.substr(first, n));
  }
  return f;
}

std::optional<std::int32_t> try_field_I(std::string_view line, int from, int to) {
  const std::optional<std::int64_t> v = runtime::fmt::read_I(column_field(line, from, to));
  // An unreadable field and a value beyond 32 bits give the same empty result; field_I turns it
  // into a message with the columns and the line.
  if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

std::int32_t field_I(const TextFile& in, std::string_view line, int from, int to) {
  const std::optional<std::int32_t> v = try_field_I(line, from, to);
  if (!v)
    grid_read_fail("bad integer '" + column_field(line, from, to) + "' in columns " + std::to_string(from) + "-" +
                   std::to_string(to) + ", " + in.where());
  return *v;
}

float field_F(const TextFile& in, std::string_view line, int from, int to, int d) {
  const std::optional<double> v = runtime::fmt::read_F(column_field(line, from, to), d);
  if (!v)
    grid_read_fail("bad real '" + column_field(line, from, to) + "' in columns " + std::to_string(from) + "-" +
                   std::to_string(to) + ", " + in.where());
  return static_cast<float>(*v);
}

// The in-place scan relies on the slack that fill() keeps free behind the data; a smaller
// line_slack would let it read past the buffer.
static_assert(TextFile::line_slack >= plain_readable);

}  // namespace pre
