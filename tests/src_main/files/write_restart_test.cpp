// The restart file: its records and their layout, the files each schedule
// leaves, the names of interval schedules, the log box, and the failures.
#include <filesystem>
#include <map>

#include "control/module_Euler2ph.hpp"
#include "files_harness.hpp"

namespace {

using namespace testing_files;
using testing_control::rec;

// Values in each record of a restart file.
std::vector<std::size_t> lengths(const std::string& name) {
  std::vector<std::size_t> n;
  // The remainder of the division is dropped, so a record of 20 bytes counts as 2, the same as one
  // of 16.
  for (const auto& r : ReadRecords(name)) n.push_back(r.size() / 8);
  return n;
}

// One set of counts and the record lengths it must give. The lengths show the order of the counts:
// vertex control volumes, all control volumes, faces, species, scalars.
struct LayoutCase {
  const char* name;
  Counts counts;
  int two_phase;
  std::vector<std::size_t> lengths;  // record 1 of 5 four-byte values, record 2 of 16 bytes
};

TEST_F(FilesTest, RestartRecordsHoldTheCountsAndWholeColumns) {
  // In the first case the velocity takes 3 * 14115 = 42345 values, the two scalars 2 * 14115 =
  // 28230, and the momentum history 2 levels * 3 columns * 9223 = 55338. Without scalars their
  // record is absent, but without species the record stays and is empty. A second phase adds five
  // records at the end: 6, 12, 18, 9 and 24 values.
  const LayoutCase cases[] = {
      {"one species, two scalars", {9223, 14115, 60766, 1, 2},
       0, {2, 2, 14115, 14115, 14115, 14115, 42345, 28230, 60766, 55338}},
      {"no scalars: nine records", {9223, 14115, 60766, 1, 0}, 0, {2, 2, 14115, 14115, 14115, 14115, 42345, 60766, 55338}},
      {"no species: an empty record", {4, 6, 9, 0, 1}, 0, {2, 2, 6, 6, 6, 0, 18, 6, 9, 24}},
      {"the second phase after the first", {4, 6, 9, 2, 0}, 1, {2, 2, 6, 6, 6, 12, 18, 9, 24, 6, 12, 18, 9, 24}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run inside one test, for which gtest sets the fixture up just once, so each case
    // renews it by hand.
    TearDown();
    SetUp();
    module_Euler2ph::EULER2PH = c.two_phase;
    sizes(c.counts);
    groups(" &files RESTART='rst' /\n &output FILE='restart', TYPE='spec_i', NSPEC=1, SPEC=7 /\n");
    ASSERT_EQ(restart(7), 0) << out();
    const std::vector<std::size_t> n = lengths("rst");
    EXPECT_EQ(n, c.lengths);
    const auto all = ReadRecords("rst");
    ASSERT_EQ(all.size(), c.lengths.size());
    // The exact sizes are checked here because lengths() cannot tell 20 bytes from 16.
    EXPECT_EQ(all[0].size(), 20u);
    EXPECT_EQ(all[1].size(), 16u);
    const Counts& k = c.counts;
    EXPECT_EQ(ValuesOf<std::int32_t>(all[0]), (std::vector<std::int32_t>{k.NALLCV, k.NCV, k.NCOMP, k.NRANS, k.NCVFAC}));
    // The same 16 bytes are read twice: as four-byte integers the first two are the step and the
    // phase switch, as doubles the second one, bytes 8 to 15, is the time.
    const auto head = ValuesOf<std::int32_t>(all[1]);
    EXPECT_EQ(head[0], 7);
    EXPECT_EQ(head[1], c.two_phase);
    EXPECT_EQ(ValuesOf<double>(all[1])[1], 0.07);
  }
}

// The values of each record, first index fastest, level 1 only; the mass
// fluxes are the faces', the momentum history both levels of the vertex
// control volumes.
TEST_F(FilesTest, RestartRecordsHoldTheSolversOwnNumbering) {
  const Counts c{4, 6, 9, 2, 1};
  sizes(c);
  groups(" &files RESTART='rst' /\n &output FILE='restart', TYPE='spec_t', NSPEC=1, SPEC=0.07 /\n");
  ASSERT_EQ(restart(7), 0) << out();
  const auto all = ReadRecords("rst");
  ASSERT_EQ(all.size(), 10u);
  // Builds the wanted record with the control volume or face running fastest, then the column,
  // then the level. Level 2 is wanted as the negative of level 1, so swapped or repeated levels
  // fail. The index r counts from 0, the message from 1.
  const auto expect = [&](std::size_t r, int id, int n, int ncol, int levels = 1) {
    std::vector<double> want;
    for (int l = 1; l <= levels; ++l)
      for (int col = 1; col <= ncol; ++col)
        for (int k = 1; k <= n; ++k) want.push_back((l == 1 ? 1 : -1) * value(id, k, col));
    EXPECT_EQ(ValuesOf<double>(all[r]), want) << "record " << r + 1;
  };
  expect(2, state_pressure, 6, 1);
  expect(3, pressure, 6, 1);
  expect(4, enthalpy, 6, 1);
  expect(5, mass_fraction, 6, 2);
  expect(6, velocity, 6, 3);
  expect(7, scalars, 6, 1);
  expect(8, mass_flux, 9, 1);
  expect(9, mom_hist, 4, 3, 2);
}

struct ScheduleCase {
  const char* name;
  std::string output;
  int last;             // the run's last step
  bool ends;            // the last step is the run's end
  std::map<std::string, int> files;  // file -> step it holds
};

TEST_F(FilesTest, EachScheduleLeavesItsFiles) {
  // Steps 100 and 200 are due in the first case and 250 is added as the run's end. Listed steps
  // share one name, so step 80 replaces step 50, and step 95 replaces it only when the run ends
  // there. An interval of 0.05 in time falls on steps 5 and 10; step 12 is neither due nor the
  // end.
  const ScheduleCase cases[] = {
      {"steps: one file per output, the last step too",
       " &output FILE='restart', TYPE='inter_i', START=100, INTER=100, END=1000 /\n", 250, true,
       {{"rst_100", 100}, {"rst_200", 200}, {"rst_250", 250}}},
      {"listed steps: one file of the last listed step",
       " &output FILE='restart', TYPE='spec_i', NSPEC=2, SPEC=50, 80 /\n", 95, false, {{"rst", 80}}},
      {"listed steps: replaced at the last step",
       " &output FILE='restart', TYPE='spec_i', NSPEC=2, SPEC=50, 80 /\n", 95, true, {{"rst", 95}}},
      {"times: named after the step", " &output FILE='restart', TYPE='inter_t', START=0, INTER=0.05, END=1 /\n",
       12, false, {{"rst_5", 5}, {"rst_10", 10}}},
      {"not scheduled: nothing, the last step neither", " &output FILE='result', TYPE='inter_i', START=1, INTER=1 /\n",
       20, true, {}},
  };
  for (const ScheduleCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    clear_output();
    sizes({});
    groups(" &files RESTART=' rst' /\n" + c.output);
    for (int step = 1; step <= c.last; ++step) ASSERT_EQ(restart(step, c.ends && step == c.last), 0) << step << out();
    std::map<std::string, int> found;
    // The scan takes in whatever begins with rst, so a file too many fails the comparison as well
    // as a missing one. The step is the first integer of record 2.
    for (const auto& e : std::filesystem::directory_iterator("."))
      if (e.path().filename().string().rfind("rst", 0) == 0)
        found[e.path().filename().string()] = ValuesOf<std::int32_t>(ReadRecords(e.path().string())[1])[0];
    EXPECT_EQ(found, c.files);
    if (c.files.empty()) {
      EXPECT_EQ(out(), "");
    }
  }
}

TEST_F(FilesTest, RestartLogBox) {
  sizes({});
  groups(" &files RESTART='rst' /\n &output FILE='restart', TYPE='inter_i', START=0, INTER=500 /\n");
  ASSERT_EQ(restart(500, false, 0.0025), 0);
  const std::string rule = "  |" + std::string(108, '*') + "|\n";
  EXPECT_EQ(out(), "\n" + rule + "  |           output restart file, iter=(       500), time=( 1.25000E+00)|\n" + rule);
}

// From step 1000000 the name takes the digits the step needs; a name that
// its suffix takes beyond 200 characters is refused.
TEST_F(FilesTest, RestartNamesOfLargeStepsAndLongNames) {
  sizes({});
  // 192 characters and the suffix _1000000 make exactly 200, which is still accepted; _10000000
  // makes 201 and is refused.
  const std::string base(192, 'r');
  groups(" &files RESTART='" + base + "' /\n &output FILE='restart', TYPE='inter_i', START=0, INTER=1 /\n");
  ASSERT_EQ(restart(1000000), 0);
  EXPECT_TRUE(std::filesystem::exists(base + "_1000000"));
  ASSERT_EQ(restart(1000001), 0);
  EXPECT_TRUE(std::filesystem::exists(base + "_1000001"));
  clear_output();
  EXPECT_EQ(restart(10000000), 1);
  EXPECT_EQ(out(), rec("### error : data error") + rec("RESTART = " + base) +
                       rec("with the step suffix _10000000 the restart file name is longer than 200 characters") +
                       rec("(write_restart)"));
}

TEST_F(FilesTest, RestartFailures) {
  sizes({});
  // Scheduled without a name: refused at the first call, due or not.
  groups(" &output FILE='restart', TYPE='inter_i', START=5, INTER=5 /\n");
  EXPECT_EQ(restart(1), 1);
  EXPECT_EQ(out(), rec("### error : data error") + rec("lack of restart file") + rec("(write_restart)"));

  // A file that cannot be written: the earlier one stays as it was.
  TearDown();
  SetUp();
  sizes({});
  groups(" &files RESTART='rst' /\n &output FILE='restart', TYPE='spec_i', NSPEC=2, SPEC=1, 2 /\n");
  ASSERT_EQ(restart(1), 0);
  const std::string before = read_file("rst");
  // A directory in place of the temporary file makes opening it for writing fail, and the entry
  // inside keeps a plain remove from clearing it away.
  std::filesystem::create_directories("rst.tmp/held");
  clear_output();
  EXPECT_EQ(restart(2), 1);
  EXPECT_EQ(read_file("rst"), before);
  const std::string head = rec(" ### ERR : file ", "rst", " write error") + " cannot open file rst.tmp for writing";
  EXPECT_EQ(out().substr(0, head.size()), head) << out();
  EXPECT_EQ(out().substr(out().size() - 17), rec("(write_restart)"));
}

}  // namespace
