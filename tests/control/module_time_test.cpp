// The time group in both builds: stored steps and steady-state test, the
// checks that close the reader and the faults that end the run.
#include "control/module_time.hpp"

#include <limits>

#include "harness.hpp"

namespace {

// Puts the reader's error lines on unit 0, so a test finds them in err() and can expect out() to
// stay empty.
class TimeGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The reader may run only once per module state. A test that calls it again must reset first,
    // or the guard ends the run before any key is checked.
    module_time::reset();
    control::err_unit = 0;  // error lines apart from the console
  }
  // Runs the reader on a control file; returns ierr.
  int read(const std::string& text, control::Build b = control::Build::solver) {
    // The unit depends on the build, so the reader gets the one handed back here, not a fixed
    // number.
    const int unit = open_for_build(text, b);
    // The tests expect 0 or 1, so -1 exposes a reader that returned without setting the flag.
    int ierr = -1;
    module_time::inputdata(unit, 6, control::err_unit, ierr);
    return ierr;
  }
};

// Written only when the reader returns with ierr 1. A fault that ends the run stops before this
// line, so those tests leave it out.
const std::string closing = " (module_time)    (inputdata)\n";
const std::string data_error = " ### error : data error\n";
// What END_TIME must hold when the key is omitted: the largest double, so that no simulated time
// reaches it.
constexpr double no_end_time = std::numeric_limits<double>::max();

struct Valid {
  const char* text;
  int start, end;
  double end_time;
  bool steady;
  double toltime;
};

TEST_F(TimeGroup, ValidGroupsAndWhatTheyStore) {
  // FLOWCON 1 turns the steady-state test on and 2 turns it off. TOLTIME=1.0 is the upper limit
  // and is accepted, START and END may both be -1, and END may equal START.
  const Valid cases[] = {
      {" &time START=-1, END=-1, FLOWCON=2 /\n", -1, -1, no_end_time, false, 0.0},
      {" &time START=0 END=100 END_TIME=0.0 FLOWCON=1 TOLTIME=1.0 /\n", 0, 100, 0.0, true, 1.0},
      {" &time START=3 END=3 END_TIME=2.5 FLOWCON=1 TOLTIME=1.0e-5 /\n", 3, 3, 2.5, true, 1.0e-5},
      // FLOWCON 2 stores 0.0 whatever TOLTIME holds.
      {" &time START=5 END=9 FLOWCON=2 TOLTIME=-3.0 /\n", 5, 9, no_end_time, false, 0.0},
      // An omitted TOLTIME keeps the module's start value.
      {" &time START=1 END=10 FLOWCON=1 /\n", 1, 10, no_end_time, true, module_time::toltime_start},
      // Groups in any order; the first time group counts; a key given twice keeps the last value.
      {" &model FLOW='x' /\n &time START=1 START=2 END=4 FLOWCON=2 /\n &time START=7 END=8 FLOWCON=1 /\n",
       2, 4, no_end_time, false, 0.0},
  };
  for (const Valid& c : cases) {
    module_time::reset();
    clear_output();
    // A rejected group stores nothing worth comparing, so the test ends here and shows the
    // reader's error lines.
    ASSERT_EQ(read(c.text), 0) << c.text << err();
    EXPECT_EQ(module_time::START, c.start) << c.text;
    EXPECT_EQ(module_time::END, c.end) << c.text;
    EXPECT_EQ(module_time::END_TIME, c.end_time) << c.text;
    EXPECT_EQ(bool(module_time::steady_stop), c.steady) << c.text;
    // Exact comparison works because the value is stored as read, with no arithmetic on it.
    EXPECT_EQ(module_time::TOLTIME, c.toltime) << c.text;
    EXPECT_EQ(out() + err(), "") << c.text;
  }
  // The start value is a single-precision 0.001 widened to double, which differs from the double
  // 0.001. Writing the constant without the f would fail here.
  EXPECT_EQ(module_time::toltime_start, static_cast<double>(0.001f));
}

struct Fault {
  const char* text;
  std::string lines;  // on the error unit, before the closing line
};

