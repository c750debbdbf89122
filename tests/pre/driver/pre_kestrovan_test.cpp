// The preprocessor's main program and control-file pass: banner, normal
// end, the failure end of the stage driver, and a failed pass.
#include "pre/driver/pre_kestrovan.hpp"

#include <cstdlib>

#include "pre/driver/banner.hpp"
#include "pre/pre_harness.hpp"
#include "stage_fakes.hpp"

namespace {

// A control file that every reader accepts; the grid named is never read
// (the grid stage reads nothing and the list and metric stages do nothing
// here: they have tests of their own).
const std::string groups = R"( &model FLOW='incompressible', TRBMDL='no' /
 &sizes MCELL=10, NCELL=8, MVRTX=40, NVRTX=27, MFACE=60, MEDGE=80, MSSFBC=30, NCOMP=1 /
 &Eul2ph EULER2PH=0 /
 &fluid IMAT_U=1, MUOPT='constant', MU=1.8e-5, PRANDTL=0.72, POISSON_START=0, CNV_VV='1st', CNV_TY='1st' /
 &flags INTEG_VV='implicit', INTEG_TY='implicit', INTEG_KE='implicit' /
 &time START=-1, END=100, FLOWCON=2 /
 &deltat OPTION='constant', DT=0.01 /
 &simple ITER=20, TOLSIMP=1.0e-4 /
 &species NAME='N2', WEIGHT=0.0280134, FLAG_A7=1, TREF=298.15, LEWIS=1.0, T=5000.0, 1000.0, 300.0,
   A= 0.02926640E+02, 0.14879768E-02, -0.05684760E-05, 0.10097038E-09, -0.06753351E-13, -0.09227977E+04,
      0.05980528E+02, 0.03298677E+02, 0.14082404E-02, -0.03963222E-04, 0.05641515E-07, -0.02444854E-10,
     -0.10208999E+04, 0.03950372E+02 /
 &hpc NCPU=1, MONITOR=1 /
 &sound FLOW_SOUND='no' /
)";
const std::string files = " &files LOG='run.log', ERRMSG='run.err', GDFORMAT='GF', KVRGRID='box.kvr' /\n";
const std::string initial = " &initial IMAT_U=1, T=300., P=1.01325e5, U=0., V=0., W=0., YS=1.0, DENS=1.2 /\n";

// The text with its first `from` replaced by `to` (which must be there).
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class MainProgram : public testing_pre::PreTest {
 protected:
  // Runs the program on fort.1; returns its exit status.
  int run(const std::string& text) {
    pre::stages.pre_read_griddata = [](const GridSizes&, const GridCounts&, GridArrays&, int&) {};
    testing_pre::skip_list_stages();
    testing_pre::skip_output_stages();
    write_file("fort.1", text);
    int result = -1;
    const int stopped = stop_status([&] { result = pre_KESTROVAN(); });
    std::string message;
    runtime::units::close_all(message);
    return stopped >= 0 ? stopped : result;
  }
  static std::string banner() {
    return "\n" + pre::rule_line() + "\n" + pre::title_line(" Welcome to Kestrovan ") + "\n" + pre::rule_line() + "\n";
  }
};

const std::string stage_lines =
    "\n\n" + pre::rule_line() + "\n" + pre::title_line(" LIST SERIAL CPU MESH ") + "\n" + pre::rule_line() +
    "\n"
    "     ###    Initialing... Please wait.\n"
    "     ###    LIST FACE ... \n"
    "     ###    LIST FACEPR ...\n"
    "     ###    LIST FACEBC ...\n"
    "     ###    LIST FACEIN ...\n"
    "     ###    LIST EDGE ...\n"
    "     ###    LIST FACECHK ...\n"
    "     ###    BC CHECK ...\n"
    "     ###    LIST SOLID ...\n"
    "     ###    LIST FLUID ...\n"
    "     ###    MAKE METRIC ......\n"
    "     ###    LIST TOUCH_INLET ...\n"
    "     ###    LIST FLUID/SOLID INTERFACE ...\n"
    "     ###    READ_INITIAL...\n";

TEST_F(MainProgram, NormalEndWritesTheRunTimeAndClosingLines) {
  EXPECT_EQ(run(files + groups + initial), 0);
  EXPECT_EQ(out(), banner());
  EXPECT_EQ(read_file("run.err"), "");
  const std::string log = read_file("run.log");
  const std::size_t at = log.find(stage_lines);
  ASSERT_NE(at, std::string::npos) << log;
  // The run time, a list-directed real of the processor time, is masked.
  const std::string head = "     ###    READ_SOURCE...\n" + pre::rule_line() + "\n     %%%    RUN TIME (S) : ";
  std::string tail = log.substr(at + stage_lines.size());
  ASSERT_TRUE(tail.starts_with(head)) << tail;
  const std::size_t end = tail.find('\n', head.size());
  const std::string value = tail.substr(head.size(), end - head.size());
  EXPECT_GE(std::strtod(value.c_str(), nullptr), 0.0) << value;
  EXPECT_EQ(tail.substr(end), "\n     %%%    Pre-Exec  terminated normaly\n" + pre::rule_line() + "\n");
}

