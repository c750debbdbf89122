/*
 * Frames byte records with length markers on the way to a file and checks and strips those markers
 * on the way back. The writer gathers markers and data in its own buffer, which flush hands to an
 * unbuffered stdio stream; begin, put and end must follow one another in that order for each
 * record. The reader pulls bytes by file offset through fetch, first trying read_buffered and
 * falling back on read_at. While a record is read only cur_ moves, and read then copies it to
 * pos_, so the helpers decide where the next read starts.
 */
#include "records.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace runtime {
namespace {

// Offsets are kept as 64-bit integers and cast to off_t for pread; a narrower off_t would cut off
// the high bits in large files.
static_assert(sizeof(off_t) >= 8, "record files need 64-bit file offsets");

// Markers are little-endian whatever the host's order.
std::int32_t decode(const std::array<unsigned char, 4>& b) {
  // Each byte is widened before its shift, because a plain unsigned char would be promoted to int
  // and a top byte of 128 or more would reach the sign bit. Bytes 1, 2, 0, 0 give 1 + 2 * 256 =
  // 513.
  const std::uint32_t u =
      std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
  return static_cast<std::int32_t>(u);
}

// Widened before the negation, since the lowest 32-bit value has no positive counterpart in 32
// bits.
std::int64_t magnitude(std::int32_t m) { return m < 0 ? -std::int64_t{m} : std::int64_t{m}; }

// An err of 0 means the system gave no reason, so the message then gets no suffix.
std::string system_reason(int err) {
  return err != 0 ? std::string(": ") + std::strerror(err) : std::string();
}

}  // namespace

// ---- RecordBuilder / RecordParser ------------------------------------------

RecordBuilder& RecordBuilder::put(const void* p, std::size_t n) {
  if (n > 0) {
    const auto* b = static_cast<const std::byte*>(p);
    b_.insert(b_.end(), b, b + n);
  }
  return *this;
}


// ---- RecordWriter -----------------------------------------------------------

RecordWriter::RecordWriter(std::int32_t max_subrecord)
    : max_sub_(max_subrecord >= 1 && max_subrecord <= max_subrecord_length ? max_subrecord
                                                                          : max_subrecord_length) {}

// Closes without a report; the buffered records are still written.
RecordWriter::~RecordWriter() {
  if (f_ == nullptr) return;
  flush();
  std::fclose(f_);
}

// The first failure is the one reported.
void RecordWriter::fail(const std::string& what, int err) {
  // The flag holds until the next open, so message() and error() keep describing the first failure
  // whatever follows it.
  if (failed_) return;
  failed_ = true;
  err_ = err;
  msg_ = what + system_reason(err);
}

int RecordWriter::open(const std::string& path, Mode mode) {
  // A writer can be opened again: the old file is flushed and closed before the failure state and
  // the buffer count are reset.
  if (f_ != nullptr) close();
  path_ = path;
  msg_.clear();
  failed_ = false;
  err_ = 0;
  used_ = 0;
  if (buf_.empty()) buf_.resize(std::size_t{1} << 20);
  const bool append = mode == Mode::append;
  // Cleared so that a failure that sets no errno is not reported with a stale reason.
  errno = 0;
  f_ = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (f_ == nullptr) {
    fail("cannot open file " + path + (append ? " for appending" : " for writing"), errno);
    return record_status::os_error;
  }
  std::setvbuf(f_, nullptr, _IONBF, 0);  // the writer's own buffer is the only one
  return record_status::ok;
}

bool RecordWriter::usable() {
  if (f_ != nullptr) return true;
  fail("record file " + path_ + " is not open for writing", 0);
  return false;
}

// After a failure nothing more is written, so the file does not go on past a gap.
void RecordWriter::write_out(const void* p, std::size_t n) {
  errno = 0;
  if (!failed_ && std::fwrite(p, 1, n, f_) != n) fail("write error on file " + path_, errno);
}

// The count goes back to 0 even when the write fails. raw and marker rely on this: they flush to
// gain room and then store without asking whether the flush worked.
void RecordWriter::flush() {
  if (used_ > 0) write_out(buf_.data(), used_);
  used_ = 0;
}

