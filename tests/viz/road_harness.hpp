// KVR2VIZ run whole in the test's working directory, as the program runs
// it: the exit status of the run, the answers as its standard input.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "viz/road/converter_main.hpp"
#include "viz_harness.hpp"

namespace testing_viz {

class RoadTest : public VizTest {
 protected:
  int convert(std::vector<std::string> args, const std::string& answers = "") {
    clear_out();
    std::istringstream in(answers);
    return runtime::run_program([&] { return viz::KVR2VIZ(args, in); });
  }
  // The run with every file held to 4096 bytes (room for the console's
  // lines on standard error), for EXPECT_EXIT: prints the console on
  // standard error and exits with the run's status.
  [[noreturn]] void convert_in_small_files(std::vector<std::string> args) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &small);
    const int status = convert(std::move(args));
    std::fputs(out().c_str(), stderr);
    std::_Exit(status);
  }
};

}  // namespace testing_viz
