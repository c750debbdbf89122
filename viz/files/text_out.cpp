/*
 * Gathers lines in a memory buffer and passes them to the C stream in large blocks. Opening resets
 * the state, an added line that would not fit triggers a flush first, and close drains what is
 * left before giving the verdict. After a failed write later text is discarded, so callers can
 * write on and check once at close.
 */
#include "viz/files/text_out.hpp"

#include <cerrno>
#include <cstring>

namespace viz {
namespace {

constexpr std::size_t buffer_bytes = std::size_t{1} << 20;

std::string reason(int err) { return err != 0 ? std::string(": ") + std::strerror(err) : std::string(); }

}  // namespace

// Text still in buf_ is not written here; close must run first to drain it.
TextOut::~TextOut() {
  if (f_ != nullptr) std::fclose(f_);
}

bool TextOut::open(const std::string& path, const char* mode) {
  path_ = path;
  msg_.clear();
  buf_.clear();
  buf_.reserve(buffer_bytes);
  failed_ = false;
  errno = 0;
  f_ = std::fopen(path.c_str(), mode);
  if (f_ == nullptr) msg_ = "cannot open file " + path + reason(errno);
  return f_ != nullptr;
}

void TextOut::flush() {
  if (buf_.empty()) return;
  errno = 0;
  if (!failed_ && (f_ == nullptr || std::fwrite(buf_.data(), 1, buf_.size(), f_) != buf_.size())) {
    failed_ = true;
    msg_ = "write error on file " + path_ + reason(errno);
  }
  buf_.clear();
}

void TextOut::line(std::string_view s) {
  if (buf_.size() + s.size() + 1 > buffer_bytes) flush();
  buf_.append(s);
  buf_ += '\n';
}

bool TextOut::close() {
  flush();
  if (f_ != nullptr) {
    errno = 0;
    const bool ok = std::fflush(f_) == 0 && std::ferror(f_) == 0;
    // Saved because fclose may change errno.
    const int err = errno;
    const bool closed = std::fclose(f_) == 0;
    f_ = nullptr;
    if ((!ok || !closed) && !failed_) {
      failed_ = true;
      msg_ = "write error on file " + path_ + reason(ok ? errno : err);
    }
  }
  return !failed_;
}

}  // namespace viz
