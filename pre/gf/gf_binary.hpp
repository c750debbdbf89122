// Byte streams of the binary form: no record framing, every value on its
// own, in the writer's byte order or reversed. Internal.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gf_records.hpp"

namespace gf::detail {

class ByteStream {
 public:
  ByteStream() = default;
  ~ByteStream() { discard(); }
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;

  // An existing regular file, read only.
  bool open_read(const std::string& path);
  // A new file, created or replaced.
  bool open_write(const std::string& path);
  bool is_open() const { return f_ != nullptr; }
  const std::string& path() const { return path_; }
  // Closes; false when written data could not be completed.
  bool close();
  // Closes without a report.
  void discard();

  std::int64_t remaining() const { return size_ - pos_; }
  // Reads n bytes; false (nothing consumed) when fewer remain.
  bool read(void* p, std::size_t n);
  // Reads n bytes or ends the program naming what was being read.
  void need(void* p, std::size_t n, const std::string& what);
  // Passes over n bytes or ends the program naming what was being read.
  void skip(std::int64_t n, const std::string& what);
  // Writes n bytes or ends the program.
  void write(const void* p, std::size_t n);

  // Values in the file's byte order: reversed when `reverse` is set.
  template <class T>
  T value(bool reverse, const std::string& what) {
    T v{};
    need(&v, sizeof v, what);
    if (reverse) gf_swap_bytes(&v, sizeof v);
    return v;
  }
  template <class T>
  void put(T v, bool reverse) {
    if (reverse) gf_swap_bytes(&v, sizeof v);
    write(&v, sizeof v);
  }

 private:
  std::FILE* f_ = nullptr;
  bool writing_ = false;
  std::string path_;
  std::int64_t size_ = 0;
  std::int64_t pos_ = 0;
};

}  // namespace gf::detail
