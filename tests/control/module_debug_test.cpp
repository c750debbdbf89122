// The debug group: which numbered switches a FLAG list turns on.
#include "control/module_debug.hpp"

#include <set>

#include "harness.hpp"

namespace {

class DebugGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_debug::reset();
  }
  int read(const std::string& text) {
    control_file(text, 10);
    int ierr = -1;
    module_debug::inputdata(10, 6, 6, ierr);
    return ierr;
  }
  // The switches that are on, and a check that every entry is 0 or 1.
  static std::set<int> on() {
    std::set<int> s;
    for (int v = 1; v <= 100; ++v) {
      EXPECT_TRUE(module_debug::debug_switch(v) == 0 || module_debug::debug_switch(v) == 1) << v;
      if (module_debug::debug_switch(v) != 0) s.insert(v);
    }
    return s;
  }
};

std::string one_to_hundred() {
  std::string s = " &debug FLAG=";
  for (int v = 100; v >= 1; --v) s += std::to_string(v) + (v > 1 ? "," : " /\n");
  return s;
}

struct Case {
  std::string text;
  std::set<int> on;
};

TEST_F(DebugGroup, ListedSwitchesInRangeTurnOn) {
  std::set<int> all;
  for (int v = 1; v <= 100; ++v) all.insert(v);
  const Case cases[] = {
      {" &model /\n", {}},
      {" &debug /\n", {}},
      {" &debug FLAG=2, 2, 0, -1, 101, 3 /\n", {2, 3}},
      // The last entry of FLAG counts like the others.
      {" &debug FLAG(100)=55 /\n", {55}},
      {" &debug FLAG=99*0, 100 /\n", {100}},
      {" &debug FLAG(50)=1, FLAG(1)=-2147483647 /\n", {1}},
      {one_to_hundred(), all},
  };
  for (const Case& c : cases) {
    module_debug::reset();
    clear_output();
    ASSERT_EQ(read(c.text), 0) << c.text;
    EXPECT_EQ(on(), c.on) << c.text;
    EXPECT_EQ(out(), "") << c.text;
  }
}

TEST_F(DebugGroup, NoSwitchIsEverTurnedOff) {
  module_debug::debug_switch(7) = 1;
  ASSERT_EQ(read(" &debug FLAG=3 /\n"), 0);
  EXPECT_EQ(on(), (std::set<int>{3, 7}));
}

}  // namespace
