/*
 * Moves the process into a temporary folder of its own and mutes its output, after rewriting the
 * fuzzer's path arguments while the starting folder is still current. The folder's path is kept
 * for its removal at exit, and the muting is set again after each reset of the units.
 */
#include "fuzz_support.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "runtime/units.hpp"

namespace fuzz {
namespace {

class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

NullBuffer null_buffer;
std::ostream null_stream(&null_buffer);
std::filesystem::path work_dir;

void remove_work_dir() {
  // The error_code overloads keep a failed cleanup from throwing out of an exit handler.
  std::error_code ec;
  std::filesystem::current_path(std::filesystem::temp_directory_path(ec), ec);
  std::filesystem::remove_all(work_dir, ec);
}

}  // namespace

void set_up(int* argc, char*** argv) {
  // Corpus folders, inputs, and the flags that name a path.
  static std::vector<std::string> kept;
  // argv will point into these strings, so the vector must not reallocate: that would move the
  // characters of short strings.
  kept.reserve(static_cast<std::size_t>(*argc));
  for (int i = 1; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    std::size_t at = 0;
    if (arg.starts_with("-")) {
      const std::size_t eq = arg.find('=');
      const std::string flag = arg.substr(0, eq);
      if (eq == std::string::npos ||
          (flag != "-artifact_prefix" && flag != "-exact_artifact_path" && flag != "-dict"))
        continue;
      at = eq + 1;
    }
    // For "-dict=a.dict", at is 6: "-dict=" is kept and only "a.dict" is made absolute.
    const std::string path = arg.substr(at);
    if (path.empty() || path.starts_with("/")) continue;
    // A prefix keeps its trailing '/' (it names a folder).
    std::string absolute = std::filesystem::absolute(path).string();
    if (path.ends_with("/") && !absolute.ends_with("/")) absolute += '/';
    kept.push_back(arg.substr(0, at) + absolute);
    (*argv)[i] = kept.back().data();
  }
  std::string dir = (std::filesystem::temp_directory_path() / "kstrv-fuzz-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so dir then holds the real name.
  if (::mkdtemp(dir.data()) == nullptr) std::abort();
  work_dir = dir;
  std::filesystem::current_path(work_dir);
  std::atexit(remove_work_dir);
  reset_units();
}

void reset_units() {
  runtime::units::reset();
  if (std::getenv("KSTRV_FUZZ_VERBOSE") != nullptr) return;
  runtime::units::set_console_stream(&null_stream);
  runtime::units::set_stderr_stream(&null_stream);
}

void write_file(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

}  // namespace fuzz
