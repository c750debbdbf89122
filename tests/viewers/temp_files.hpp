// A directory of the test's own for the files that a reader is given.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class TempFiles {
 public:
  explicit TempFiles(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() /
             ("kstrv_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~TempFiles() { std::filesystem::remove_all(dir_); }
  TempFiles(const TempFiles&) = delete;
  TempFiles& operator=(const TempFiles&) = delete;

  // The file written with the text; its path.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << text;
    return path;
  }
  std::string Missing() const { return (dir_ / "missing").string(); }

 private:
  std::filesystem::path dir_;
};
