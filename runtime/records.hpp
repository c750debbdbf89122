// Unformatted sequential record files: every record is framed by its length
// in bytes as a 4-byte little-endian integer, before and after. Records over
// 2147483639 bytes are written as sub-records whose leading marker is
// negative while more follow, as the GNU Fortran runtime does.
//
// A sub-record's leading marker is negative while more sub-records of the
// record follow; its trailing marker is negative unless it is the record's
// first sub-record. A record of exactly the maximum length is one sub-record.
//
// Every open, read and write is checked; a failure sets the status (iostat
// form: 0 success, below 0 end of file, above 0 error) and a message that
// names the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fstr.hpp"
#include "logical.hpp"

namespace runtime {

// Statuses of the record files, the values the GNU Fortran runtime gives.
namespace record_status {
inline constexpr int ok = 0;
inline constexpr int end_of_file = -1;
inline constexpr int os_error = 5000;      // open, read, write or close refused by the system
inline constexpr int short_record = 5016;  // reading past the end of a record
inline constexpr int damaged = 5017;       // a frame that is not a valid record
}  // namespace record_status

// Longest sub-record the runtime writes.
inline constexpr std::int32_t max_subrecord_length = 2147483639;

// Builds the bytes of one record.
class RecordBuilder {
 public:
  RecordBuilder& operator<<(std::int32_t v) { return put(&v, sizeof v); }
  RecordBuilder& operator<<(std::int64_t v) { return put(&v, sizeof v); }
  RecordBuilder& operator<<(float v) { return put(&v, sizeof v); }
  RecordBuilder& operator<<(double v) { return put(&v, sizeof v); }
  RecordBuilder& operator<<(logical4 v) { return put(&v.v, sizeof v.v); }
  // Would be promoted to a 4-byte integer: pass a logical4, or a text.
  RecordBuilder& operator<<(bool) = delete;
  RecordBuilder& operator<<(char) = delete;
  RecordBuilder& operator<<(std::string_view s) { return put(s.data(), s.size()); }
  template <std::size_t N>
  RecordBuilder& operator<<(const fstr<N>& s) { return put(s.data(), N); }
  // Any span, of const or mutable elements (std::span<const T> alone would
  // not deduce from a std::span<T>).
  template <class T, std::size_t E>
  RecordBuilder& put_array(std::span<T, E> a) { return put(a.data(), a.size_bytes()); }
  const std::vector<std::byte>& bytes() const { return b_; }
  void clear() { b_.clear(); }

 private:
  RecordBuilder& put(const void* p, std::size_t n);
  std::vector<std::byte> b_;
};

// Takes values out of one record's bytes in order; reading past the end
// fails (status above 0), as the runtime's short-record error does.
class RecordParser {
 public:
  explicit RecordParser(std::span<const std::byte> rec) : rec_(rec) {}
  bool get(std::int32_t& v) { return take(&v, sizeof v); }
  bool get(std::int64_t& v) { return take(&v, sizeof v); }
  bool get(float& v) { return take(&v, sizeof v); }
  bool get(double& v) { return take(&v, sizeof v); }
  bool get(logical4& v) { return take(&v.v, sizeof v.v); }
  template <std::size_t N>
  bool get(fstr<N>& s) { return take(s.data(), N); }
  // A character field of any width (its whole width is read).
  bool get(CharField s) { return take(s.data, s.width); }
  template <class T, std::size_t E>
  bool get_array(std::span<T, E> a) { return take(a.data(), a.size_bytes()); }
  std::size_t remaining() const { return rec_.size() - pos_; }

