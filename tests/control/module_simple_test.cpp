// The simple group: iteration limit and tolerance of the inner iterations.
#include "control/module_simple.hpp"

#include "harness.hpp"

namespace {

// The fixture puts the module back to its start values before each test, since the reader stores
// into module variables that outlive a test.
class SimpleGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_simple::reset();
    // With unit 0 the fault lines land in err(), so the tests can also check that nothing reaches
    // out().
    control::err_unit = 0;
  }
  int read(const std::string& text, control::Build b = control::Build::solver) {
    const int unit = open_for_build(text, b);
    // Starting at -1 shows that the reader itself set the 0 or 1 that comes back.
    int ierr = -1;
    module_simple::inputdata(unit, 6, control::err_unit, ierr);
    return ierr;
  }
};

const std::string closing = " (module_simple)    (inputdata)\n";
const std::string data_error = " ### error : data error\n";

TEST_F(SimpleGroup, ValidGroupsAndWhatTheyStore) {
  const struct {
    const char* text;
    int iter;
    double tolsimp;
  } cases[] = {
      {" &simple ITER=20, TOLSIMP=1.0e-4 /\n", 20, 1.0e-4},
      // An omitted TOLSIMP keeps the module's start value.
      {" &simple ITER=1 /\n", 1, 0.15},
      {" &simple TOLSIMP=0.0 ITER=3 /\n", 3, 0.0},
  };
  for (const auto& c : cases) {
    // Without this reset the second case would find the first case's 1.0e-4 in TOLSIMP instead of
    // 0.15.
    module_simple::reset();
    clear_output();
    ASSERT_EQ(read(c.text), 0) << c.text << err();
    EXPECT_EQ(module_simple::ITER, c.iter) << c.text;
    EXPECT_EQ(module_simple::TOLSIMP, c.tolsimp) << c.text;
    EXPECT_EQ(out() + err(), "") << c.text;
  }
}

TEST_F(SimpleGroup, FaultsWriteTheirLinesAndTheClosingLine) {
  const struct {
    const char* text;
    std::string lines;
  } cases[] = {
      {" &simple TOLSIMP=0.01 /\n", data_error + " lack of data : iter\n"},
      {" &simple ITER=0 /\n", data_error + " iter =           0\n it must be > 0\n"},
      {" &simple ITER=-3 TOLSIMP=0.01 /\n", data_error + " iter =          -3\n it must be > 0\n"},
  };
  for (const auto& c : cases) {
    module_simple::reset();
    clear_output();
    EXPECT_EQ(read(c.text), 1) << c.text;
    EXPECT_EQ(err(), c.lines + closing) << c.text;
    EXPECT_EQ(out(), "") << c.text;
    // A refused group stores nothing: ITER stays 1 after ITER=-3, and TOLSIMP stays 0.15 although
    // two of the cases give a valid 0.01.
    EXPECT_EQ(module_simple::ITER, 1) << c.text;
    EXPECT_EQ(module_simple::TOLSIMP, 0.15) << c.text;
  }
}

}  // namespace
