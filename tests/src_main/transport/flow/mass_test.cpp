// Face mass fluxes and the pressure correction: what leaves a domain is
// what enters it, at every inner iteration; periodic pairs carry opposite
// fluxes; a closed domain's pressure level stays put.
#include <cmath>

#include "control/module_cgsolver.hpp"
#include "flow_harness.hpp"

namespace {

using kit::Side;
using testing_flow::FlowTest;

// Inflow at 1.5 through x-, walls on y, symmetry on z, on uneven spacing.
kit::Options channel(Side exit) {
  kit::Options o;
  o.n = {6, 4, 2};
  o.jitter = 0.3;
  o.sides = {Side::inlet, exit, Side::wall, Side::wall, Side::symmetric, Side::symmetric};
  return o;
}

// The continuity residual of the corrected fluxes, per control volume: the
// largest |net outflow + d(rho V)/dt| over the largest face flux.
double imbalance(const kit::Case& c) {
  const solver::Geometry& g = c.g();
  std::vector<double> net(static_cast<std::size_t>(g.NALLCV) + 1, 0.0);
  double big = 0.0;
  for (int f = 1; f <= g.NCVFAC; ++f) {
    const double F = c.a.faces.FACE_MFLUX(f, 1);
    net[static_cast<std::size_t>(g.LVEDGE(1, f))] += F;
    net[static_cast<std::size_t>(g.LVEDGE(2, f))] -= F;
    big = std::max(big, std::abs(F));
  }
  double worst = 0.0;
  for (int i = 1; i <= g.NCV; ++i) worst = std::max(worst, std::abs(net[static_cast<std::size_t>(i)]));
  return worst / big;
}

TEST_F(FlowTest, OutletsCarryTheInflowAtEveryIteration) {
  kit::Case& c = flow(channel(Side::outlet), 1.2, 0.05);
  const auto& dom = c.domain[0];
  set_boundary_velocity(dom[kit::x_lo], {1.5, 0.0, 0.0});
  for (const int side : {kit::y_lo, kit::y_hi}) set_boundary_velocity(dom[static_cast<std::size_t>(side)], {0, 0, 0});
  int checked = 0;
  for (int s = 0; s < 3; ++s)
    ASSERT_TRUE(step(0.05, 4, [&](int) {
      const double in = domain_flux(dom[kit::x_lo]), out = domain_flux(dom[kit::x_hi]);
      EXPECT_NEAR(in, -1.2 * 1.5, 1e-14);
      EXPECT_NEAR(out, -in, 1e-14 * std::abs(in));
      EXPECT_LT(imbalance(c), 1e-9);
      ++checked;
    }));
  EXPECT_EQ(checked, 12);
  EXPECT_GT(u(c.g().NCV / 2), 0.1) << "the flow moves";
}

// Static pressure on the exit: its faces take the correction that the
// pressure system gives them, so the corrected fluxes balance as well.
TEST_F(FlowTest, StaticPressureExitBalancesTheFluxes) {
  kit::Case& c = flow(channel(Side::static_pressure), 1.2, 0.05);
  const auto& dom = c.domain[0];
  set_boundary_velocity(dom[kit::x_lo], {1.5, 0.0, 0.0});
  for (const int side : {kit::y_lo, kit::y_hi}) set_boundary_velocity(dom[static_cast<std::size_t>(side)], {0, 0, 0});
  for (int s = 0; s < 3; ++s)
    ASSERT_TRUE(step(0.05, 4, [&](int) { EXPECT_LT(imbalance(c), 1e-9); }));
  EXPECT_NEAR(domain_flux(dom[kit::x_hi]), 1.2 * 1.5, 1e-9);
}

// A periodic channel: the two faces of every pair carry fluxes of equal
// size and opposite sign, bit for bit, after every correction.
TEST_F(FlowTest, PeriodicPairsCarryOppositeFluxes) {
  kit::Options o;
  o.n = {2, 6, 4};
  o.jitter = 0.2;
  o.sides = {Side::symmetric, Side::symmetric, Side::wall, Side::wall, Side::periodic, Side::periodic};
  kit::Case& c = flow(o, 1.0, 0.01);
  set_boundary_velocity(c.domain[0][kit::y_lo], {0, 0, 0});
  set_boundary_velocity(c.domain[0][kit::y_hi], {0, 0, 1.0});
  const int periodic = c.domain[0][kit::z_lo];
  for (int s = 0; s < 2; ++s)
    ASSERT_TRUE(step(0.1, 3, [&](int) {
      for (const int j : c.positions(periodic)) {
        const double a = c.a.faces.FACE_MFLUX(c.g().LBC_SSF(j), 1), b = c.a.faces.FACE_MFLUX(c.g().LCYCSF(j), 1);
        ASSERT_EQ(a, -b) << j;
      }
      EXPECT_LT(imbalance(c), 1e-9);
    }));
  EXPECT_GT(std::abs(domain_flux(periodic)), 0.0);
}

// A lid-driven cavity: the reference control volume (the domain's first)
// keeps its pressure; the others move.
TEST_F(FlowTest, ClosedCavityKeepsItsReferencePressure) {
  kit::Options o;
  o.n = {4, 4, 4};
  kit::Case& c = flow(o, 1.0, 0.01);
  c.f.PRESSURE.fill(101325.0);
  for (int side = 0; side < 6; ++side) set_boundary_velocity(c.domain[0][static_cast<std::size_t>(side)], {0, 0, 0});
  set_boundary_velocity(c.domain[0][kit::z_hi], {1, 0, 0});
  for (int s = 0; s < 3; ++s)
    ASSERT_TRUE(step(0.1, 3, [&](int) {
      EXPECT_EQ(c.w.prs_refcv(1), 1);
      EXPECT_EQ(c.f.PRESSURE(1, 1), 101325.0);
      EXPECT_LT(imbalance(c), 1e-9);
    }));
  double spread = 0.0;
  for (int i = 1; i <= c.g().NCV; ++i) spread = std::max(spread, std::abs(c.f.PRESSURE(i, 1) - 101325.0));
  EXPECT_GT(spread, 1e-6);
}

// A pressure solve held to one iteration does not converge: its lines, then
// "(prs_admin)"; nothing is corrected.
TEST_F(FlowTest, FailedPressureSolveReportsAndCorrectsNothing) {
  kit::Case& c = flow(channel(Side::outlet), 1.0, 0.05);
  set_boundary_velocity(c.domain[0][kit::x_lo], {1.0, 0.0, 0.0});
  module_cgsolver::ITERCG = 1;
  EXPECT_FALSE(step(0.1));
  EXPECT_NE(out().find(" ### error : iccg not converged\n (solve_poisson)\n (prs_admin)\n"), std::string::npos) << out();
  for (int i = 1; i <= c.g().NCV; ++i) EXPECT_EQ(c.f.PRESSURE(i, 1), 0.0);
}

}  // namespace
