// Runs control-file readers the way the programs do: fort.1 in a fresh
// working directory, opened on its unit, console and error output captured.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/units.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace testing_control {

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("kstrv_ctl_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    runtime::units::set_console_stream(&out_);
    runtime::units::set_stderr_stream(&err_);
    control::ifli = 10;
    control::log_unit = 6;
    control::err_unit = 6;
    control::set_build(control::Build::solver);
  }
  void TearDown() override {
    control::close_control_file(control::ifli);
    control::close_control_file(1);
    runtime::units::reset();
    control::set_build(control::Build::solver);
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }

  // Writes fort.1 and opens it on `unit`.
  void control_file(const std::string& text, int unit = 10) {
    write_file("fort.1", text);
    control::ifli = unit;
    ASSERT_EQ(control::open_control_file(unit, control::err_unit), 0);
  }
  // Sets the build, writes fort.1 and opens it on that build's control-file
  // unit (1 in the preprocessor, 10 in the solver); returns the unit.
  int open_for_build(const std::string& text, control::Build b) {
    control::set_build(b);
    const int unit = b == control::Build::pre ? 1 : 10;
    control_file(text, unit);
    return unit;
  }
  static void write_file(const std::string& name, const std::string& text) {
    std::ofstream(name) << text;
  }
  static std::string read_file(const std::string& name) {
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs a body that may stop; returns the exit status it would end with
  // (-1 when it returned without stopping).
  static int stop_status(const std::function<void()>& body) {
    try {
      body();
    } catch (const runtime::StopRequest& s) {
      return s.status;
    }
    return -1;
  }
  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }
  void clear_output() {
    out_.str("");
    err_.str("");
  }

  std::ostringstream out_;
  std::ostringstream err_;
  std::filesystem::path dir_;
  std::filesystem::path old_dir_;
  static inline int counter_ = 0;
};

}  // namespace testing_control
