// The Eul2ph group in both builds: the two-phase switch, the report of an
// absent group, and the faults that end the run.
#include "control/module_Euler2ph.hpp"

#include "harness.hpp"

namespace {

class Euler2phGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_Euler2ph::reset();
    control::err_unit = 0;  // error lines apart from the console
  }
  // Runs the reader with the error unit on standard error; returns ierr.
  int read(const std::string& text, control::Build b = control::Build::solver) {
    const int unit = open_for_build(text, b);
    int ierr = -1;
    module_Euler2ph::inputdata(unit, 6, 0, two_phase, ierr);
    return ierr;
  }
  bool two_phase = true;
};


TEST_F(Euler2phGroup, ValidGroupsSetTheSwitch) {
  struct Case {
    const char* text;
    int value;
    bool two_phase;
  };
  const Case cases[] = {
      {" &Eul2ph EULER2PH=1 /\n", 1, true},
      {" &Eul2ph EULER2PH=0 /\n", 0, false},
      {" &Eul2ph /\n", 0, false},
      {" &model /\n &EUL2PH EULER2PH=1 /\n &Eul2ph EULER2PH=0 /\n", 1, true},
  };
  for (const Case& c : cases) {
    module_Euler2ph::reset();
    clear_output();
    two_phase = !c.two_phase;
    EXPECT_EQ(read(c.text), 0) << c.text;
    EXPECT_EQ(module_Euler2ph::EULER2PH, c.value) << c.text;
    EXPECT_EQ(two_phase, c.two_phase) << c.text;
    EXPECT_EQ(out() + err(), "") << c.text;
  }
}

TEST_F(Euler2phGroup, BadValueOrGroupEndsTheRun) {
  EXPECT_EQ(stop_status([&] { read(" &Eul2ph EULER2PH=2 /\n"); }), 15);
  EXPECT_EQ(err(), "  ### ERR : Euler2ph must be 0 or 1 at &Eul2ph\n  ### Reset [Euler2ph] in fort.1 file\n"
                   " STOP Subroutine name: module_Euler2ph\nSTOP 9999\n");
  EXPECT_EQ(module_Euler2ph::EULER2PH, 0);
}

TEST_F(Euler2phGroup, PreprocessorEndsWithAPlainStop) {
  EXPECT_EQ(stop_status([&] { read(" &Eul2ph EULER2PH=-1 /\n", control::Build::pre); }), 1);
  EXPECT_EQ(err(), "  ### ERR : Euler2ph must be 0 or 1 at &Eul2ph\n  ### Reset [Euler2ph] in fort.1 file\n"
                   "STOP module_Euler2ph\n");
}

}  // namespace
