// The dimension group: direction switches, kept when the group or a key is
// absent and untouched by an unreadable group.
#include "control/module_dimnsn.hpp"


#include "harness.hpp"

namespace {

class DimensionGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_dimnsn::reset();
  }
  int read(const std::string& text) {
    control_file(text, 10);
    int ierr = -1;
    module_dimnsn::inputdata(10, 6, 6, ierr);
    return ierr;
  }
  static std::array<bool, 3> off() {
    return {module_dimnsn::dim_off_x, module_dimnsn::dim_off_y, module_dimnsn::dim_off_z};
  }
};

struct Case {
  const char* text;
  std::array<bool, 3> before;
  std::array<bool, 3> after;
};

TEST_F(DimensionGroup, SwitchesFromTheGroupOrTheirModuleValues) {
  const Case cases[] = {
      {" &model /\n", {false, false, false}, {false, false, false}},
      {" &dimension Z=.true. /\n", {false, false, false}, {false, false, true}},
      {" &DIMENSION x=T, y=.TRUE., z=F /\n", {false, false, true}, {true, true, false}},
      // An omitted key keeps its module value; so does every key without the group.
      {" &dimension Y=T /\n", {true, false, false}, {true, true, false}},
      {" &files /\n", {true, false, true}, {true, false, true}},
      {" &dimension /\n", {false, true, false}, {false, true, false}},
  };
  for (const Case& c : cases) {
    module_dimnsn::reset();
    clear_output();
    module_dimnsn::dim_off_x = c.before[0];
    module_dimnsn::dim_off_y = c.before[1];
    module_dimnsn::dim_off_z = c.before[2];
    ASSERT_EQ(read(c.text), 0) << c.text;
    EXPECT_EQ(off(), c.after) << c.text;
    EXPECT_EQ(out(), "") << c.text;
  }
}

}  // namespace