 private:
  // Inline: the grid readers take their values one by one.
  bool take(void* p, std::size_t n) {
    if (n > remaining()) return false;
    if (n > 0) std::memcpy(p, rec_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  std::span<const std::byte> rec_;
  std::size_t pos_ = 0;
};

// Writes records through a buffer of its own (1 MiB); records and pieces
// as large as the buffer go to the file directly. A record is given whole
// (write, record_bytes, record) or in pieces: begin(length), put() until
// length bytes, end(). The first failure is kept: later records are not
// written, and close() reports it.
class RecordWriter {
 public:
  // replace creates or replaces the file; append writes after the last
  // record of an existing file (a missing file is created).
  enum class Mode { replace, append };

  // Records longer than max_subrecord are split into sub-records. Only tests
  // lower it (to show the split on small records); values outside
  // 1..max_subrecord_length are taken as max_subrecord_length.
  explicit RecordWriter(std::int32_t max_subrecord = max_subrecord_length);
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // Returns the status.
  int open(const std::string& path, Mode mode = Mode::replace);
  // One record; the status of the file so far (a failure of a record still
  // in the buffer shows at a later write or at the close).
  int write(std::span<const std::byte> rec) {
    record_bytes(rec.data(), rec.size());
    return failed_ ? record_status::os_error : record_status::ok;
  }
  int write(const RecordBuilder& rec) { return write(rec.bytes()); }
  // A whole record of n bytes.
  void record_bytes(const void* p, std::size_t n) {
    // The usual small record: one frame, straight into the buffer.
    if (f_ != nullptr && n + 8 <= buf_.size() - used_ && static_cast<std::int64_t>(n) <= max_sub_) {
      const auto len = static_cast<std::int32_t>(n);
      put_le(len);
      if (n > 0) std::memcpy(buf_.data() + used_, p, n);
      used_ += n;
      put_le(len);
      return;
    }
    begin(static_cast<std::int64_t>(n));
    put(p, n);
    end();
  }
  // A record of 4-byte integers.
  void record(std::initializer_list<std::int32_t> v) { record_bytes(v.begin(), v.size() * 4); }
  void begin(std::int64_t length);
  void put(const void* p, std::size_t n);
  void end();
  // Flushes and closes; a failed close is a failed write, and so is any
  // write that failed before it. A writer destroyed while open closes its
  // file without a report: call close() to learn whether the data is there.
  int close();
  const std::string& message() const { return msg_; }
  // Whether a failure has been seen, and the system's error number of the
  // first (0 when it had none).
  bool failed() const { return failed_; }
  int error() const { return err_; }
  const std::string& path() const { return path_; }

 private:
  void put_le(std::int32_t m) {
    const auto u = static_cast<std::uint32_t>(m);
    for (int b = 0; b < 4; ++b) buf_[used_++] = static_cast<std::byte>(u >> (8 * b));
  }
  bool usable();
  void start_sub();
  void marker(std::int32_t m);
  void raw(const void* p, std::size_t n);
  void write_out(const void* p, std::size_t n);
  void flush();
  void fail(const std::string& what, int err);
  std::FILE* f_ = nullptr;
  std::int64_t max_sub_;
  std::vector<std::byte> buf_;  // allocated by the first open
  std::size_t used_ = 0;
  std::int64_t rest_ = 0;      // bytes of the record still to come
  std::int64_t sub_ = 0;       // length of the current sub-record
  std::int64_t sub_left_ = 0;  // its bytes still to come
  bool first_sub_ = true;
  bool failed_ = false;
  int err_ = 0;
  std::string path_;
  std::string msg_;
};

// Reads records through a buffer of its own (1 MiB), so that a record
// costs no system call of its own; records as large as the buffer are read
// into place directly.
class RecordReader {
 public:
  RecordReader() = default;
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // Opens an existing regular file for reading only. Returns the status.
  int open(const std::string& path);
  // Reads the next record whole (sub-records joined). Status below 0 at the
  // end of the file, above 0 on a damaged frame (the file is then left at
  // the start of that record) or a read error.
  int read(std::vector<std::byte>& rec);
  void rewind();
  void close();
  const std::string& message() const { return msg_; }

 private:
  int fail(int status, const std::string& what);
  int damaged(std::int64_t start, const std::string& what);
  int read_error(int err);
  int fetch(std::int64_t at, void* p, std::size_t n, std::size_t& got);
  int read_marker(std::int32_t& m, std::int64_t start, bool end_allowed);
  int read_data(std::byte* p, std::size_t n);
  int read_at(std::vector<std::byte>& rec, std::int64_t start);
  bool read_buffered(std::vector<std::byte>& rec, std::int64_t start);
  bool fits(std::int64_t pos, std::int64_t len) const { return pos + 8 + len <= size_; }
  int fd_ = -1;
  std::int64_t size_ = 0;
  std::int64_t pos_ = 0;  // where the next record starts
  std::int64_t cur_ = 0;  // where the record being read has got to
  std::vector<std::byte> buf_;  // the file's bytes from buf_at_, buf_len_ of them
  std::int64_t buf_at_ = 0;
  std::size_t buf_len_ = 0;
  std::string path_;
  std::string msg_;
};

}  // namespace runtime
