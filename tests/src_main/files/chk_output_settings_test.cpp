// Settings the output files cannot hold: a two-phase run, and in a
// large-eddy or direct simulation a fluctuation or correlation whose mean
// is not kept.
#include "control/module_Euler2ph.hpp"
#include "files_harness.hpp"

namespace {

using namespace testing_files;
using testing_control::rec;

struct SettingCase {
  const char* les;
  int model;                        // turb_model
  std::vector<std::string> refused;  // the lines between the first and the last
};

TEST_F(FilesTest, UnkeptMeansAreRefusedInLargeEddyRuns) {
  const SettingCase cases[] = {
      {" &les /\n", 5, {}},
      {" &les UVW_AVE_RMS_RE=0 /\n", 2, {}},
      {" &les AVERAGE_P=1, RMS_P=1, AVERAGE_T=1, RMS_T=1, RE_UVW_T=1, AVERAGE_COMP=1, 1, RMS_COMP=1, 1,"
       " AVERAGE_RANS=1, RMS_RANS=1, RE_UVW_RANS=1 /\n",
       4, {}},
      {" &les RMS_P=1, RMS_T=1 /\n", 3,
       {"RMS_P = 1 needs AVERAGE_P = 1 in the les group", "RMS_T = 1 needs AVERAGE_T = 1 in the les group"}},
      {" &les RE_UVW_T=1 /\n", 5, {"RE_UVW_T = 1 needs AVERAGE_T = 1 in the les group"}},
      {" &les AVERAGE_COMP=1, 0, RMS_COMP=1, 1, RMS_RANS=1, RE_UVW_RANS=1 /\n", 5,
       {"RMS_COMP(2) = 1 needs AVERAGE_COMP(2) = 1 in the les group",
        "RMS_RANS(1) = 1 needs AVERAGE_RANS(1) = 1 in the les group",
        "RE_UVW_RANS(1) = 1 needs AVERAGE_RANS(1) = 1 in the les group"}},
      // Not a large-eddy run: the switches are never used.
      {" &les RMS_P=1, RMS_COMP=1 /\n", 1, {}},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.les);
    TearDown();
    SetUp();
    clear_output();
    sizes({4, 6, 9, 2, 1});
    groups(c.les);
    module_model::turb_model = c.model;
    int ierr = -1;
    solver::chk_output_settings(ierr);
    EXPECT_EQ(ierr, c.refused.empty() ? 0 : 1);
    std::string want;
    if (!c.refused.empty()) {
      want = rec("### error : data error");
      for (const std::string& l : c.refused) want += rec(l);
      want += rec("(chk_output_settings)");
    }
    EXPECT_EQ(out(), want);
  }
  // The velocity correlations without the velocity statistics (which the
  // les group itself refuses).
  module_les::stat_uvw = 0;
  module_les::stat_re_t = 1;
  module_les::stat_ave_t = 1;
  module_model::turb_model = 5;
  int ierr = -1;
  solver::chk_output_settings(ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_NE(out().find(rec("RE_UVW_T = 1 needs UVW_AVE_RMS_RE = 1 in the les group")), std::string::npos) << out();
}

TEST_F(FilesTest, TwoPhaseRunsAreRefused) {
  module_Euler2ph::EULER2PH = 1;
  int ierr = -1;
  solver::chk_output_settings(ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(out(), rec("### error : data error") +
                       rec("EULER2PH = 1 in the Eul2ph group: two-phase runs are not supported, set EULER2PH = 0") +
                       rec("(chk_output_settings)"));
}

}  // namespace
