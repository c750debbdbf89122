// The cgsolver group: tolerances and iteration limits of the two linear
// solvers, read straight into the module.
#include "control/module_cgsolver.hpp"

#include "harness.hpp"

namespace {

// Feeds short namelist texts to module_cgsolver::inputdata and checks the returned flag, the six
// stored values and the exact text written. Each test goes through read, then looks at the
// module's globals and at the captured out() and err(). The globals outlive a call, so SetUp
// resets them for each test and the table loops reset them again, together with the captures,
// before each row.
class CgsolverGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_cgsolver::reset();
    // Unit 0 sends fault lines to err(), which lets the tests require that out() stays empty even
    // when a group is refused.
    control::err_unit = 0;
  }
  int read(const std::string& text, control::Build b = control::Build::solver) {
    const int unit = open_for_build(text, b);
    // No test expects -1, so a reader that left the flag unset would fail the checks for 0 and for
    // 1 alike.
    int ierr = -1;
    module_cgsolver::inputdata(unit, 6, control::err_unit, ierr);
    return ierr;
  }
};

const std::string closing = " (module_cgsolver)    (inputdata)\n";
const std::string data_error = " ### error : data error\n";

struct Values {
  double aepscg, repscg;
  int itercg;
  double aepsbcg, repsbcg;
  int iterbcg;
};

void expect_values(const Values& v, const std::string& what) {
  // Exact equality works because the expected literals are the same decimals as in the group text
  // and round to the same doubles.
  EXPECT_EQ(module_cgsolver::AEPSCG, v.aepscg) << what;
  EXPECT_EQ(module_cgsolver::REPSCG, v.repscg) << what;
  EXPECT_EQ(module_cgsolver::ITERCG, v.itercg) << what;
  EXPECT_EQ(module_cgsolver::AEPSBCG, v.aepsbcg) << what;
  EXPECT_EQ(module_cgsolver::REPSBCG, v.repsbcg) << what;
  EXPECT_EQ(module_cgsolver::ITERBCG, v.iterbcg) << what;
}

TEST_F(CgsolverGroup, ValidGroupsAndWhatTheyStore) {
  const struct {
    const char* text;
    Values v;
  } cases[] = {
      // No group: the defaults, with their two different limits.
      {" &simple ITER=1 /\n", {1.0e-12, 1.0e-12, 1001, 1.0e-12, 1.0e-12, 1000}},
      {" &cgsolver /\n", {1.0e-12, 1.0e-12, 1001, 1.0e-12, 1.0e-12, 1000}},
      {" &cgsolver AEPSCG=1.0e-8 REPSCG=1.0e-6 ITERCG=50 AEPSBCG=1.0e-9 REPSBCG=1.0e-7 ITERBCG=1 /\n",
       {1.0e-8, 1.0e-6, 50, 1.0e-9, 1.0e-7, 1}},
      // One tolerance of a pair may be 0 or negative when the other is positive.
      {" &cgsolver AEPSCG=0.0 REPSCG=1.0e-6 AEPSBCG=1.0e-6 REPSBCG=-1.0 /\n",
       {0.0, 1.0e-6, 1001, 1.0e-6, -1.0, 1000}},
  };
  for (const auto& c : cases) {
    module_cgsolver::reset();
    clear_output();
    ASSERT_EQ(read(c.text), 0) << c.text << err();
    expect_values(c.v, c.text);
    EXPECT_EQ(out() + err(), "") << c.text;
  }
}

TEST_F(CgsolverGroup, FaultsWriteTheirLinesAndTheClosingLine) {
  const std::string pair_rule = " max. of them must be > 0\n";
  // Checking ends at the first fault. The first row also has ITERCG=0 but reports only the
  // tolerance pair; the second has both limits at 0 but reports only itercg. A pair fails when its
  // larger value is not above 0, as max(0.0, -1.0) = 0.0 in the third row.
  const struct {
    const char* text;
    std::string lines;
  } cases[] = {
      {" &cgsolver AEPSCG=0.0 REPSCG=0.0 ITERCG=0 /\n",
       data_error + " aepscg,repscg =    0.0000000000000000        0.0000000000000000     \n" + pair_rule},
      {" &cgsolver ITERCG=0 ITERBCG=0 /\n", data_error + " itercg =           0\n it must be > 0\n"},
      {" &cgsolver AEPSBCG=0.0 REPSBCG=-1.0 /\n",
       data_error + " aepsbcg,repsbcg =    0.0000000000000000       -1.0000000000000000     \n" + pair_rule},
      {" &cgsolver ITERBCG=-3 /\n", data_error + " iterbcg =          -3\n it must be > 0\n"},
  };
  for (const auto& c : cases) {
    module_cgsolver::reset();
    clear_output();
    EXPECT_EQ(read(c.text), 1) << c.text;
    EXPECT_EQ(err(), c.lines + closing) << c.text;
    EXPECT_EQ(out(), "") << c.text;
  }
  // The refused values stay in the module.
  module_cgsolver::reset();
  EXPECT_EQ(read(" &cgsolver ITERBCG=-3 /\n"), 1);
  EXPECT_EQ(module_cgsolver::ITERBCG, -3);
}

}  // namespace
