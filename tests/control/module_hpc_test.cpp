// The hpc group: the CPU count against the process count, the monitor
// control volume, the preprocessor's CPU count, and the parallel file data.
#include "control/module_hpc.hpp"

#include "harness.hpp"

namespace {

// The module keeps its values between calls, so each test starts from a reset and repeats it
// before every further read.
class HpcGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_hpc::reset();
  }
  // nprocs is the number of processes that NCPU is compared with; by default it is 1, which a
  // group without NCPU satisfies.
  int read(const std::string& text, int nprocs = 1, int eunit = 6) {
    control_file(text, 10);
    int ierr = -1;
    module_hpc::inputdata(10, 6, eunit, nprocs, ierr);
    return ierr;
  }
};

const std::string closing = " (module_hpc)        (inputdata)\n";
// iostat -1 is the end-of-file status: the reader ran through the whole text without meeting the
// group.
const std::string end_of_file =
    " ### error : end of file\n namelist = hpc\n iostat =          -1\n (nml_errmsg0)\n" + closing;
const std::string stop_lines = " STOP Subroutine name: module_hpc/inputdata\n";

struct Valid {
  const char* text;
  int nprocs;
  int monitor;
};

TEST_F(HpcGroup, ValidGroupsGiveTheMonitorControlVolume) {
  // Key and group names are read without regard to case, and the first hpc group wins: MONITOR is
  // 7, not the 9 of the later group.
  const Valid cases[] = {
      {" &hpc /\n", 1, 1},
      {" &hpc NCPU=1, MONITOR=250 /\n", 1, 250},
      {" &files /\n &HPC monitor=7 ncpu=1 /\n &hpc MONITOR=9 /\n", 1, 7},
      // The group after an hpc_cntl group of the same stem.
      {" &hpc_cntl NPE=4 /\n &hpc MONITOR=3 /\n", 1, 3},
      {" &hpc NCPU=4, MONITOR=2 /\n", 4, 2},
  };
  for (const Valid& c : cases) {
    module_hpc::reset();
    clear_output();
    ASSERT_EQ(read(c.text, c.nprocs), 0) << c.text << out();
    EXPECT_EQ(out(), "") << c.text;
    EXPECT_EQ(module_hpc::monitor_cv, c.monitor) << c.text;
    // Even the case with NCPU=4 on four processes leaves ncpu at 1; this build checks the count
    // but does not keep it.
    EXPECT_EQ(module_hpc::ncpu, 1) << c.text;
  }
}

struct Fatal {
  const char* text;
  int nprocs;
  const char* line;
};

TEST_F(HpcGroup, WrongCpuCountOrMonitorEndsTheRun) {
  // The message gives the process count, not the NCPU that was read: NCPU=1 on two processes
  // prints 2. The CPU count is checked first, so NCPU=0 with MONITOR=0 reports only the count.
  const Fatal cases[] = {
      {" &hpc NCPU=2 /\n", 1, "  ### ERR : ncpu must be equal to           1\n"},
      {" &hpc NCPU=1 /\n", 2, "  ### ERR : ncpu must be equal to           2\n"},
      {" &hpc NCPU=0, MONITOR=0 /\n", 1, "  ### ERR : ncpu must be equal to           1\n"},
      {" &hpc MONITOR=0 /\n", 1, "  ### ERR : MONITOR CELL NUMBER have be > 0           0\n"},
      {" &hpc MONITOR=-3 /\n", 1, "  ### ERR : MONITOR CELL NUMBER have be > 0          -3\n"},
  };
  for (const Fatal& c : cases) {
    module_hpc::reset();
    clear_output();
    EXPECT_EQ(stop_status([&] { read(c.text, c.nprocs); }), 15) << c.text;
    EXPECT_EQ(out(), std::string(c.line) + stop_lines) << c.text;
    EXPECT_EQ(err(), "STOP 9999\n") << c.text;
  }
}

TEST_F(HpcGroup, PreprocessorBuildKeepsTheCpuCountWithoutChecks) {
  control::set_build(control::Build::pre);
  // NCPU=4 on one process and MONITOR=0 would each end a solver run; here both pass, and ncpu
  // takes the value read.
  const struct {
    const char* text;
    int ncpu;
  } cases[] = {{" &hpc NCPU=4, MONITOR=0 /\n", 4}, {" &hpc /\n", 1}, {" &hpc NCPU=1, MONITOR=12 /\n", 1}};
  for (const auto& c : cases) {
    module_hpc::reset();
    clear_output();
    control_file(c.text, 1);
    int ierr = -1;
    module_hpc::inputdata(1, 6, 6, 1, ierr);
    EXPECT_EQ(ierr, 0) << c.text;
    EXPECT_EQ(out(), "") << c.text;
    EXPECT_EQ(module_hpc::ncpu, c.ncpu) << c.text;
    EXPECT_EQ(module_hpc::monitor_cv, 1) << c.text;  // MONITOR is read, not kept
  }
  module_hpc::reset();
  clear_output();
  // The group is required in this build: hpc_cntl shares only the first letters and does not count
  // as hpc, so the reader returns 1 and ncpu keeps its start value.
  control_file(" &hpc_cntl NPE=4 /\n", 1);
  int ierr = -1;
  module_hpc::inputdata(1, 6, 6, 1, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(out(), end_of_file);
  EXPECT_EQ(module_hpc::ncpu, 1);
}

TEST_F(HpcGroup, ParallelFileDataIsClearedWithoutMessages) {
  // Names and counters are filled first, since otherwise the clearing could not be seen.
  for (int i = 1; i <= module_hpc::nhpcfile; ++i) module_hpc::hpc_file(i) = "dir_0001/file";
  module_hpc::hpc_counters = {7, 8, 9};
  int ierr = 7;
  module_hpc::init_hpcfiles(1, 2, 10, 6, 6, ierr);
  // The 7 comes back unchanged: this call doesn't set ierr, so a caller has to give it a value
  // beforehand.
  EXPECT_EQ(ierr, 7);
  EXPECT_EQ(module_hpc::hpc_counters, (std::array<std::int32_t, 3>{1, 0, 0}));
  for (int i = 1; i <= module_hpc::nhpcfile; ++i) EXPECT_TRUE(module_hpc::hpc_file(i).is_blank()) << i;
  EXPECT_EQ(out(), "");
}

}  // namespace
