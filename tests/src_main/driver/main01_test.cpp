// The time loop of main01 on the bundled cavity: how the steps are
// numbered and when the run stops, how many SIMPLE iterations a step runs,
// and the start-up's warning and refusal.
#include "src_main/driver/main01.hpp"

#include <cmath>
#include <fstream>
#include <limits>

#include "control/module_model.hpp"
#include "control/module_simple.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/driver/run_harness.hpp"

namespace {

using testing_control::rec;
using testing_driver::CavityRun;

const std::string time_line = "&time START=-1, END=100, FLOWCON=2 /";

struct StopCase {
  const char* name;
  const char* time_group;
  std::vector<int> steps;
};

TEST_F(CavityRun, StopCases) {
  const StopCase cases[] = {
      {"END equal to START: one step, START + 1", "&time START=-1, END=-1, FLOWCON=2 /", {0}},
      {"START -1 numbers the first step 0", "&time START=-1, END=0, FLOWCON=2 /", {0}},
      {"END_TIME reached after the third step of 0.01", "&time START=-1, END=100, END_TIME=0.025, FLOWCON=2 /",
       {0, 1, 2}},
      // The lid sets the fluid moving in step 0 (a change of 1); the change
      // falls below 0.5 at step 2.
      {"a steady state with FLOWCON on", "&time START=-1, END=100, FLOWCON=1, TOLTIME=0.5 /", {0, 1, 2}},
      {"END reached before END_TIME", "&time START=-1, END=2, END_TIME=1.0, FLOWCON=2 /", {0, 1, 2}},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_TRUE(start({{time_line, c.time_group}}));
    EXPECT_EQ(march(), c.steps);
    EXPECT_TRUE(run().s.stop);
  }
}

TEST_F(CavityRun, AStopFileAppearingAtStepKEndsTheRunAfterStepK) {
  ASSERT_TRUE(start({}));
  EXPECT_EQ(march(2), (std::vector<int>{0, 1}));
  EXPECT_FALSE(run().s.stop);
  std::ofstream("STOP").put('\n');
  EXPECT_EQ(march(), (std::vector<int>{2}));
  EXPECT_TRUE(run().s.stop);
}

TEST_F(CavityRun, ComputedMaterialsAndTimeOfTheSteps) {
  // The fluid's POISSON_START of 3 leaves it out of steps 1 and 2; step 0
  // computes every material.
  ASSERT_TRUE(start({{"POISSON_START=0", "POISSON_START=3"}}));
  for (int k = 1; k <= 4; ++k) {
    ASSERT_TRUE(solver::time_step(run()));
    EXPECT_EQ(run().s.istep, k - 1);
    EXPECT_EQ(static_cast<bool>(run().s.mat_cal(1)), k == 1 || k >= 4) << k;
    EXPECT_FALSE(run().s.mat_cal(0));
    EXPECT_DOUBLE_EQ(run().s.time, 0.01 * k);
    EXPECT_EQ(run().s.dt, 0.01);
  }
}

// The SIMPLE loop ends when the largest residual of the transport steps is
// below TOLSIMP: a tolerance above them ends it after one iteration, a
// tolerance of 0 runs all ITER iterations (the fresh start's first
// momentum residual is far above 1).
TEST_F(CavityRun, SimpleIterationsEndBelowTolsimpOnly) {
  struct Case {
    const char* tolsimp;
    int iterations;
  } cases[] = {{"TOLSIMP=1.0e30", 1}, {"TOLSIMP=0.0", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tolsimp);
    TearDown();
    SetUp();
    ASSERT_TRUE(start({{time_line, "&time START=-1, END=1, FLOWCON=2 /"}, {"TOLSIMP=1.0e-4", c.tolsimp}}));
    ASSERT_TRUE(solver::time_step(run()));
    EXPECT_EQ(run().s.iter_done, c.iterations);
    EXPECT_EQ(run().s.converged, c.iterations == 1);
  }
}

// An explicit kind of momentum integration in an incompressible run: the
// warning, and one SIMPLE iteration a step; other flow types keep ITER.
TEST_F(CavityRun, ExplicitMomentumIntegrationRunsOneIterationWhenIncompressible) {
  const std::string warning = "\n      ??? WARNING ???\n      SIMPLE iter must be 1 when using explicit time-integral\n\n" +
                              rec("    SIMPLE iter=1 has been reseted in fort.1 file");
  struct Case {
    const char* flow;
    int iterations;
  } cases[] = {{"FLOW='incompressible'", 1}, {"FLOW='zero-Mach'", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flow);
    TearDown();
    SetUp();
    ASSERT_TRUE(start({{"FLOW='incompressible'", c.flow},
                       {"INTEG_VV='implicit'", "INTEG_VV='explicit'"},
                       {"ITER=20", "ITER=3"}}));
    EXPECT_EQ(out().find(warning) != std::string::npos, c.iterations == 1) << out();
    EXPECT_EQ(module_simple::ITER, c.iterations);
    run().s.res.prs.change(1) = 1.0;
    ASSERT_TRUE(solver::time_step(run()));
    EXPECT_EQ(run().s.iter_done, c.iterations);
  }
}

TEST_F(CavityRun, FlowWithoutIncompressibilityNeedsASpecies) {
  ASSERT_TRUE(start({}));
  clear_output();
  module_model::flow_type = 2;
  module_dimension::NCOMP = 0;
  EXPECT_FALSE(solver::start_up(run()));
  EXPECT_EQ(out(), rec("### error : data error") +
                       rec("FLOW = ", "compressible", " needs at least one species group: NCOMP = ", 0) +
                       rec("(main01)"));
}

TEST_F(CavityRun, Main01EndsNormallyWithWallDist) {
  ASSERT_TRUE(start({{time_line, "&time START=-1, END=2, FLOWCON=2 /"}}));
  int ierr = -1;
  solver::main01(a_.geometry, a_.domains, a_.metrics, a_.faces, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(std::filesystem::exists("wall_dist"));
  EXPECT_FALSE(std::filesystem::exists("wall_dist.tmp"));
}

}  // namespace
