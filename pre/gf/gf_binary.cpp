/*
 * Moves raw bytes through one C stdio handle, taking the file's size at open and keeping a read
 * position, so that a request is checked against the bytes left before the file is touched. Either
 * open first drops whatever was open. At the end of the data read answers false, while need and
 * skip hand a message to io_fail; a value is built on need and put on write.
 */
#include "gf_binary.hpp"

#include <sys/stat.h>

#include "gf_unit.hpp"

namespace gf::detail {

bool ByteStream::open_read(const std::string& path) {
  discard();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  f_ = std::fopen(path.c_str(), "rb");
  if (f_ == nullptr) return false;
  writing_ = false;
  path_ = path;
  size_ = static_cast<std::int64_t>(st.st_size);
  pos_ = 0;
  return true;
}

bool ByteStream::open_write(const std::string& path) {
  discard();
  f_ = std::fopen(path.c_str(), "wb");
  if (f_ == nullptr) return false;
  writing_ = true;
  path_ = path;
  size_ = pos_ = 0;
  return true;
}

bool ByteStream::close() {
  if (f_ == nullptr) return true;
  // A full disk may show up no sooner than this flush. The fclose below stands left of the && so
  // that it runs even when ok is already false, and the handle is released either way.
  bool ok = !writing_ || (std::fflush(f_) == 0 && std::ferror(f_) == 0);
  ok = std::fclose(f_) == 0 && ok;
  f_ = nullptr;
  return ok;
}

void ByteStream::discard() {
  if (f_ != nullptr) std::fclose(f_);
  f_ = nullptr;
}

bool ByteStream::read(void* p, std::size_t n) {
  // With 10 bytes remaining a read of 12 returns false and pos_ stays, so a shorter read can still
  // follow.
  if (f_ == nullptr || static_cast<std::int64_t>(n) > remaining()) return false;
  if (std::fread(p, 1, n, f_) != n) io_fail("read error on file " + path_);
  pos_ += static_cast<std::int64_t>(n);
  return true;
}

void ByteStream::need(void* p, std::size_t n, const std::string& what) {
  if (!read(p, n)) io_fail("end of file " + path_ + " while reading " + what);
}

void ByteStream::skip(std::int64_t n, const std::string& what) {
  if (n < 0 || n > remaining()) io_fail("end of file " + path_ + " while reading " + what);
  if (fseeko(f_, static_cast<off_t>(pos_ + n), SEEK_SET) != 0) io_fail("seek error on file " + path_);
  pos_ += n;
}

void ByteStream::write(const void* p, std::size_t n) {
  if (n > 0 && std::fwrite(p, 1, n, f_) != n) io_fail("write error on file " + path_);
}

}  // namespace gf::detail
