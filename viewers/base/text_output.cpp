/*
 * Writes text to a file and ends the program at the first failure. Print, Write and Close all
 * report through WriteFailed, and the destructor runs Close for a file that is still open.
 */
#include "text_output.hpp"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "tamrixlib/lib/tamrix_assert.hpp"

ViewerTextOutput::ViewerTextOutput(const char* fileName)
    : fileName_(fileName), fp_(std::fopen(fileName, "w")) {
  std::FILE* fp = fp_;
  if (fp == NULL)
    std::fprintf(stderr, "cannot create file %s: %s\n", fileName, std::strerror(errno));
  TAMRIX_ASSERT(fp != NULL);
}

ViewerTextOutput::~ViewerTextOutput() { Close(); }

void ViewerTextOutput::Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int written = std::vfprintf(fp_, format, args);
  va_end(args);
  if (written < 0) WriteFailed(errno);
}

void ViewerTextOutput::Write(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), fp_) != text.size()) WriteFailed(errno);
}

void ViewerTextOutput::Close() {
  // The destructor gets here again after an explicit Close and must not close the stream twice.
  if (fp_ == nullptr) return;
  std::FILE* fp = fp_;
  fp_ = nullptr;
  const bool flushed = std::fflush(fp) == 0 && std::ferror(fp) == 0;
  // Saved now because fclose may overwrite the reason for a failed flush.
  const int error = errno;
  // fclose comes first in the test so that the stream is closed even after a failed flush.
  if (std::fclose(fp) != 0 || !flushed) WriteFailed(flushed ? errno : error);
}

void ViewerTextOutput::WriteFailed(int error) const {
  std::fprintf(stderr, "write error on file %s: %s\n", fileName_.c_str(), std::strerror(error));
  std::exit(1);
}