TEST_F(MainProgram, StageFailureEndsWithStopCode9999) {
  // Without its initial group the fluid fails the initial-value check.
  EXPECT_EQ(run(files + groups), 15);
  EXPECT_EQ(err(), "STOP 9999\n");
  EXPECT_EQ(read_file("run.err"),
            " ### ERR-1: IMAT_U=           1  Initial condition is NOT specified in namelist/initial\n"
            " (nml_init)\n (read_initial)\n (pre_main)\n (pre_KESTROVAN)\n     ###    EXECUTION TERMINATED ABNORMALY\n");
  // The message unit differs from the error unit: the last line on both,
  // and no run-time lines.
  const std::string log = read_file("run.log");
  EXPECT_TRUE(log.ends_with(stage_lines + "     ###    EXECUTION TERMINATED ABNORMALY\n")) << log;
}

TEST_F(MainProgram, OnTheConsoleTheAbnormalEndIsWrittenOnce) {
  EXPECT_EQ(run(" &files GDFORMAT='SC' /\n" + groups), 15);
  EXPECT_TRUE(out().ends_with(" (read_initial)\n (pre_main)\n (pre_KESTROVAN)\n     ###    EXECUTION TERMINATED ABNORMALY\n"))
      << out();
  EXPECT_EQ(out().find("RUN TIME"), std::string::npos);
}

TEST_F(MainProgram, FailedPassKeepsItsLinesAndExitsWithStatusOne) {
  struct Case {
    std::string text;
    std::string tail;
  } cases[] = {
      // The files group missing: its reader reports on the console.
      {groups, " ### error : end of file\n namelist = files\n iostat =          -1\n (module_io)    (inputdata)\n"
               " (pre_namelist_admin)\n"},
      // A fault of the sizes group, after the groups before it were read.
      {" &files GDFORMAT='SC' /\n" + replaced(groups, "MEDGE=80", "MEDGE=0"),
       " ### error : data error\n medge =           0\n it must be >=           1\n (nml_sizes)\n"
       " (pre_namelist_admin)\n"},
      // A late reader: the hpc group missing.
      {" &files GDFORMAT='SC' /\n" + replaced(groups, " &hpc NCPU=1, MONITOR=1 /\n", ""),
       " ### error : end of file\n namelist = hpc\n iostat =          -1\n (nml_errmsg0)\n (module_hpc)        (inputdata)\n"
       " (pre_namelist_admin)\n"},
  };
  for (const Case& c : cases) {
    testing_pre::reset_modules();
    control::log_unit = control::err_unit = 6;
    clear_output();
    EXPECT_EQ(run(c.text), 1);
    EXPECT_EQ(err(), "STOP at pre_namelist_admin\n");
    EXPECT_TRUE(out().ends_with(c.tail)) << out();
    EXPECT_EQ(out().find("LIST SERIAL"), std::string::npos);
  }
}

TEST_F(MainProgram, NoControlFile) {
  EXPECT_EQ(run(""), 1);  // an empty fort.1: the files group is missing
  std::filesystem::remove("fort.1");
  clear_output();
  testing_pre::reset_modules();
  int status = stop_status([] { pre_KESTROVAN(); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out(), banner() + " *** can not open fort.1 fileifli  =           1 iostat=           2\n (pre_namelist_admin)\n");
  EXPECT_FALSE(std::filesystem::exists("fort.1"));
}

// The counts that leave the pass reach the stage driver.
struct CountsSeen {
  static inline int ncomp = -1, nrans = -1;
  static void call(const GridCounts& c, int&, int&) {
    ncomp = c.NCOMP;
    nrans = c.NRANS;
  }
};

TEST_F(MainProgram, PassHandsTheSpeciesAndScalarCountsToTheDriver) {
  pre::stages.read_initial = &CountsSeen::call;
  // "KE" gives two turbulence quantities; the scalar group adds one.
  const std::string ke = replaced(replaced(groups, "TRBMDL='no'", "TRBMDL='KE'"), "CNV_TY='1st'",
                                  "CNV_TY='1st', CNV_KE='1st'") +
                         " &scalar SCALAR_NAME='dye' /\n &kemodel KLOW=1.e-10, EPSLOW=1.e-10 /\n";
  EXPECT_EQ(run(" &files GDFORMAT='SC' /\n" + ke), 0) << out();
  EXPECT_EQ(CountsSeen::ncomp, 1);
  EXPECT_EQ(CountsSeen::nrans, 3);
}

}  // namespace
