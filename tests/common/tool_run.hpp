// The console programs run as a user runs them: in a fresh directory of
// their own, with standard input closed or fed from a text, what they print
// captured, and the files that they leave read back.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tool_run {

// The whole file; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Run {
  int status = -1;  // exit status, 128 + signal when killed
  std::string out, err;
};

class WorkDir {
 public:
  WorkDir() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("kstrv_tools_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~WorkDir() { std::filesystem::remove_all(dir_); }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
  // The file written with the text; its path.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  void Copy(const std::string& from, const std::string& name) const {
    std::filesystem::copy_file(from, Path(name), std::filesystem::copy_options::overwrite_existing);
  }
  std::string Read(const std::string& name) const { return ReadFile(dir_ / name); }

  // The program with its arguments, standard input closed unless given.
  Run Start(const std::string& program, const std::vector<std::string>& args,
            const std::optional<std::string>& input = std::nullopt) const {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    const std::string in = Path(".stdin"), out = Path(".stdout"), err = Path(".stderr");
    if (input) {
      Write(".stdin", *input);
      posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    } else {
      posix_spawn_file_actions_addclose(&actions, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Run run;
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Read(".stdout");
    run.err = Read(".stderr");
    for (const char* name : {".stdin", ".stdout", ".stderr"}) std::filesystem::remove(dir_ / name);
    return run;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace tool_run