// Pieces as large as the buffer go to the file directly.
void RecordWriter::raw(const void* p, std::size_t n) {
  const auto* b = static_cast<const std::byte*>(p);
  if (n >= buf_.size()) {
    // The buffered bytes come earlier in the file, so they must go out before the direct write.
    flush();
    write_out(b, n);
    return;
  }
  // A piece may straddle a flush. With 6 bytes free and n = 10, the first pass copies 6, and the
  // second flushes and copies the other 4.
  while (n > 0) {
    if (used_ == buf_.size()) flush();
    const std::size_t k = std::min(n, buf_.size() - used_);
    std::memcpy(buf_.data() + used_, b, k);
    used_ += k;
    b += k;
    n -= k;
  }
}

void RecordWriter::marker(std::int32_t m) {
  // put_le does not check for room, so all 4 bytes must be free before it is called.
  if (buf_.size() - used_ < 4) flush();
  put_le(m);
}

// A sub-record's leading marker is negative while more follow.
void RecordWriter::start_sub() {
  // rest_ still counts the sub-record being started, so comparing it with sub_ tells whether more
  // follow. With a maximum of 10, a record of 25 bytes is split into 10, 10 and 5: the leading
  // markers are -10, -10, 5 and the trailing ones 10, -10, -5.
  sub_ = std::min(rest_, max_sub_);
  sub_left_ = sub_;
  marker(static_cast<std::int32_t>(rest_ > sub_ ? -sub_ : sub_));
}

// A length of 0 is valid: start_sub writes a marker of 0 and end() writes the matching one, 8
// bytes in all.
void RecordWriter::begin(std::int64_t length) {
  if (!usable()) return;
  rest_ = length;
  first_sub_ = true;
  start_sub();
}

// A sub-record's trailing marker is negative unless it is the record's first.
void RecordWriter::put(const void* p, std::size_t n) {
  if (!usable()) return;
  const auto* b = static_cast<const std::byte*>(p);
  // Tested before the loop, so a piece that is too long is refused whole, not written in part.
  if (static_cast<std::int64_t>(n) > rest_) {
    fail("program error: a record of file " + path_ + " is longer than it was begun", 0);
    return;
  }
  while (n > 0) {
    // A full sub-record is closed only when more data arrives. A record that ends exactly at the
    // maximum therefore gets no empty sub-record after it; end() writes its trailing marker.
    if (sub_left_ == 0) {
      marker(static_cast<std::int32_t>(first_sub_ ? sub_ : -sub_));
      first_sub_ = false;
      start_sub();
    }
    const auto k = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(n), sub_left_));
    raw(b, k);
    b += k;
    n -= k;
    sub_left_ -= static_cast<std::int64_t>(k);
    rest_ -= static_cast<std::int64_t>(k);
  }
}

void RecordWriter::end() {
  if (!usable()) return;
  // The failure makes write_out refuse further output, so the marker stored next does not reach
  // the file.
  if (rest_ != 0) fail("program error: a record of file " + path_ + " is shorter than it was begun", 0);
  marker(static_cast<std::int32_t>(first_sub_ ? sub_ : -sub_));
}

int RecordWriter::close() {
  if (f_ != nullptr) {
    flush();
    errno = 0;
    const bool ok = std::fflush(f_) == 0 && std::ferror(f_) == 0;
    // Saved at once because fclose may change errno; the report prefers the flush's reason to the
    // close's.
    const int err = errno;
    const bool closed = std::fclose(f_) == 0;
    const int close_err = errno;
    // The stream is gone even if fclose failed, so it must not be used again. A second close()
    // skips this block and returns the same status.
    f_ = nullptr;
    if (!ok || !closed) fail("write error on file " + path_, ok ? close_err : err);
  }
  return failed_ ? record_status::os_error : record_status::ok;
}

// ---- RecordReader -----------------------------------------------------------

RecordReader::~RecordReader() { close(); }

// Returns the status it was given, so callers can set the message and leave in one statement.
// Unlike the writer's failure, this one does not block later calls.
int RecordReader::fail(int status, const std::string& what) {
  msg_ = what;
  return status;
}

// Leaves the file at the start of the damaged record.
int RecordReader::damaged(std::int64_t start, const std::string& what) {
  cur_ = start;
  return fail(record_status::damaged,
              "damaged record in file " + path_ + " at byte " + std::to_string(start) + ": " + what);
}

int RecordReader::read_error(int err) {
  return fail(record_status::os_error, "read error on file " + path_ + system_reason(err));
}

