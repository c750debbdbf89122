// The chemcntl group: settings read straight into the module, checked in
// order with only the first fault reported, in both builds.
#include "control/module_chemcntl.hpp"


#include "harness.hpp"

namespace {

// Runs module_chemcntl::inputdata on small groups and checks the flag, the five stored settings
// and the exact report. read puts the text on unit 10 and passes unit 6 for both output arguments,
// so fault lines are looked for in out(). The settings are globals that keep refused values, so
// the table loops reset the module before each row.
class ChemcntlGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_chemcntl::reset();
  }
  int read(const std::string& text) {
    control_file(text, 10);
    int ierr = -1;
    module_chemcntl::inputdata(10, 6, 6, ierr);
    return ierr;
  }
};

const std::string closing = " (module_chemcntl)    (inputdata)\n";

// A key missing from the text must show its default: DIVINT=0.5 alone still expects itintg 1000000
// and msizfc 10.
struct Valid {
  const char* text;
  int itintg, msizfc;
  double divint, abserr, relerr;
};

TEST_F(ChemcntlGroup, ValidGroupsAndDefaults) {
  const Valid cases[] = {
      {" &model /\n", 1000000, 10, 0.01, 1.0e-5, 1.0e-5},
      {" &chemcntl /\n", 1000000, 10, 0.01, 1.0e-5, 1.0e-5},
      {" &chemcntl ITINTG=5, MSIZFC=1, DIVINT=1.0, ABSERR=1e-8, RELERR=2e-3 /\n", 5, 1, 1.0, 1e-8, 2e-3},
      {" &chemcntl divint=0.5 /\n", 1000000, 10, 0.5, 1.0e-5, 1.0e-5},
  };
  for (const Valid& c : cases) {
    module_chemcntl::reset();
    clear_output();
    ASSERT_EQ(read(c.text), 0) << c.text;
    EXPECT_EQ(out(), "") << c.text;
    EXPECT_EQ(module_chemcntl::ITINTG, c.itintg) << c.text;
    EXPECT_EQ(module_chemcntl::MSIZFC, c.msizfc) << c.text;
    EXPECT_EQ(module_chemcntl::DIVINT, c.divint) << c.text;
    EXPECT_EQ(module_chemcntl::ABSERR, c.abserr) << c.text;
    EXPECT_EQ(module_chemcntl::RELERR, c.relerr) << c.text;
  }
}

struct Fault {
  const char* text;
  std::string lines;
};

// DIVINT has two bounds, above 0 and at most 1: 1.0 passes in the valid table, 1.5 and 0 fail
// here. The ABSERR row expects -1.0000000000000001E-005 because 1.0e-5 has no exact double and the
// report prints 17 significant digits.
const Fault faults[] = {
    // Only the first failing check is reported.
    {" &chemcntl ITINTG=0, RELERR=0 /\n", " ### error : data error\n itintg =           0\n it must be > 0\n"},
    {" &chemcntl MSIZFC=-3, DIVINT=2 /\n", " ### error : data error\n msizfc =          -3\n it must be > 0\n"},
    {" &chemcntl DIVINT=1.5 /\n", " ### error : data error\n divint =    1.5000000000000000     \n it must be <= 1\n"},
    {" &chemcntl DIVINT=0 /\n", " ### error : data error\n divint =    0.0000000000000000     \n it must be > 0\n"},
    {" &chemcntl ABSERR=-1.0e-5 /\n",
     " ### error : data error\n abserr =   -1.0000000000000001E-005\n it must be > 0\n"},
    {" &chemcntl RELERR=0.0 /\n", " ### error : data error\n relerr =    0.0000000000000000     \n it must be > 0\n"},
};

TEST_F(ChemcntlGroup, FirstFailingCheckAndTheClosingLine) {
  for (const control::Build b : {control::Build::solver, control::Build::pre}) {
    for (const Fault& c : faults) {
      module_chemcntl::reset();
      clear_output();
      // read takes no build argument in this fixture, so the build must be set before the call.
      // Both builds are held to the same lines.
      control::set_build(b);
      EXPECT_EQ(read(c.text), 1) << c.text;
      EXPECT_EQ(out(), c.lines + closing) << c.text;
    }
  }
}

TEST_F(ChemcntlGroup, ValuesReadStayAfterAFault) {
  // ITINTG=0 already fails the first check, yet MSIZFC and RELERR from the same group are stored
  // too. The 4 can only come from this text, as the default is 10.
  EXPECT_EQ(read(" &chemcntl ITINTG=0, MSIZFC=4, RELERR=0 /\n"), 1);
  EXPECT_EQ(module_chemcntl::ITINTG, 0);
  EXPECT_EQ(module_chemcntl::MSIZFC, 4);
  EXPECT_EQ(module_chemcntl::RELERR, 0.0);
}

}  // namespace
