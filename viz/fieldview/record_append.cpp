/*
 * Appends records to the end of a file, framing them with 4-byte length markers and splitting a
 * record that exceeds the sub-record limit. A caller opens the file, then for each record calls
 * begin with its full byte count, put for the bytes in one or more pieces, and end; close comes
 * last. Markers and small pieces gather in one buffer that flush hands to the file. The first
 * failure is kept and stops further writing, so the status of close covers the whole run.
 */
#include "viz/fieldview/record_append.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace viz {

// A limit outside the runtime's range falls back to its maximum; with a limit of 0, put would
// start empty sub-records without end.
RecordAppender::RecordAppender(std::int64_t max_subrecord)
    : max_sub_(max_subrecord >= 1 && max_subrecord <= runtime::max_subrecord_length ? max_subrecord
                                                                                   : runtime::max_subrecord_length),
      buf_(std::size_t{1} << 20) {}

RecordAppender::~RecordAppender() {
  if (f_ != nullptr) std::fclose(f_);
}

void RecordAppender::fail(const std::string& what, int err) {
  // The first message stays, since later failures usually follow from it.
  if (failed_) return;
  failed_ = true;
  msg_ = what + (err != 0 ? std::string(": ") + std::strerror(err) : std::string());
}

int RecordAppender::open(const std::string& path) {
  path_ = path;
  msg_.clear();
  failed_ = false;
  used_ = 0;
  errno = 0;
  f_ = std::fopen(path.c_str(), "ab");
  if (f_ == nullptr) {
    fail("cannot open file " + path + " for appending", errno);
    return runtime::record_status::os_error;
  }
  return runtime::record_status::ok;
}

void RecordAppender::write_out(const void* p, std::size_t n) {
  errno = 0;
  if (f_ == nullptr)
    fail("record file " + path_ + " is not open for appending", 0);
  else if (!failed_ && std::fwrite(p, 1, n, f_) != n)
    fail("write error on file " + path_, errno);
}

void RecordAppender::flush() {
  if (used_ > 0) write_out(buf_.data(), used_);
  used_ = 0;
}

// Pieces as large as the buffer go to the file directly.
void RecordAppender::raw(const void* p, std::size_t n) {
  const auto* b = static_cast<const std::byte*>(p);
  if (n >= buf_.size()) {
    // Bytes already buffered come earlier in the file, so they must go out before a large piece
    // bypasses the buffer.
    flush();
    write_out(b, n);
    return;
  }
  while (n > 0) {
    if (used_ == buf_.size()) flush();
    const std::size_t k = std::min(n, buf_.size() - used_);
    std::memcpy(buf_.data() + used_, b, k);
    used_ += k;
    b += k;
    n -= k;
  }
}

// Markers are little-endian whatever the host's order.
void RecordAppender::marker(std::int32_t m) {
  if (buf_.size() - used_ < 4) flush();
  put_le(m);
}

// A sub-record's leading marker is negative while more follow; its
// trailing marker is negative unless it is the record's first.
void RecordAppender::start_sub() {
  // With a limit of 10, a record of 25 bytes splits into 10, 10 and 5: its leading markers are
  // -10, -10, 5 and its trailing ones 10, -10, -5.
  sub_ = std::min(rest_, max_sub_);
  sub_left_ = sub_;
  marker(static_cast<std::int32_t>(rest_ > sub_ ? -sub_ : sub_));
}

void RecordAppender::begin(std::int64_t length) {
  rest_ = length;
  first_sub_ = true;
  start_sub();
}

void RecordAppender::put(const void* p, std::size_t n) {
  const auto* b = static_cast<const std::byte*>(p);
  if (static_cast<std::int64_t>(n) > rest_) {
    fail("program error: a record of file " + path_ + " is longer than it was begun", 0);
    return;
  }
  while (n > 0) {
    // The next sub-record starts only when more bytes arrive, so a record that exactly fills one
    // is not followed by an empty one.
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

void RecordAppender::end() {
  if (rest_ != 0) fail("program error: a record of file " + path_ + " is shorter than it was begun", 0);
  marker(static_cast<std::int32_t>(first_sub_ ? sub_ : -sub_));
}

int RecordAppender::close() {
  if (f_ != nullptr) {
    flush();
    errno = 0;
    const bool ok = std::fflush(f_) == 0 && std::ferror(f_) == 0;
    // Saved here because fclose may change errno.
    const int err = errno;
    const bool closed = std::fclose(f_) == 0;
    f_ = nullptr;
    if (!ok || !closed) fail("write error on file " + path_, ok ? errno : err);
  }
  return failed_ ? runtime::record_status::os_error : runtime::record_status::ok;
}

}  // namespace viz
