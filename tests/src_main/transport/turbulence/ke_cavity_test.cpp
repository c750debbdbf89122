// The cavity through main01 with transported scalars: a "KE" run without
// user scalars transports k and epsilon (the scalar list holds them),
// reports their residuals, and the lid's log-law wall pins the control
// volumes beside it; a user scalar without "KE" diffuses in from its walls.
#include <cmath>

#include "src_main/driver/run_harness.hpp"
#include "src_main/transport/cal_ustar.hpp"

namespace {

class KeCavity : public testing_driver::CavityRun {};

TEST_F(KeCavity, KAndEpsilonAreTransportedAndPinnedAtTheLid) {
  const std::string conditions = "   TEMP='Neumann', T=0., CONC='Neumann', YS=0. /";
  const std::string loglaw = "   TEMP='Neumann', T=0., CONC='Neumann', YS=0., RANS='log-law' /";
  ASSERT_TRUE(start({{"TRBMDL='no'", "TRBMDL='KE'"},
                     {"END=100", "END=10"},
                     {"CNV_TY='1st' /", "CNV_TY='1st', CNV_KE='1st' /"},
                     {"U=0., V=0., W=0.,\n" + conditions, "U=0., V=0., W=0.,\n" + loglaw},
                     {"U=1., V=0., W=0.,\n" + conditions, "U=1., V=0., W=0.,\n" + loglaw},
                     {"DENS=1.2 /", "DENS=1.2, AKS=1e-4, 1e-5 /"},
                     {" &hpc", " &kemodel KLOW=1e-8, EPSLOW=1e-9 /\n &hpc"}},
                    {{"MXRANS  =         1, NNRANS =         0", "MXRANS  =         2, NNRANS =         2"}}))
      << out();
  EXPECT_EQ(march().back(), 10);
  const solver::Run& r = run();
  const solver::Geometry& g = r.g;
  for (int i = 1; i <= g.NCV; ++i) {
    ASSERT_GE(r.f.SCALARS(i, 1, 1), 1e-8) << i;
    ASSERT_GE(r.f.SCALARS(i, 2, 1), 1e-9) << i;
    ASSERT_TRUE(std::isfinite(r.p.cv_turbvisc(i))) << i;
  }
  EXPECT_GT(r.s.res.rans.change(1), 0.0);
  // Beside the lid (boundary 2) k is pinned to the log-law friction
  // velocity of the lid's tangential speed over the fluid there.
  const double nu = 1.8e-5 / r.f.DENSITY(1, 1);
  int pinned = 0;
  for (int j = module_boundary::BC_SSFIDX(1) + 1; j <= module_boundary::BC_SSFIDX(2); ++j) {
    const int f = g.LBC_SSF(j), A = g.LVEDGE(1, f), B = g.LVEDGE(2, f);
    bool only_lid = true;
    for (int p = 1; p <= module_boundary::BC_SSFIDX(1); ++p) only_lid = only_lid && g.LVEDGE(1, g.LBC_SSF(p)) != A;
    if (!only_lid) continue;
    double dy = 0.0, un = 0.0, d[3];
    for (int k = 1; k <= 3; ++k) {
      dy += g.SFAREA(k, f) * (g.SFCENT(k, f) - g.CVCENT(k, A));
      d[k - 1] = r.f.VELOCITY(A, k, 1) - r.f.VELOCITY(B, k, 1);
      un += d[k - 1] * g.SFAREA(k, f);
    }
    double ut = 0.0;
    for (int k = 1; k <= 3; ++k) ut += std::pow(d[k - 1] - un * g.SFAREA(k, f), 2);
    double ustar = 0.0;
    solver::cal_ustar(std::abs(dy), nu, 0.42, 5.5, std::sqrt(ut), ustar, 1);
    EXPECT_NEAR(r.f.SCALARS(A, 1, 1) / (ustar * ustar / 0.3), 1.0, 1e-10) << A;
    ++pinned;
  }
  EXPECT_GT(pinned, 0);
}


// A user scalar without "KE": it diffuses in from the walls' value, and the
// turbulence columns handed to the stages stay zero (there is no k column).
TEST_F(KeCavity, UserScalarWithoutKeIsTransportedAndNotTakenForK) {
  const std::string conditions = "   TEMP='Neumann', T=0., CONC='Neumann', YS=0. /";
  const std::string value = "   TEMP='Neumann', T=0., CONC='Neumann', YS=0., RANS='Dirichlet', AKS=5. /";
  ASSERT_TRUE(start({{"END=100", "END=3"},
                     {"CNV_TY='1st' /", "CNV_TY='1st', CNV_KE='1st' /"},
                     {"U=0., V=0., W=0.,\n" + conditions, "U=0., V=0., W=0.,\n" + value},
                     {"U=1., V=0., W=0.,\n" + conditions, "U=1., V=0., W=0.,\n" + value},
                     {"DENS=1.2 /", "DENS=1.2, AKS=0. /"},
                     {" &hpc", " &scalar SCALAR_NAME='tracer' /\n &kemodel KLOW=1e-8, EPSLOW=1e-9 /\n &hpc"}},
                    {{"MXRANS  =         1, NNRANS =         0", "MXRANS  =         1, NNRANS =         1"}}))
      << out();
  EXPECT_EQ(march().back(), 3);
  const solver::Run& r = run();
  double most = 0.0;
  for (int i = 1; i <= r.g.NCV; ++i) most = std::max(most, r.f.SCALARS(i, 1, 1));
  EXPECT_GT(most, 0.0);
  EXPECT_LE(most, 5.0);
  for (int i = 1; i <= r.g.NALLCV; ++i) {
    ASSERT_EQ(r.w.cv_k(i), 0.0) << i;
    ASSERT_EQ(r.w.cv_eps(i), 0.0) << i;
  }
}

}  // namespace
