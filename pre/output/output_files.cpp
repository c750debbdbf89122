#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>

#include "control/units.hpp"
#include "pre/output/output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

constexpr std::size_t buffer_bytes = 1 << 16;

[[noreturn]] void write_failed(const std::string& name, const std::string& what) {
  runtime::units::list(control::err_unit, " ### ERR : file ", name, " write error");
  runtime::units::list(control::err_unit, what);
  runtime::stop_plain(1);
}

void rename_over(const std::string& temp, const std::string& name) {
  if (std::rename(temp.c_str(), name.c_str()) == 0) return;
  const std::string why = std::strerror(errno);
  std::remove(temp.c_str());
  write_failed(name, "cannot rename " + temp + " to " + name + ": " + why);
}

}  // namespace

OutputFile::OutputFile(std::string name) : name_(std::move(name)), temp_(name_ + ".tmp") {
  errno = 0;
  f_ = std::fopen(temp_.c_str(), "wb");
  if (f_ == nullptr) write_failed(name_, "cannot open " + temp_ + ": " + std::strerror(errno));
  buf_.reserve(buffer_bytes);
}

OutputFile::~OutputFile() {
  if (f_ == nullptr) return;
  std::fclose(f_);
  std::remove(temp_.c_str());
}

void OutputFile::failed(const std::string& what) {
  if (f_ != nullptr) {
    std::fclose(f_);
    f_ = nullptr;
    std::remove(temp_.c_str());
  }
  write_failed(name_, what);
}

void OutputFile::flush() {
  errno = 0;
  if (!buf_.empty() && std::fwrite(buf_.data(), 1, buf_.size(), f_) != buf_.size())
    failed("cannot write " + temp_ + ": " + std::strerror(errno));
  buf_.clear();
}

void OutputFile::raw(const void* p, std::size_t n) {
  if (buf_.size() + n > buffer_bytes) flush();
  const char* c = static_cast<const char*>(p);
  if (n > buffer_bytes) {
    errno = 0;
    if (std::fwrite(c, 1, n, f_) != n) failed("cannot write " + temp_ + ": " + std::strerror(errno));
    return;
  }
  buf_.insert(buf_.end(), c, c + n);
}

void OutputFile::marker(std::int64_t v) {
  const auto m = static_cast<std::int32_t>(v);
  raw(&m, sizeof m);
}

// Head marker of the next sub-record: negative when more follow.
void OutputFile::open_sub() {
  sub_len_ = std::min<std::int64_t>(left_, runtime::max_subrecord_length);
  sub_left_ = sub_len_;
  left_ -= sub_len_;
  marker(left_ > 0 ? -sub_len_ : sub_len_);
}

void OutputFile::begin(std::int64_t bytes) {
  left_ = bytes;
  first_sub_ = true;
  open_sub();
  if (sub_len_ == 0) end();
}

void OutputFile::put(const void* p, std::size_t n) {
  const char* c = static_cast<const char*>(p);
  while (n > 0) {
    const auto m = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(n), sub_left_));
    raw(c, m);
    c += m;
    n -= m;
    sub_left_ -= static_cast<std::int64_t>(m);
    if (sub_left_ == 0) end();
  }
}

// Tail marker of the sub-record just filled: negative after the first.
void OutputFile::end() {
  if (sub_left_ != 0 || sub_len_ < 0) return;
  marker(first_sub_ ? sub_len_ : -sub_len_);
  first_sub_ = false;
  sub_len_ = -1;
  if (left_ > 0) open_sub();
}

void OutputFile::record(std::span<const std::byte> bytes) {
  begin(static_cast<std::int64_t>(bytes.size()));
  put(bytes.data(), bytes.size());
}

void OutputFile::commit() {
  flush();
  errno = 0;
  const bool ok = std::fflush(f_) == 0 && std::ferror(f_) == 0;
  const std::string why = std::strerror(errno);
  const bool closed = std::fclose(f_) == 0;
  f_ = nullptr;
  if (!ok || !closed) {
    std::remove(temp_.c_str());
    write_failed(name_, "cannot write " + temp_ + ": " + why);
  }
  rename_over(temp_, name_);
}

int write_text_file(const std::string& name, const std::string& text) {
  const std::string temp = name + ".tmp";
  errno = 0;
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return errno != 0 ? errno : 1;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const std::string why = written ? "" : std::strerror(errno);
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    std::remove(temp.c_str());
    write_failed(name, "cannot write " + temp + (written ? "" : ": " + why));
  }
  rename_over(temp, name);
  return 0;
}

}  // namespace pre
