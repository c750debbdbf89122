/*
 * Serves a text file line by line from a buffer that grows to fit the longest line, and reads
 * fixed columns out of those lines. The next call returns views into the buffer and calls fill
 * when no line end is left in it; need and fail turn the end of the file or a bad value into a
 * stop that names the line. The column readers cut a padded field first and then parse it.
 */
#include "viz/files/text_in.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "runtime/format_input.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace viz {
namespace {

using runtime::units::console;

constexpr std::size_t chunk = std::size_t{1} << 20;

}  // namespace

TextIn::~TextIn() { close(); }

bool TextIn::open(const std::string& path) {
  close();
  path_ = path;
  std::error_code ec;
  // Tested first because fopen can succeed on a directory when reading.
  if (std::filesystem::is_directory(path, ec)) return false;
  f_ = std::fopen(path.c_str(), "rb");
  if (f_ == nullptr) return false;
  const std::uintmax_t n = std::filesystem::file_size(path, ec);
  bytes_ = ec ? 0 : static_cast<std::int64_t>(n);
  // The buffer must not be empty, since fill grows it by doubling its size.
  buf_.assign(chunk, '\0');
  rewind();
  return true;
}

void TextIn::close() {
  if (f_ != nullptr) std::fclose(f_);
  f_ = nullptr;
}

void TextIn::rewind() {
  if (f_ != nullptr) std::rewind(f_);
  pos_ = end_ = 0;
  eof_ = false;
  line_no_ = 0;
}

// Moves the unread bytes to the buffer's start, growing the buffer when
// they fill it, and reads more; false when nothing more came.
bool TextIn::fill() {
  if (eof_ || f_ == nullptr) return false;
  if (pos_ > 0) {
    // This move, or the resize below, invalidates the line handed out before, hence a view lasts
    // only until the next call.
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  // Reached with a full buffer only when a single unfinished line takes all of it.
  if (end_ == buf_.size()) buf_.resize(2 * buf_.size());
  errno = 0;
  const std::size_t got = std::fread(buf_.data() + end_, 1, buf_.size() - end_, f_);
  if (got == 0) {
    // A read error ends the run here, so a false return means the plain end of the file.
    if (std::ferror(f_) != 0) fail(std::string("read error") + (errno != 0 ? ": " + std::string(std::strerror(errno)) : ""));
    eof_ = true;
    return false;
  }
  end_ += got;
  return true;
}

bool TextIn::next(std::string_view& line) {
  std::size_t scanned = pos_;
  for (;;) {
    const void* nl = std::memchr(buf_.data() + scanned, '\n', end_ - scanned);
    if (nl != nullptr) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(nl) - buf_.data());
      line = std::string_view(buf_.data() + pos_, at - pos_);
      pos_ = at + 1;
      break;
    }
    const std::size_t seen = end_ - pos_;
    if (!fill()) {
      // A file whose last line has its line end gives no extra empty line.
      if (pos_ == end_) return false;
      line = std::string_view(buf_.data() + pos_, end_ - pos_);  // a last line without its line end
      pos_ = end_;
      break;
    }
    // Bytes already searched are not searched again. Since fill may shift the data, the place is
    // recomputed from pos_: with pos_ 900 and end_ 1000, seen is 100, and after the shift to 0 the
    // search resumes at 100.
    scanned = pos_ + seen;
  }
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++line_no_;
  return true;
}

std::string_view TextIn::need() {
  std::string_view line;
  if (next(line)) return line;
  runtime::units::list(console, "### ERR : end of file after line " + std::to_string(line_no_) + " of " + path_);
  runtime::stop_plain(1);
}

void TextIn::fail(std::string_view what) const {
  runtime::units::list(console, "### ERR : " + std::string(what) + ", line " + std::to_string(line_no_) + " of " +
                                    path_);
  runtime::stop_plain(1);
}

std::string columns(std::string_view line, int from, int to) {
  // Needs from >= 1 and to >= from. Columns 3 to 6 of "abcd" give "cd" and two blanks; a line
  // ending before column 3 gives four blanks.
  std::string f(static_cast<std::size_t>(to - from + 1), ' ');
  const auto start = static_cast<std::size_t>(from - 1);
  if (start < line.size()) line.substr(start, f.size()).copy(f.data(), f.size());
  return f;
}

namespace {

std::string field_name(int from, int to) { return "columns " + std::to_string(from) + "-" + std::to_string(to); }

}  // namespace

std::int64_t column_I(const TextIn& in, std::string_view line, int from, int to) {
  const std::optional<std::int64_t> v = runtime::fmt::read_I(columns(line, from, to));
  if (!v) in.fail("cannot read " + field_name(from, to) + " as an integer");
  // Reached only with a value, as fail does not return.
  return *v;
}

float column_F(const TextIn& in, std::string_view line, int from, int to, int d) {
  // With d = 2, a field of 1234 without a point reads as 12.34; it is parsed as a double and then
  // narrowed to float.
  const std::optional<double> v = runtime::fmt::read_F(columns(line, from, to), d);
  if (!v) in.fail("cannot read " + field_name(from, to) + " as a real number");
  return static_cast<float>(*v);
}

void text_data_error(const TextIn& in, std::string_view item, std::int64_t value, std::string_view bound) {
  data_error(std::string(item) + " = " + std::to_string(value) + " in line " + std::to_string(in.line_no()) + " of " +
             in.name() + ", it must be " + std::string(bound));
}

}  // namespace viz
