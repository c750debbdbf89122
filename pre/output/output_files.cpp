/*
 * Text is built under a temporary name, the target plus ".tmp", and renamed over the target only
 * once it is written and closed, so a failed write leaves an earlier file of that name as it was.
 * OutputFile does this for text written in steps and needs commit() at the end; write_text_file
 * does it in one call. Failures remove the temporary and stop the run through write_failed, except
 * that write_text_file hands an open failure back to its caller.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "control/units.hpp"
#include "pre/output/output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

[[noreturn]] void write_failed(const std::string& name, const std::string& what) {
  runtime::units::list(control::err_unit, " ### ERR : file ", name, " write error");
  runtime::units::list(control::err_unit, what);
  runtime::stop_plain(1);
}

void rename_over(const std::string& temp, const std::string& name) {
  if (std::rename(temp.c_str(), name.c_str()) == 0) return;
  // Taken before the remove below, which may overwrite errno.
  const std::string why = std::strerror(errno);
  std::remove(temp.c_str());
  write_failed(name, "cannot rename " + temp + " to " + name + ": " + why);
}

}  // namespace

OutputFile::OutputFile(std::string name) : name_(std::move(name)), temp_(name_ + ".tmp") {
  open_ = w_.open(temp_) == 0;
  if (!open_) write_failed(name_, "cannot open " + temp_ + ": " + std::strerror(w_.error()));
}

OutputFile::~OutputFile() {
  // After commit() or failed() the flag is false, so only an uncommitted file is discarded here.
  if (!open_) return;
  w_.close();
  std::remove(temp_.c_str());
}

void OutputFile::failed() {
  const int err = w_.error();
  const std::string what = err != 0 ? "cannot write " + temp_ + ": " + std::strerror(err) : w_.message();
  w_.close();
  open_ = false;
  std::remove(temp_.c_str());
  write_failed(name_, what);
}

void OutputFile::commit() {
  w_.close();
  open_ = false;
  // Tested after the close, so that an error raised while closing also prevents the rename.
  if (w_.failed()) {
    std::remove(temp_.c_str());
    write_failed(name_, "cannot write " + temp_ + ": " + std::strerror(w_.error()));
  }
  rename_over(temp_, name_);
}

int write_text_file(const std::string& name, const std::string& text) {
  const std::string temp = name + ".tmp";
  errno = 0;
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  // Falls back to 1 because 0 would tell the caller that the file was written.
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
