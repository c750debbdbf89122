// Which output hook main01 calls after the time loop. This program brings
// its own usr_step and usr_final, which count their calls in place of the
// delivered empty pair.
#include <cmath>
#include <filesystem>
#include <string>

#include "src_main/driver/main01.hpp"
#include "src_main/driver/run_harness.hpp"
#include "src_main/user/user_hooks.hpp"

namespace {

int steps_called = 0;
int finals_called = 0;
double final_scalar2 = -1.0;

}  // namespace

namespace solver {

void usr_step(int, double, double, int, int, int, int, int, std::span<const std::int32_t>, std::span<double>,
              std::span<double>, std::span<double>, std::span<double>, std::span<double>, std::span<double>,
              std::span<double>) {
  ++steps_called;
}
void usr_final(int, int, int, int, double, double, std::span<const std::int32_t>, std::span<double>,
               std::span<double>, std::span<double>, std::span<double>, std::span<double>, std::span<double>,
               std::span<double> aks2, std::span<double>) {
  ++finals_called;
  final_scalar2 = 0.0;
  for (double a : aks2) final_scalar2 += std::abs(a);
}

}  // namespace solver

namespace {

using testing_driver::CavityRun;

const std::string time_line = "&time START=-1, END=100, FLOWCON=2 /";

// The usrsub group with the two output answers, every other "no".
std::string usrsub(const char* output, const char* globle) {
  return std::string(" &usrsub INLET='no', INITIAL='no', SOURCE_UVW='no', SOURCE_R='no', SOURCE_T='no',") +
         " SOURCE_RANS='no', SOURCE_FIRE='no', OUTPUT='" + output + "', GLOBLE_OUTPUT='" + globle + "' /";
}

struct HookCase {
  const char* name;
  std::string usrsub;
  bool fails;  // the result file cannot be written at step 0
  int steps, finals;
};

TEST_F(CavityRun, OutputHooksAfterANormalEndOnly) {
  const HookCase cases[] = {
      {"OUTPUT alone", usrsub("yes", "no"), false, 1, 0},
      {"GLOBLE_OUTPUT alone", usrsub("no", "yes"), false, 0, 1},
      {"both: usr_step only", usrsub("yes", "yes"), false, 1, 0},
      {"neither", usrsub("no", "no"), false, 0, 0},
      {"a run failing in the loop", usrsub("yes", "yes"), true, 0, 0},
  };
  for (const HookCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    steps_called = finals_called = 0;
    final_scalar2 = -1.0;
    if (c.fails) std::filesystem::create_directory("cavity.res.kestrovan.tmp");
    bool started = false;
    ASSERT_EQ(stop_status([&] { started = start({{time_line, "&time START=-1, END=1, FLOWCON=2 /\n" + c.usrsub},
                       {"FILE='result', TYPE='inter_i', START=10, INTER=10", "FILE='result', TYPE='inter_i', START=0, INTER=1"}}); }), -1) << out();
    ASSERT_TRUE(started) << out();
    int ierr = -1;
    solver::main01(a_.geometry, a_.domains, a_.metrics, a_.faces, ierr);
    EXPECT_EQ(ierr, c.fails ? 1 : 0);
    EXPECT_EQ(steps_called, c.steps);
    EXPECT_EQ(finals_called, c.finals);
    // Without a second scalar usr_final gets zeros there.
    if (c.finals > 0) {
      EXPECT_EQ(final_scalar2, 0.0);
    }
  }
}

}  // namespace
