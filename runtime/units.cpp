/*
 * Routes text by unit number to the console stream, the error stream or a C file. Writes pass
 * through put, which looks the unit up in a process-wide table filled by connect and emptied by
 * close. Units on one file share a counted stream, so its handle closes with the last of them. A
 * failed write, or one to an unconnected unit, ends in stop_plain, which flushes every unit and
 * throws StopRequest.
 */
#include "units.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include "stop.hpp"

namespace runtime::units {
namespace {

struct FileStream {
  std::string path;
  std::string canon;  // one stream per file, however the path is spelt
  std::FILE* f = nullptr;
  // Equals the number of table entries that point here; connect raises it and close lowers it.
  int users = 0;
};

struct State {
  std::ostream* console = &std::cout;
  std::ostream* err = &std::cerr;
  std::map<int, std::shared_ptr<FileStream>> files;
};

State& state() {
  static State s;
  return s;
}

// One spelling per file, whatever path names it (the file may not exist yet).
std::string canonical_path(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path a = std::filesystem::absolute(path, ec);
  return std::filesystem::weakly_canonical(ec ? std::filesystem::path(path) : a, ec).string();
}

// Writes to the error stream directly, since going through put would recurse when that stream is
// the one failing.
[[noreturn]] void write_failed(const std::string& path) {
  state().err->flush();
  *state().err << " ### ERR : write error on file " << path << '\n';
  state().err->flush();
  stop_plain(1);
}

void put(int unit, std::string_view text) {
  State& s = state();
  if (unit == console || unit == stderr_unit) {
    std::ostream& o = unit == console ? *s.console : *s.err;
    o.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!o) {
      // A stream in a failed state discards further output, so the state is cleared before the
      // report is tried.
      o.clear();
      write_failed(unit == console ? "(standard output)" : "(standard error)");
    }
    return;
  }
  const auto it = s.files.find(unit);
  if (it == s.files.end()) {
    *s.err << " ### program error : unit " << unit << " is not connected\n";
    stop_plain(1);
  }
  // This reference can dangle after close, which may release the last owner; the path is therefore
  // copied first.
  FileStream& f = *it->second;
  if (std::fwrite(text.data(), 1, text.size(), f.f) != text.size()) {
    // Reported here once; the unit is dropped so the final close does not report it again.
    const std::string path = f.path;
    std::string ignored;
    close(unit, ignored);
    write_failed(path);
  }
}

}  // namespace

void write(int unit, std::string_view record) {
  put(unit, record);
  put(unit, "\n");
  if (unit == stderr_unit) state().err->flush();
}

void write_open(int unit, std::string_view text) { put(unit, text); }

int connect(int unit, const std::string& path, std::string& message) {
  State& s = state();
  if (unit == console || unit == stderr_unit) {
    message = "unit " + std::to_string(unit) + " is the console and cannot be connected to " + path;
    return 5002;
  }
  const std::string canon = canonical_path(path);
  if (s.files.count(unit) != 0 && s.files[unit]->canon == canon)
    return 0;  // already connected to this file: the connection stays
  std::string m;
  // The old unit is disconnected even when this close fails, so a 5001 return leaves it
  // unconnected.
  if (s.files.count(unit) != 0 && !close(unit, m)) {
    message = m;
    return 5001;
  }
  // Must precede fopen, whose "w" mode would truncate a file in use. With units 10 and 11 on one
  // file, the second connect opens nothing and raises users to 2.
  for (auto& [u, fs] : s.files) {
    if (fs->canon == canon) {
      ++fs->users;
      s.files[unit] = fs;
      return 0;
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) {
    message = "cannot open file " + path + " for writing";
    return 5002;
  }
  auto fs = std::make_shared<FileStream>();
  fs->path = path;
  fs->canon = canon;
  fs->f = f;
  fs->users = 1;
  s.files[unit] = fs;
  return 0;
}

bool connected(int unit) {
  return unit == console || unit == stderr_unit || state().files.count(unit) != 0;
}

std::string path_of(int unit) {
  const auto it = state().files.find(unit);
  return it == state().files.end() ? std::string() : it->second->path;
}

bool close(int unit, std::string& message) {
  State& s = state();
  const auto it = s.files.find(unit);
  if (it == s.files.end()) return true;
  // This copy keeps the stream alive once its table entry is erased.
  std::shared_ptr<FileStream> fs = it->second;
  s.files.erase(it);
  // The stream's error indicator counts too: an earlier flush (flush_all,
  // which close_all calls first, ignores what its flushes return) may have
  // failed already, and the close of the emptied stream then succeeds.
  const bool flushed = std::fflush(fs->f) == 0 && std::ferror(fs->f) == 0;
  if (--fs->users > 0) {
    if (flushed) return true;
    message = "write error on file " + fs->path;
    return false;
  }
  // fclose stands first so that the handle is released even when the flush failed.
  const bool ok = std::fclose(fs->f) == 0 && flushed;
  fs->f = nullptr;
  if (!ok) message = "write error on file " + fs->path;
  return ok;
}

bool close_all(std::string& message) {
  flush_all();
  bool ok = true;
  // Ends even on failures, because close erases the entry before it can fail; with several
  // failures the last message remains.
  while (!state().files.empty()) {
    std::string m;
    if (!close(state().files.begin()->first, m)) {
      ok = false;
      message = m;
    }
  }
  return ok;
}

void flush_all() {
  State& s = state();
  s.console->flush();
  s.err->flush();
  for (auto& [u, fs] : s.files) std::fflush(fs->f);
}

void set_console_stream(std::ostream* o) { state().console = o != nullptr ? o : &std::cout; }
void set_stderr_stream(std::ostream* o) { state().err = o != nullptr ? o : &std::cerr; }

void reset() {
  std::string m;
  // Runs before the streams are restored, so pending text is flushed to the replaced ones.
  close_all(m);
  set_console_stream(nullptr);
  set_stderr_stream(nullptr);
}

}  // namespace runtime::units