TEST_F(TimeGroup, FaultsWriteTheirLinesAndTheClosingLine) {
  // The cases follow the order of the checks: start, end, end_time, flowcon. START=-2147483647 is
  // reported like an omitted START, so that value cannot be told from a missing one.
  const Fault cases[] = {
      {" &time END=2 FLOWCON=2 /\n", data_error + " lack of data : start\n"},
      {" &time START=-2147483647 END=2 FLOWCON=2 /\n", data_error + " lack of data : start\n"},
      {" &time START=-2 END=2 FLOWCON=2 /\n", data_error + " start =          -2\n it must be >= -1\n"},
      {" &time START=1 FLOWCON=2 /\n", data_error + " lack of data : end\n"},
      {" &time START=0 END=-1 FLOWCON=2 /\n", data_error + " end =          -1\n it must be >= start\n"},
      {" &time START=0 END=1 END_TIME=-1.0e-10 FLOWCON=2 /\n",
       data_error + " end_time =   -1.0000000000000000E-010\n it must be >= 0\n"},
      // The first failing check is the only one reported.
      {" &time START=-5 END_TIME=-1.0 /\n", data_error + " start =          -5\n it must be >= -1\n"},
      // An omitted FLOWCON is missing data, not a bad value.
      {" &time START=0 END=1 TOLTIME=0.1 /\n", data_error + " lack of data : flowcon\n"},
  };
  for (const Fault& c : cases) {
    module_time::reset();
    clear_output();
    EXPECT_EQ(read(c.text), 1) << c.text;
    EXPECT_EQ(err(), c.lines + closing) << c.text;
    EXPECT_EQ(out(), "") << c.text;
    // The module is reset before each case, so this shows that a rejected group leaves the
    // steady-state test off.
    EXPECT_FALSE(module_time::steady_stop) << c.text;
  }
}

TEST_F(TimeGroup, FlowconAndToltimeFaultsEndTheRunThroughTheErrorStop) {
  // With the accepted 1.0 of the valid groups, these cases fix the range of TOLTIME: above 0 and
  // up to 1. Both limits apply under FLOWCON=1; under FLOWCON=2 even -3.0 passes.
  const Fault cases[] = {
      {" &time START=0 END=1 FLOWCON=1 TOLTIME=0.0 /\n", " toltime must be great than zero\n"},
      {" &time START=0 END=1 FLOWCON=1 TOLTIME=-0.5 /\n", " toltime must be great than zero\n"},
      {" &time START=0 END=1 FLOWCON=1 TOLTIME=1.5 /\n", " toltime must be smaller than one\n"},
      {" &time START=0 END=1 FLOWCON=3 /\n", " flowcon must be 1 or 2\n"},
      {" &time START=0 END=1 FLOWCON=0 TOLTIME=0.1 /\n", " flowcon must be 1 or 2\n"},
  };
  for (const Fault& c : cases) {
    module_time::reset();
    clear_output();
    // The stop code is 9999, but an exit status keeps only its low eight bits: 9999 - 39 * 256 =
    // 15.
    EXPECT_EQ(stop_status([&] { read(c.text); }), 15) << c.text;
    EXPECT_EQ(err(), data_error + c.lines + " STOP Subroutine name: module_time/inputdata\nSTOP 9999\n") << c.text;
    EXPECT_EQ(out(), "") << c.text;
  }
}

TEST_F(TimeGroup, PreprocessorBuildStopsWithTheTextAndKeepsTheOtherChecks) {
  // This build stops with a text instead of a number, which gives exit status 1. The line starting
  // with "STOP Subroutine name" is absent too.
  EXPECT_EQ(stop_status([&] { read(" &time START=0 END=1 FLOWCON=1 TOLTIME=2.0 /\n", control::Build::pre); }), 1);
  EXPECT_EQ(err(), data_error + " toltime must be smaller than one\nSTOP module_time/inputdata\n");

  module_time::reset();
  clear_output();
  EXPECT_EQ(stop_status([&] { read(" &time START=0 END=1 FLOWCON=7 /\n", control::Build::pre); }), 1);
  EXPECT_EQ(err(), data_error + " flowcon must be 1 or 2\nSTOP module_time/inputdata\n");

  module_time::reset();
  clear_output();
  // A range fault returns to the caller in this build as well, with the same lines and closing
  // line as in the solver's.
  EXPECT_EQ(read(" &time START=0 END=-1 FLOWCON=2 /\n", control::Build::pre), 1);
  EXPECT_EQ(err(), data_error + " end =          -1\n it must be >= start\n" + closing);

  module_time::reset();
  clear_output();
  ASSERT_EQ(read(" &time START=2 END=6 END_TIME=1.0 FLOWCON=1 TOLTIME=0.5 /\n", control::Build::pre), 0);
  EXPECT_EQ(module_time::END, 6);
  EXPECT_EQ(module_time::TOLTIME, 0.5);
  EXPECT_TRUE(module_time::steady_stop);
}

}  // namespace
