// The dimension group: direction switches, kept when the group or a key is
// absent and untouched by an unreadable group.
#include "control/module_dimnsn.hpp"


#include "harness.hpp"
#include "status_report.hpp"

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

TEST_F(DimensionGroup, UnreadableGroupChangesNothing) {
  // X is assigned before the bad key, but nothing is taken over.
  EXPECT_EQ(read(" &dimension X=T, W=T /\n"), 1);
  EXPECT_EQ(off(), (std::array<bool, 3>{false, false, false}));
  const std::string report = testing_control::read_error_lines("dimension", "(module_dimnsn)    ");
  EXPECT_EQ(testing_control::mask_status(out()), report);
}

TEST_F(DimensionGroup, CalledTwiceStopsTheRun) {
  ASSERT_EQ(read(" &model /\n"), 0);
  int ierr = 0;
  EXPECT_EQ(stop_status([&] { module_dimnsn::inputdata(10, 6, 6, ierr); }), 15);
  EXPECT_EQ(out().rfind(" ### program error -1- (module_dimnsn)    (inputdata)(modutl_chkset)\n", 0), 0u);
}

TEST_F(DimensionGroup, PreprocessorBuildReadsTheSameGroup) {
  control::set_build(control::Build::pre);
  ASSERT_EQ(read(" &dimension Z=T /\n"), 0);
  EXPECT_EQ(off(), (std::array<bool, 3>{false, false, true}));
  int ierr = 0;
  EXPECT_EQ(stop_status([&] { module_dimnsn::inputdata(10, 6, 6, ierr); }), 231);
}

}  // namespace
