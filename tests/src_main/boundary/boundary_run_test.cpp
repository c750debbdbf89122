// The boundary stages in the time loop of the bundled cavity: the moving
// lid and the resting walls reach the dummies at every step, and a pair
// whose partners the geometry does not give is refused at start-up.
#include "src_main/driver/run_harness.hpp"

namespace {

using testing_control::rec;
using testing_driver::CavityRun;

TEST_F(CavityRun, WallsAndLidReachTheDummies) {
  ASSERT_TRUE(start({{"&time START=-1, END=100, FLOWCON=2 /", "&time START=-1, END=1, FLOWCON=2 /"}}));
  ASSERT_TRUE(solver::time_step(run()));
  const solver::Geometry& g = run().g;
  const solver::Fields& f = run().f;
  using module_boundary::BC_SSFIDX;
  ASSERT_EQ(module_boundary::NBCDOM, 2);
  ASSERT_GT(BC_SSFIDX(2), BC_SSFIDX(1));
  for (int j = 1; j <= BC_SSFIDX(2); ++j) {
    const bool lid = j > BC_SSFIDX(1);
    const int face = g.LBC_SSF(j);
    const int a = g.LVEDGE(1, face);
    const int b = g.LVEDGE(2, face);
    // The lid's velocity (1, 0, 0) is tangential to it; walls rest.
    EXPECT_EQ(run().b.velbnd(j, 1), lid ? 1.0 : 0.0) << j;
    EXPECT_NEAR(f.VELOCITY(b, 1, 1), lid ? 1.0 : 0.0, 1e-15) << j;
    EXPECT_NEAR(f.VELOCITY(b, 3, 1), 0.0, 1e-15) << j;
    EXPECT_EQ(run().faces.FACE_MFLUX(face, 1), 0.0) << j;
    EXPECT_EQ(f.PRESSURE(b, 1), f.PRESSURE(a, 1)) << j;
    EXPECT_EQ(f.TEMPERATURE(b, 1), f.TEMPERATURE(a, 1)) << j;
  }
}

// The cavity's geometry pairs no face: its lid made an interface (still a
// wall, so the wall count holds) has no partner sub-faces.
TEST_F(CavityRun, PairsWithoutPartnersAreRefusedAtStartUp) {
  EXPECT_FALSE(start({{"NAME='lid', KIND='wall', VEL='no-slip', U=1., V=0., W=0.,\n   TEMP='Neumann', T=0.,",
                       "NAME='lid', NAME2='far', KIND='interface', VEL='no-slip', U=1., V=0., W=0.,\n"
                       "   TEMP='Neumann',"}}));
  const std::string o = out();
  EXPECT_NE(o.find(rec("### error : data error") + rec("BC no. =", 2, " BC kind : ", "interface")), std::string::npos)
      << o;
  EXPECT_NE(o.find(rec("(list_bcpair)") + rec("(main01)")), std::string::npos) << o;
}

}  // namespace
