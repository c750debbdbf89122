// Writing of the viewers' text files. A file is created or replaced; one
// that cannot be created gets a line naming it on standard error and stops
// with the assertion "fp != NULL". Every write and the close are checked: a
// failure writes "write error on file ", the name and the reason on
// standard error and ends the program with status 1, so that no run ends
// well over a missing or cut-short file.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class ViewerTextOutput {
 public:
  explicit ViewerTextOutput(const char* fileName);
  // Closes the file as Close does.
  ~ViewerTextOutput();
  ViewerTextOutput(const ViewerTextOutput&) = delete;
  ViewerTextOutput& operator=(const ViewerTextOutput&) = delete;

  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Write(std::string_view text);
  // Flushes and closes; every write has reached the file when it returns.
  void Close();

 private:
  [[noreturn]] void WriteFailed(int error) const;
  std::string fileName_;
  std::FILE* fp_ = nullptr;
};
