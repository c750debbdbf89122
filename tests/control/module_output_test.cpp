// The output groups: the schedule tables they give, inherited keys, every
// check in both builds, and the schedule test that reads the tables.
#include "control/module_output.hpp"

#include "harness.hpp"

namespace {

using module_output::out_end;
using module_output::out_inter;
using module_output::out_nspec;
using module_output::out_on;
using module_output::out_spec;
using module_output::out_start;
using module_output::out_type;

// Fixture for both halves of the module: read() fills the schedule tables from a control file, and
// due_steps() then runs the schedule test over them.
class OutputGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The tables and the progress of each series outlive a test, so they are cleared before the
    // next one.
    module_output::reset();
  }
  int read(const std::string& text, int eunit = 6) {
    // With the default error unit the fault lines land in out(); a test that passes 0 finds them
    // in err().
    control_file(text, 10);
    int ierr = -1;
    module_output::inputdata(10, 6, eunit, ierr);
    return ierr;
  }
  // Due flags of one kind over a run of steps 1..last with time step dt.
  static std::vector<int> due_steps(std::string_view fnam, int first, int last, double dt) {
    // Walks from first, which need not be 1, to last in rising order, as a run would. The schedule
    // test remembers how far a time series has got, so a kind should be walked once per read.
    std::vector<int> due;
    for (int step = first; step <= last; ++step) {
      // -2 is not a result of the schedule test, so a call that left the flag alone would fail the
      // check below. That check also rejects -1, the answer for a kind without a group.
      int flag = -2;
      module_output::outchk(fnam, step, step * dt, dt, flag);
      if (flag == 1) due.push_back(step);
      EXPECT_TRUE(flag == 0 || flag == 1) << fnam << " step " << step << " flag " << flag;
    }
    return due;
  }
};

const std::string closing = " (module_output)    (inputdata)\n";
const std::string data_error = " ### error : data error\n";
// The end stored when END is not given: the largest 32-bit integer, which a double holds exactly,
// so it can be compared with ==.
constexpr double no_end = 2147483647.0;

// A value as the option-word lines show it: the whole field of its key.
std::string field(const std::string& v, std::size_t width) { return v + std::string(width - v.size(), ' '); }

// One kind's row of the tables.
struct Row {
  // The row number of the kind: restart 1, result 2, history 3, force 4, anim 5.
  int file;
  // The code of the option word: inter_i 1, spec_i 2, inter_t 3, spec_t 4. It is 0 for a kind that
  // had no group.
  int type;
  // These three are 0 for the listed types, just as nspec is 0 for the interval types, even when
  // the group inherited values for them.
  double start, end, inter;
  int nspec;
  std::vector<double> listed;  // out_spec(1:10, file)
};

// Compares one kind's whole row with the tables. The row may list at most 10 moments, since they
// are copied into a vector of that size.
void expect_row(const Row& r, const std::string& text) {
  EXPECT_TRUE(out_on(r.file)) << text << " file " << r.file;
  EXPECT_EQ(out_type(r.file), r.type) << text << " file " << r.file;
  EXPECT_EQ(out_start(r.file), r.start) << text << " file " << r.file;
  EXPECT_EQ(out_end(r.file), r.end) << text << " file " << r.file;
  EXPECT_EQ(out_inter(r.file), r.inter) << text << " file " << r.file;
  EXPECT_EQ(out_nspec(r.file), r.nspec) << text << " file " << r.file;
  // Padding with zeros makes the loop check the unused places too, so a moment stored beyond NSPEC
  // would be caught.
  std::vector<double> listed(10, 0.0);
  std::copy(r.listed.begin(), r.listed.end(), listed.begin());
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(out_spec(k, r.file), listed[static_cast<std::size_t>(k - 1)]) << text << " k " << k;
}

struct Valid {
  std::string text;
  std::vector<Row> rows;  // every other kind keeps its start values
};

