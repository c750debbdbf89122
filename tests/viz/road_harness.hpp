// KVR2VIZ run whole in the test's working directory, as the program runs
// it: the exit status of the run, the answers as its standard input.
#pragma once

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
};

}  // namespace testing_viz
