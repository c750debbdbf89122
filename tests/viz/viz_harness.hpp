// Runs converter stages the way KVR2VIZ does: a fresh working directory,
// the console captured, a stop turned into its exit status.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/listio.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "viz/files/input_units.hpp"

namespace testing_viz {

// One expected list-directed line and its line end.
template <class... T>
std::string rec(const T&... items) {
  return runtime::list_record(items...) + "\n";
}

inline bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

inline std::string fixture(const std::string& name) { return std::string(KSTRV_FIXTURES) + "/" + name; }

class VizTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("kstrv_viz_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    runtime::units::set_console_stream(&out_);
  }
  void TearDown() override {
    viz::input_units.close_all();  // no unit outlives its test's files
    runtime::units::reset();
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }
  // Runs a body that may stop; the exit status it ends with (-1 when it
  // returned without stopping).
  static int stop_status(const std::function<void()>& body) {
    try {
      body();
    } catch (const runtime::StopRequest& s) {
      return s.status;
    }
    return -1;
  }
  static void write_file(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  std::string out() const { return out_.str(); }
  void clear_out() { out_.str(""); }

 private:
  std::filesystem::path old_dir_, dir_;
  std::ostringstream out_;
  static inline int counter_ = 0;
};

}  // namespace testing_viz
