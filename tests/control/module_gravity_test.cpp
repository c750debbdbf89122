// The gravity group: gravity vector, reference state and its checks, which
// depend on the compressibility switch.
#include "control/module_gravity.hpp"

#include <array>

#include "harness.hpp"

namespace {

using vec3 = std::array<double, 3>;

// Every test goes through read() and then inspects the module's namespace-level values, which is
// why the values are reset here and again before each case of a loop.
class GravityGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_gravity::reset();
    // Unit 0 separates the error lines from the console, so tests can demand text in err() and
    // nothing in out().
    control::err_unit = 0;
  }
  // open_for_build sets the build and gives the unit to read from. ierr starts at -1, a value no
  // test accepts, so the reader must set it.
  int read(const std::string& text, bool compressible, control::Build b = control::Build::solver) {
    const int unit = open_for_build(text, b);
    int ierr = -1;
    module_gravity::inputdata(unit, 6, control::err_unit, compressible, ierr);
    return ierr;
  }
  static void expect_defaults(const std::string& what) {
    EXPECT_EQ(module_gravity::G, (vec3{0.0, 0.0, 0.0})) << what;
    EXPECT_EQ(module_gravity::RHO, 1.0) << what;
    EXPECT_EQ(module_gravity::T, 273.15) << what;
    EXPECT_EQ(module_gravity::BETA, 0.00021) << what;
    EXPECT_EQ(module_gravity::gravity_on, 0) << what;
  }
};

const std::string closing = " (module_gravity)    (inputdata)\n";
const std::string data_error = " ### error : data error\n";

// A missing group is no fault: with either setting of the switch the reader returns 0, writes
// nothing and leaves the start values.
TEST_F(GravityGroup, AbsentGroupKeepsTheStartValues) {
  for (bool compressible : {false, true}) {
    module_gravity::reset();
    EXPECT_EQ(read(" &simple ITER=1 /\n", compressible), 0);
    expect_defaults(compressible ? "compressible" : "incompressible");
  }
  EXPECT_EQ(out() + err(), "");
}

TEST_F(GravityGroup, ValidGroupsAndWhatTheyStore) {
  // Keys left out keep their start values, and so do single components of G: G(2)=1.0 gives (0, 1,
  // 0), and one value, G=-9.8, fills only the first. gravity_on is 1 as soon as one component
  // differs from zero, whatever its direction.
  const struct {
    const char* text;
    bool compressible;
    vec3 g;
    double rho, t, beta;
    int on;
  } cases[] = {
      {" &gravity G=0.0, 0.0, -9.8, T=300.0, BETA=1.0e-3 /\n", false, {0.0, 0.0, -9.8}, 1.0, 300.0, 1.0e-3, 1},
      {" &gravity G(2)=1.0 /\n", false, {0.0, 1.0, 0.0}, 1.0, 273.15, 0.00021, 1},
      // A group whose G is all zero leaves gravity off.
      {" &gravity G=3*0.0 RHO=2.0 /\n", false, {0.0, 0.0, 0.0}, 2.0, 273.15, 0.00021, 0},
      // Incompressible: RHO is not checked.
      {" &gravity RHO=-1.0 /\n", false, {0.0, 0.0, 0.0}, -1.0, 273.15, 0.00021, 0},
      // Compressible: only RHO is checked.
      {" &gravity G=-9.8 T=-5.0 BETA=0.0 RHO=1.2 /\n", true, {-9.8, 0.0, 0.0}, 1.2, -5.0, 0.0, 1},
  };
  for (const auto& c : cases) {
    module_gravity::reset();
    clear_output();
    ASSERT_EQ(read(c.text, c.compressible), 0) << c.text << err();
    EXPECT_EQ(module_gravity::G, c.g) << c.text;
    EXPECT_EQ(module_gravity::RHO, c.rho) << c.text;
    EXPECT_EQ(module_gravity::T, c.t) << c.text;
    EXPECT_EQ(module_gravity::BETA, c.beta) << c.text;
    EXPECT_EQ(module_gravity::gravity_on, c.on) << c.text;
    EXPECT_EQ(out() + err(), "") << c.text;
  }
}

TEST_F(GravityGroup, FaultsWriteTheirLinesAndTheClosingLine) {
  // The checks stop at the first fault: with T and BETA both 0.0 only the t line appears, so T is
  // examined before BETA.
  const struct {
    const char* text;
    bool compressible;
    std::string lines;
  } cases[] = {
      {" &gravity G=0.0,0.0,-9.8 BETA=0.0 /\n", false, data_error + " beta =    0.0000000000000000     \n it must be > 0\n"},
      {" &gravity T=0.0 BETA=0.0 /\n", false, data_error + " t =    0.0000000000000000     \n it must be > 0\n"},
      {" &gravity RHO=-1.0 /\n", true, data_error + " rho =   -1.0000000000000000     \n it must be > 0\n"},
  };
  for (const auto& c : cases) {
    module_gravity::reset();
    clear_output();
    EXPECT_EQ(read(c.text, c.compressible), 1) << c.text;
    EXPECT_EQ(err(), c.lines + closing) << c.text;
    EXPECT_EQ(out(), "") << c.text;
    // The first case gives G a non-zero value; it must not reach the module once the group is
    // refused.
    EXPECT_EQ(module_gravity::G, (vec3{0.0, 0.0, 0.0})) << c.text;
    EXPECT_EQ(module_gravity::gravity_on, 0) << c.text;
  }
}

// T=-1.0 causes the refusal. RHO=3.0 is valid but is dropped with it and stays 1.0, whereas BETA
// already holds 0.5. A caller that goes on after ierr = 1 therefore can't count on all start
// values.
TEST_F(GravityGroup, RefusedGroupStoresNothingButTheDirectlyReadBeta) {
  EXPECT_EQ(read(" &gravity G=0.0,0.0,-9.8 T=-1.0 BETA=0.5 RHO=3.0 /\n", false), 1);
  EXPECT_EQ(module_gravity::T, 273.15);
  EXPECT_EQ(module_gravity::RHO, 1.0);
  EXPECT_EQ(module_gravity::BETA, 0.5);
}

}  // namespace
