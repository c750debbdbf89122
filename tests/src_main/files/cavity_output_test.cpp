// The output files of a whole run of main01 on the bundled cavity: the
// restart files of its schedule and of the last step, the result file of
// the last step, and the start-up refusal.
#include <filesystem>

#include "result_reader.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/run_harness.hpp"

namespace {

using testing_control::rec;
using testing_driver::CavityRun;

const std::string time_line = "&time START=-1, END=100, FLOWCON=2 /";

TEST_F(CavityRun, RunLeavesItsRestartAndResultFiles) {
  ASSERT_TRUE(start({{time_line, "&time START=-1, END=55, FLOWCON=2 /"}}));
  int ierr = -1;
  solver::main01(a_.geometry, a_.domains, a_.metrics, a_.faces, ierr);
  ASSERT_EQ(ierr, 0) << out();
  for (const char* name : {"cavity.rst_50", "cavity.rst_55", "cavity.res.kestrovan"})
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_FALSE(std::filesystem::exists("cavity.rst_10"));
  testing_files::ResultFile r;
  ASSERT_TRUE(testing_files::read_result_file("cavity.res.kestrovan", r));
  EXPECT_EQ(r.iter, 55);
  EXPECT_EQ(r.NCV, 1331);
  EXPECT_EQ(r.names.back(), "N2");
  runtime::units::flush_all();
  const std::string log = read_file("cavity.log");
  EXPECT_NE(log.find("  |           output restart file, iter=(        55), time=( 5.60000E-01)|\n"), std::string::npos)
      << log;
  for (const auto& e : std::filesystem::directory_iterator("."))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST_F(CavityRun, TwoPhaseRunsAreRefusedAtStartUp) {
  ASSERT_TRUE(start({}));
  clear_output();
  module_Euler2ph::EULER2PH = 1;
  EXPECT_FALSE(solver::start_up(run()));
  EXPECT_EQ(out(), rec("### error : data error") +
                       rec("EULER2PH = 1 in the Eul2ph group: two-phase runs are not supported, set EULER2PH = 0") +
                       rec("(chk_output_settings)") + rec("(main01)"));
}

}  // namespace