int RecordReader::open(const std::string& path) {
  close();
  path_ = path;
  msg_.clear();
  errno = 0;
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return fail(record_status::os_error, "cannot open file " + path + system_reason(errno));
  struct stat st {};
  std::string why;
  // Frames are checked against the file's size and read at chosen offsets, and a pipe or a
  // terminal offers neither.
  if (fstat(fd_, &st) != 0)
    why = system_reason(errno);
  else if (!S_ISREG(st.st_mode))
    why = ": not a regular file";
  if (!why.empty()) {
    close();
    return fail(record_status::os_error, "cannot read file " + path + " as a record file" + why);
  }
  // Taken once here; fits() judges frames against this size, even if the file grows later.
  size_ = static_cast<std::int64_t>(st.st_size);
  if (buf_.empty()) buf_.resize(std::size_t{1} << 20);
  return record_status::ok;
}

// Up to n bytes from byte `at` of the file, fewer only at its end: from the
// buffer, refilled from `at` when it does not hold them, or (n as large as
// the buffer) read into place.
int RecordReader::fetch(std::int64_t at, void* p, std::size_t n, std::size_t& got) {
  auto* out = static_cast<std::byte*>(p);
  got = 0;
  // A request may take several passes. With bytes 0 to 1048575 buffered, 4 bytes from 1048574 take
  // 2 from the buffer, refill it at 1048576 and take 2 more. pread may also return less than was
  // asked for, and the loop then goes on from there.
  while (got < n) {
    const std::int64_t here = at + static_cast<std::int64_t>(got);
    if (here >= buf_at_ && here < buf_at_ + static_cast<std::int64_t>(buf_len_)) {
      const auto off = static_cast<std::size_t>(here - buf_at_);
      const std::size_t k = std::min(n - got, buf_len_ - off);
      std::memcpy(out + got, buf_.data() + off, k);
      got += k;
      continue;
    }
    const bool direct = n - got >= buf_.size();
    std::byte* dst = direct ? out + got : buf_.data();
    const std::size_t cap = direct ? n - got : buf_.size();
    if (!direct) {
      // The buffer is relabelled and marked empty before the read, so that a failed read cannot
      // leave old bytes standing under a new offset.
      buf_at_ = here;
      buf_len_ = 0;
    }
    ssize_t r = 0;
    do {
      errno = 0;
      r = ::pread(fd_, dst, cap, static_cast<off_t>(here));
    } while (r < 0 && errno == EINTR);
    if (r < 0) return read_error(errno);
    if (r == 0) break;  // the end of the file
    if (direct)
      got += static_cast<std::size_t>(r);
    else
      buf_len_ = static_cast<std::size_t>(r);
  }
  return record_status::ok;
}

// Reads one marker at the cursor. A clean end before it is the end of the
// file only where a record may start (end_allowed).
int RecordReader::read_marker(std::int32_t& m, std::int64_t start, bool end_allowed) {
  std::array<unsigned char, 4> b{};
  std::size_t got = 0;
  if (const int st = fetch(cur_, b.data(), b.size(), got); st != record_status::ok) return st;
  cur_ += static_cast<std::int64_t>(got);
  if (got == b.size()) {
    m = decode(b);
    return record_status::ok;
  }
  // Nothing was read, so the cursor has not moved and another read reports the end again. One to
  // three bytes are a cut marker, which is damage even where a record may start.
  if (got == 0 && end_allowed) return fail(record_status::end_of_file, "end of file " + path_);
  return damaged(start, "the file ends inside a record marker");
}

int RecordReader::read_data(std::byte* p, std::size_t n) {
  std::size_t got = 0;
  if (const int st = fetch(cur_, p, n, got); st != record_status::ok) return st;
  cur_ += static_cast<std::int64_t>(got);
  if (got == n) return record_status::ok;
  // The callers check the length with fits() first, so a short count means the file has shrunk
  // since it was opened.
  return fail(record_status::damaged, "file " + path_ + " ended while a record was read");
}

// The next record starts where the last one ended, or where a failed read
// left the cursor (a damaged record's start).
int RecordReader::read(std::vector<std::byte>& rec) {
  if (fd_ < 0) return fail(record_status::os_error, "record file " + path_ + " is not open for reading");
  cur_ = pos_;
  // When this returns false it has changed neither cur_, rec nor the message, so read_at starts
  // afresh from the same place.
  if (read_buffered(rec, pos_)) {
    pos_ = cur_;
    return record_status::ok;
  }
  const int st = read_at(rec, pos_);
  pos_ = cur_;
  return st;
}

