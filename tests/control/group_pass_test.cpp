// The pass of the repeated-group readers: the groups in file order, each
// with its read status, up to the end of the file, a limit or the step's end.
#include "control/group_pass.hpp"

#include <vector>

#include "control/harness.hpp"

namespace {

class GroupPassTest : public testing_control::ControlTest {
 protected:
  // Runs a pass over the FLUID groups of fort.1, the key reset to -1.0
  // before every read. The step records what it is handed and ends the pass
  // at a bad group when stop_at_bad is set. Returns the groups read.
  int run(const std::string& text, int limit = control::no_limit, bool step_at_end = false,
          bool stop_at_bad = false) {
    control_file(text);
    runtime::NamelistGroup g("FLUID");
    g.bind("RHO", rho);
    const control::GroupPass pass{.file = control::control_file(10), .group = g, .reset = [this] { rho = -1.0; },
                                  .limit = limit, .step_at_end = step_at_end};
    return control::group_pass(pass, [&](int k, int status) {
      ks.push_back(k);
      statuses.push_back(status);
      rhos.push_back(rho);
      return !(stop_at_bad && status > 0);
    });
  }
  double rho = 0.0;
  std::vector<int> ks, statuses;
  std::vector<double> rhos;
};

TEST_F(GroupPassTest, EndsWhereTheStepSaysAndAtTheEndOfTheFile) {
  // A counting pass that stops at the bad group counts it.
  EXPECT_EQ(run(" &fluid RHO=1.0 /\n &fluid /\n &fluid RHO=x /\n &fluid RHO=4.0 /\n", control::no_limit, false,
                true),
            3);
  EXPECT_EQ(ks, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(statuses[0], 0);
  EXPECT_EQ(statuses[1], 0);
  EXPECT_GT(statuses[2], 0);
  EXPECT_EQ(rhos[0], 1.0);
  EXPECT_EQ(rhos[1], -1.0);  // reset before the read, not given by the group

  // No group: no step, and none counted.
  ks.clear();
  EXPECT_EQ(run(" &other /\n"), 0);
  EXPECT_TRUE(ks.empty());
  EXPECT_EQ(out(), "");
}

TEST_F(GroupPassTest, KnownNumberOfGroups) {
  const std::string two = " &fluid RHO=1.0 /\n &fluid RHO=2.0 /\n";
  EXPECT_EQ(run(two, 1), 1);
  EXPECT_EQ(ks, (std::vector<int>{1}));
  // A pass over more groups than there are is handed the end of the file.
  ks.clear();
  statuses.clear();
  EXPECT_EQ(run(two, 3, true), 2);
  EXPECT_EQ(ks, (std::vector<int>{1, 2, 3}));
  EXPECT_LT(statuses[2], 0);
}

}  // namespace