TEST_F(OutputGroup, ValidGroupsFillTheirKindsRows) {
  // The groups are read in order and a key left out keeps the value of the group before. In the
  // last case anim gives INTER=2, force is of a listed type and stores no interval, and history
  // still receives 2. Short forms work while they fit one word: h and hist are history, resu is
  // result.
  const Valid cases[] = {
      {" &model /\n", {}},
      {" &output FILE='restart', TYPE='inter_i', START=0, INTER=100 /\n",
       {{1, 1, 0.0, no_end, 100.0, 0, {}}}},
      {" &output FILE='resu', TYPE='inter_t', START=0.5, END=0.5, INTER=0 /\n",
       {{2, 3, 0.5, 0.5, 0.0, 0, {}}}},
      {" &output FILE='h', TYPE='spec_t', NSPEC=3, SPEC=1.5, 2.5, 3.5 /\n",
       {{3, 4, 0.0, 0.0, 0.0, 3, {1.5, 2.5, 3.5}}}},
      // Moments given beyond NSPEC are not taken.
      {" &output FILE='force', TYPE='spec_i', NSPEC=2, SPEC=10, 20, 30 /\n",
       {{4, 2, 0.0, 0.0, 0.0, 2, {10.0, 20.0}}}},
      {" &output FILE='anim', TYPE='spec_i', NSPEC=10, SPEC=1,2,3,4,5,6,7,8,9,10 /\n",
       {{5, 2, 0.0, 0.0, 0.0, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}},
      // Longer values are matched on the first word's length.
      {" &OUTPUT file='restartfile', type='inter_ixyz', start=5, end=50, inter=5 /\n",
       {{1, 1, 5.0, 50.0, 5.0, 0, {}}}},
      // A later group inherits TYPE, START, INTER, NSPEC and SPEC; FILE and END are reset.
      {" &output FILE='result', TYPE='inter_t', START=0.5, END=2, INTER=0.1 /\n"
       " &time /\n &output FILE='force' /\n",
       {{2, 3, 0.5, 2.0, 0.1, 0, {}}, {4, 3, 0.5, no_end, 0.1, 0, {}}}},
      {" &output FILE='anim', TYPE='spec_t', NSPEC=2, SPEC=4, 8 /\n &output FILE='hist' /\n",
       {{5, 4, 0.0, 0.0, 0.0, 2, {4.0, 8.0}}, {3, 4, 0.0, 0.0, 0.0, 2, {4.0, 8.0}}}},
      // Every kind, in any order, among other groups; an interval group passes
      // with NSPEC and SPEC not given.
      {" &output FILE='anim', TYPE='inter_i', START=1, INTER=2 /\n &files /\n"
       " &output FILE='force', TYPE='spec_i', NSPEC=1, SPEC=7 /\n"
       " &output FILE='history', TYPE='inter_i', START=3, END=9 /\n"
       " &output FILE='result', TYPE='inter_t', START=0, INTER=0.25 /\n"
       " &output FILE='restart', TYPE='spec_t', NSPEC=2, SPEC=0.5, 1 /\n",
       {{5, 1, 1.0, no_end, 2.0, 0, {}},
        {4, 2, 0.0, 0.0, 0.0, 1, {7.0}},
        {3, 1, 3.0, 9.0, 2.0, 0, {}},
        {2, 3, 0.0, no_end, 0.25, 0, {}},
        {1, 4, 0.0, 0.0, 0.0, 2, {0.5, 1.0}}}},
  };
  for (const Valid& c : cases) {
    module_output::reset();
    clear_output();
    // The output is added to the message because, when a valid group is refused, the reader's own
    // lines tell which check did it.
    ASSERT_EQ(read(c.text), 0) << c.text << out();
    EXPECT_EQ(out(), "") << c.text;
    // Six flags so that the kinds 1 to 5 can index directly; place 0 stays unused.
    std::vector<bool> named(6, false);
    for (const Row& r : c.rows) {
      expect_row(r, c.text);
      named[static_cast<std::size_t>(r.file)] = true;
    }
    // Kinds the file did not name must still be off, which catches a group written to the wrong
    // row.
    for (int f = 1; f <= 5; ++f) {
      if (named[static_cast<std::size_t>(f)]) continue;
      EXPECT_FALSE(out_on(f)) << c.text << " file " << f;
      EXPECT_EQ(out_type(f), 0) << c.text << " file " << f;
    }
  }
}

struct Fault {
  std::string text;
  std::string lines;  // before the closing line
};

TEST_F(OutputGroup, ChecksWriteTheirLinesOnTheErrorUnitAndTheClosingLine) {
  const std::string chk = " (nml_chkchr0)\n";
  // A word that begins two choices is ambiguous: res fits restart and result, inter fits inter_i
  // and inter_t. The value is shown padded to its key's width, 20 for FILE and 10 for TYPE. An
  // interval type is checked for START, END and INTER; a listed type for NSPEC and then for the
  // first moment not given, here number 2.
  const Fault cases[] = {
      {" &output TYPE='inter_i', START=0, INTER=1 /\n", data_error + " lack of data : file\n" + chk},
      {" &output FILE='res', TYPE='inter_i', START=0, INTER=1 /\n",
       data_error + " file = " + field("res", 20) + "\n ambiguous word\n" + chk},
      {" &output FILE='Restart', TYPE='inter_i', START=0, INTER=1 /\n",
       data_error + " file = " + field("Restart", 20) + "\n unknown word\n" + chk},
      {" &output FILE='result', START=0, INTER=1 /\n", data_error + " lack of data : type\n" + chk},
      {" &output FILE='result', TYPE='inter', START=0, INTER=1 /\n",
       data_error + " type = " + field("inter", 10) + "\n ambiguous word\n" + chk},
      {" &output FILE='result', TYPE='s', NSPEC=1, SPEC=1 /\n",
       data_error + " type = " + field("s", 10) + "\n ambiguous word\n" + chk},
      // A bad FILE and a bad TYPE are both reported.
      {" &output FILE='x', TYPE='every' /\n",
       data_error + " file = " + field("x", 20) + "\n unknown word\n" + chk + data_error +
           " type = " + field("every", 10) + "\n unknown word\n" + chk},
      {" &output FILE='result', TYPE='inter_i', INTER=1 /\n", data_error + " lack of data : start\n"},
      {" &output FILE='result', TYPE='inter_i', START=10, END=5, INTER=1 /\n",
       data_error + " end =    5.0000000000000000     \n it must be >= start\n"},
      {" &output FILE='result', TYPE='inter_t', START=0 /\n", data_error + " lack of data : inter\n"},
      {" &output FILE='result', TYPE='inter_t', START=0, INTER=-1 /\n",
       data_error + " inter =   -1.0000000000000000     \n it must be >= 0\n"},
      {" &output FILE='result', TYPE='spec_i' /\n", data_error + " lack of data : nspec\n"},
      {" &output FILE='result', TYPE='spec_t', NSPEC=0 /\n", data_error + " nspec =           0\n it must be > 0\n"},
      {" &output FILE='result', TYPE='spec_t', NSPEC=3, SPEC(1)=1, SPEC(3)=3 /\n",
       data_error + " lack of data : spec(i)\n i =           2\n"},
      // NSPEC is checked against its capacity before anything else, in any group.
      {" &output FILE='result', TYPE='inter_i', START=0, INTER=1, NSPEC=11 /\n",
       " ### error : parameter error\n mspec =          10\n it must be >=          11\n"
       " reset mspec in (module_output)\n (nml_chksiz)\n"},
      {" &output FILE='result', NSPEC=11, COLOUR=2 /\n",
       " ### error : parameter error\n mspec =          10\n it must be >=          11\n"
       " reset mspec in (module_output)\n (nml_chksiz)\n"},
  };
  for (const Fault& c : cases) {
    module_output::reset();
    clear_output();
    // Error unit 0 separates the fault lines from the log on unit 6, so the test can also require
    // that the log stays empty.
    EXPECT_EQ(read(c.text, 0), 1) << c.text;
    EXPECT_EQ(err(), c.lines + closing) << c.text;
    EXPECT_EQ(out(), "") << c.text;
    // A group must pass its checks before its row is switched on, so a refused first group leaves
    // no kind active.
    for (int f = 1; f <= 5; ++f) EXPECT_FALSE(out_on(f)) << c.text;
  }
}

TEST_F(OutputGroup, SecondGroupOfAKindNamesTheFirst) {
  // resul is a short form of result, so the third group repeats the second. Repeats are recognised
  // by the kind and not by the spelling.
  EXPECT_EQ(read(" &output FILE='restart', TYPE='inter_i', START=0, INTER=10 /\n"
                 " &output FILE='result' /\n &output FILE='resul', TYPE='spec_i', NSPEC=1, SPEC=3 /\n"
                 " &output FILE='force' /\n"),
            1);
  // The sequence number is that of the earlier group for the same kind: restart is 1 and result is
  // 2.
  EXPECT_EQ(out(), data_error + " file = " + field("resul", 20) + "\n this file already specified in previous line\n"
                                " sequence no. of the line =           2\n" + closing);
  // The groups before the faulty one stay stored; the one after it is not read.
  expect_row({1, 1, 0.0, no_end, 10.0, 0, {}}, "restart");
  expect_row({2, 1, 0.0, no_end, 10.0, 0, {}}, "result");
  EXPECT_FALSE(out_on(4));
}

TEST_F(OutputGroup, PreprocessorBuildReadsTheSameWay) {
  // control_file() and unit 10 are used as before, so only the build differs from the earlier
  // tests.
  control::set_build(control::Build::pre);
  ASSERT_EQ(read(" &output FILE='restart', TYPE='inter_i', START=0, INTER=5 /\n"), 0);
  expect_row({1, 1, 0.0, no_end, 5.0, 0, {}}, "pre");
  module_output::reset();
  EXPECT_EQ(read(" &output FILE='result', TYPE='inter_t', START=0 /\n"), 1);
  EXPECT_EQ(out(), data_error + " lack of data : inter\n" + closing);
}

// The schedule test.

TEST_F(OutputGroup, KindWithoutAGroupIsNeverDue) {
  // A group for another kind has to be read first: with no tables set at all the schedule test
  // ends the run and does not answer -1.
  ASSERT_EQ(read(" &output FILE='result', TYPE='inter_i', START=0, INTER=1 /\n"), 0);
  for (int step : {0, 1, 100}) {
    // Starts at 5 so that the -1 must come from the call.
    int flag = 5;
    module_output::outchk("restart", step, step * 0.1, 0.1, flag);
    EXPECT_EQ(flag, -1);
  }
}

TEST_F(OutputGroup, StepIntervalSeries) {
  ASSERT_EQ(read(" &output FILE='restart', TYPE='inter_i', START=10, INTER=5, END=30 /\n"
                 " &output FILE='result', TYPE='inter_i', START=2.5, INTER=0, END=30.5 /\n"),
            0);
  // Both ends belong to the series: it starts at step 10 and still includes step 30.
  EXPECT_EQ(due_steps("restart", 1, 40, 1.0), (std::vector<int>{10, 15, 20, 25, 30}));
  // START and END rounded half away from zero; INTER 0 acts as 1.
  std::vector<int> every;
  // START=2.5 becomes 3 and END=30.5 becomes 31, so each step from 3 to 31 is due.
  for (int s = 3; s <= 31; ++s) every.push_back(s);
  EXPECT_EQ(due_steps("resu", 1, 40, 1.0), every);
}

TEST_F(OutputGroup, RestartedRunJoinsTheSeries) {
  ASSERT_EQ(read(" &output FILE='restart', TYPE='inter_i', START=10, INTER=5, END=30 /\n"), 0);
  // The first call comes at step 23. The series stays tied to START, so the next due step is 10 +
  // 3 * 5 = 25 and not 23 + 5 = 28.
  EXPECT_EQ(due_steps("restart", 23, 40, 1.0), (std::vector<int>{25, 30}));
}

TEST_F(OutputGroup, ListedStepsAndTimes) {
  ASSERT_EQ(read(" &output FILE='restart', TYPE='spec_i', NSPEC=3, SPEC=3, 7.5, 40 /\n"
                 " &output FILE='result', TYPE='spec_t', NSPEC=2, SPEC=0.5005, 0.2025 /\n"),
            0);
  // The listed step 7.5 is rounded to 8, and 40 lies beyond the 20 steps walked.
  EXPECT_EQ(due_steps("restart", 1, 20, 1.0), (std::vector<int>{3, 8}));
  // Within 0.1 * dt of a listed time only: 0.5005 is hit at 0.50, 0.2025 never.
  EXPECT_EQ(due_steps("result", 1, 60, 0.01), (std::vector<int>{50}));
}

TEST_F(OutputGroup, TimeIntervalSeries) {
  ASSERT_EQ(read(" &output FILE='restart', TYPE='inter_t', START=0.0, INTER=0.1, END=0.3 /\n"
                 " &output FILE='result', TYPE='inter_t', START=0.0, INTER=0.1 /\n"
                 " &output FILE='history', TYPE='inter_t', START=0.05, INTER=0 /\n"),
            0);
  // Step times such as 30 * 0.01 need not equal the listed point exactly, so the tolerance of 0.1
  // * dt is what makes steps 10, 20 and 30 hit. END=0.3 is still due and 0.4 is not.
  EXPECT_EQ(due_steps("restart", 1, 40, 0.01), (std::vector<int>{10, 20, 30}));
  // A first call at 0.35 moves the next point to 0.4.
  EXPECT_EQ(due_steps("result", 35, 60, 0.01), (std::vector<int>{40, 50, 60}));
  // INTER 0: due at every step from START - eps on.
  std::vector<int> every;
  // START=0.05 is reached at step 5, since 5 * 0.01 = 0.05.
  for (int s = 5; s <= 9; ++s) every.push_back(s);
  EXPECT_EQ(due_steps("history", 1, 9, 0.01), every);
}

TEST_F(OutputGroup, ScheduleTestFaultsEndTheRun) {
  int flag = 0;
  // No group has been read yet, so the check for set tables stops the run before the name or dt is
  // looked at.
  EXPECT_EQ(stop_status([&] { module_output::outchk("result", 1, 0.1, 0.1, flag); }), 15);
  EXPECT_EQ(out(), " ### program error -1- (module_output)    (outchk)(modutl_chkset)\n"
                   " id,jset,iset=>           1           0\n"
                   " STOP Subroutine name: modutl_setnow\n");

  // With valid tables in place the calls below get past that first check and reach the checks of
  // the name and the tolerance.
  ASSERT_EQ(read(" &output FILE='result', TYPE='inter_t', START=0, INTER=1 /\n"), 0);
  const std::string stop = " STOP Subroutine name: module_output/outchk\n";
  // The name follows the matching of FILE: res is ambiguous, the capital in Result makes it
  // unknown, and a blank name is refused.
  for (const char* word : {"res    ", "Result ", "       ", "x"}) {
    clear_output();
    EXPECT_EQ(stop_status([&] { module_output::outchk(word, 1, 0.1, 0.1, flag); }), 15) << word;
    // The refused name is echoed with its trailing blanks, so the expected text uses the word
    // exactly as passed.
    EXPECT_EQ(out(), " ### program error -1- (module_output)    (outchk)\n fnam = " + std::string(word) + "\n" + stop);
    EXPECT_EQ(err(), "STOP 9999\n");
  }
  clear_output();
  // The trailing blank in the name is accepted, so the call gets as far as the tolerance: 0.1 * dt
  // is 0 for dt = 0, and a tolerance of 0 is refused.
  EXPECT_EQ(stop_status([&] { module_output::outchk("result ", 1, 0.1, 0.0, flag); }), 15);
  EXPECT_EQ(out(), " ### program error -2- (module_output)    (outchk)\n eps =    0.0000000000000000     \n" + stop);
}

}  // namespace
