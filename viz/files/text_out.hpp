// Lines written to a text output file through a buffer of our own; every
// write and the close are checked, and the first failure is kept with a
// message naming the file.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace viz {

class TextOut {
 public:
  TextOut() = default;
  ~TextOut();
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  // Creates the file (written over from its start), or opens it for
  // writing at its end; false when it cannot be opened.
  bool create(const std::string& path) { return open(path, "wb"); }
  bool append(const std::string& path) { return open(path, "ab"); }
  // One line and its line end.
  void line(std::string_view s);
  // Flushes and closes; false when any write since the open failed.
  bool close();
  const std::string& message() const { return msg_; }

 private:
  bool open(const std::string& path, const char* mode);
  void flush();
  std::FILE* f_ = nullptr;
  std::string path_, msg_, buf_;
  bool failed_ = false;
};

}  // namespace viz
