// What the library's window tests add to the common harness: the demo
// program.
#pragma once

#include "common/x_harness.hpp"

namespace viskor_gui_test {

using namespace x_harness;

// The demo program, run in a directory of its own.
class Demo : public Program {
 public:
  explicit Demo(const std::vector<std::string>& args = {}, bool withDisplay = true)
      : Program(VISKOR_DEMO, args, {}, withDisplay) {}
};

}  // namespace viskor_gui_test
