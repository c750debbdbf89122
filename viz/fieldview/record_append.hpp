// Records appended to the end of a record file, framed as the runtime's
// record files are (a 4-byte little-endian length before and after, and
// sub-records for a record over the longest sub-record). A record is given
// whole or in pieces: begin(length), put() until length bytes, end().
// Writes go through a buffer of our own; every write and the close are
// checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/records.hpp"

namespace viz {

class RecordAppender {
 public:
  // Tests lower the longest sub-record to show the split on small records.
  explicit RecordAppender(std::int64_t max_subrecord = runtime::max_subrecord_length);
  ~RecordAppender();
  RecordAppender(const RecordAppender&) = delete;
  RecordAppender& operator=(const RecordAppender&) = delete;

  // Opens the file for writing at its end (a missing file is created);
  // the record status.
  int open(const std::string& path);
  void begin(std::int64_t length);
  void put(const void* p, std::size_t n);
  void end();
  // A whole record of n bytes.
  void record_bytes(const void* p, std::size_t n) {
    if (n + 8 <= buf_.size() - used_) {  // the usual small record: one frame, straight into the buffer
      const auto len = static_cast<std::int32_t>(n);
      put_le(len);
      std::memcpy(buf_.data() + used_, p, n);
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
  // Flushes and closes; any write that failed since open() fails it.
  int close();
  const std::string& message() const { return msg_; }

 private:
  void put_le(std::int32_t m) {
    const auto u = static_cast<std::uint32_t>(m);
    for (int b = 0; b < 4; ++b) buf_[used_++] = static_cast<std::byte>(u >> (8 * b));
  }
  void start_sub();
  void marker(std::int32_t m);
  void raw(const void* p, std::size_t n);
  void write_out(const void* p, std::size_t n);
  void flush();
  void fail(const std::string& what, int err);
  std::FILE* f_ = nullptr;
  std::int64_t max_sub_;
  std::vector<std::byte> buf_;
  std::size_t used_ = 0;
  std::int64_t rest_ = 0;      // bytes of the record still to come
  std::int64_t sub_ = 0;       // length of the current sub-record
  std::int64_t sub_left_ = 0;  // its bytes still to come
  bool first_sub_ = true;
  bool failed_ = false;
  std::string path_, msg_;
};

}  // namespace viz