// The usual record: a sound single frame that the buffer holds whole. Any
// other is left to read_at, which reports what is wrong with it.
bool RecordReader::read_buffered(std::vector<std::byte>& rec, std::int64_t start) {
  const std::int64_t off = start - buf_at_;
  // Eight bytes, two markers, are the smallest frame. The offset is signed so that a start before
  // the buffer shows as negative.
  if (off < 0 || off + 8 > static_cast<std::int64_t>(buf_len_)) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(buf_.data()) + off;
  const std::int32_t lead = decode({b[0], b[1], b[2], b[3]});
  // A negative marker opens a split record, which is left to read_at. A record of 12 bytes at
  // offset 100 needs the buffer to reach 120, with its trailing marker at 116.
  if (lead < 0 || !fits(start, lead) || off + 8 + lead > static_cast<std::int64_t>(buf_len_)) return false;
  const unsigned char* t = b + 4 + lead;
  if (decode({t[0], t[1], t[2], t[3]}) != lead) return false;
  rec.resize(static_cast<std::size_t>(lead));
  if (lead > 0) std::memcpy(rec.data(), b + 4, static_cast<std::size_t>(lead));
  msg_.clear();
  cur_ = start + 8 + lead;
  return true;
}

int RecordReader::read_at(std::vector<std::byte>& rec, std::int64_t start) {
  std::int32_t lead = 0;
  if (const int st = read_marker(lead, start, true); st != record_status::ok) return st;

  // One frame, the usual case: read straight through.
  if (lead >= 0) {
    // Checked before the resize, so a damaged length cannot ask for a huge allocation. A length of
    // 100 at byte 50 of a 150-byte file needs 50 + 8 + 100 = 158 bytes and is refused.
    if (!fits(start, lead))
      return damaged(start, "a record of " + std::to_string(lead) + " bytes runs past the end of the file");
    rec.resize(static_cast<std::size_t>(lead));
    std::int32_t trail = 0;
    if (const int st = read_data(rec.data(), rec.size()); st != record_status::ok) return st;
    if (const int st = read_marker(trail, start, false); st != record_status::ok) return st;
    if (trail != lead)
      return damaged(start, "leading length " + std::to_string(lead) + " and trailing length " +
                                std::to_string(trail) + " disagree");
    msg_.clear();
    return record_status::ok;
  }

  // Sub-records: check every frame and add up the lengths first, so that the
  // record is allocated once, then read the data.
  std::int64_t total = 0;
  std::int64_t pos = start;
  std::int32_t m = lead;
  for (bool first = true;; first = false) {
    const std::int64_t len = magnitude(m);
    if (!fits(pos, len))
      return damaged(start, "a sub-record of " + std::to_string(len) + " bytes at byte " +
                                std::to_string(pos) + " runs past the end of the file");
    std::int32_t trail = 0;
    // Steps over the data to the trailing marker. Once that is read the cursor stands at pos + 8 +
    // len, where the next leading marker is expected.
    cur_ = pos + 4 + len;
    if (const int st = read_marker(trail, start, false); st != record_status::ok) return st;
    // Only the first trailing marker is positive, so a frame from the middle of a record cannot
    // pass for its start unless its length is 0.
    const std::int64_t expected = first ? len : -len;
    if (trail != expected)
      return damaged(start, "sub-record at byte " + std::to_string(pos) + ": leading length " +
                                std::to_string(m) + " and trailing length " + std::to_string(trail) +
                                " disagree");
    total += len;
    pos += 8 + len;
    if (m >= 0) break;
    if (pos + 4 > size_) return damaged(start, "the record's last sub-record is missing");
    if (const int st = read_marker(m, start, false); st != record_status::ok) return st;
  }

  rec.resize(static_cast<std::size_t>(total));
  // The second pass starts again at the first marker. It reads the trailing markers only to move
  // past them, as they were compared above.
  cur_ = start;
  std::size_t off = 0;
  do {
    std::int32_t trail = 0;
    if (const int st = read_marker(m, start, false); st != record_status::ok) return st;
    const auto len = static_cast<std::size_t>(magnitude(m));
    if (const int st = read_data(rec.data() + off, len); st != record_status::ok) return st;
    if (const int st = read_marker(trail, start, false); st != record_status::ok) return st;
    off += len;
  } while (m < 0);
  msg_.clear();
  return record_status::ok;
}

// The buffer stays valid, as its bytes are labelled by file offset; after a rewind of a small file
// the records can come straight from it.
void RecordReader::rewind() {
  pos_ = 0;
  msg_.clear();
}

void RecordReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  pos_ = 0;
  // Dropping the buffer's contents keeps one file's bytes from being served for the next. The
  // message is left alone, so it can still be read after closing.
  buf_at_ = 0;
  buf_len_ = 0;
}

}  // namespace runtime
