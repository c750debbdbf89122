// Friction velocities and turbulent viscosity on kit boxes: the wall kinds,
// the tangential speed of an oblique flow, the KE and SLES formulas against
// their closed forms, the models that keep their viscosity, the dummies.
#include <cmath>

#include "control/module_les.hpp"
#include "control/module_rans.hpp"
#include "src_main/transport/cal_ustar.hpp"
#include "src_main/transport/transport_stages.hpp"
#include "turbulence_harness.hpp"

namespace {

using namespace testing_turbulence;

// Builds boxes of known flow, runs cal_tur_mu on them and compares the friction velocities and
// turbulent viscosities with closed forms. A test edits the options from channel(), passes them to
// make, then sets wall kinds, velocity and state on the case behind c_, and last calls run. That
// order matters, because run and position_of work on whatever case c_ holds. Negative fill values
// reveal which entries the routine leaves alone.
class CalTurMu : public TurbulenceTest {
 protected:
  void run() { solver::cal_tur_mu(c_->g(), c_->a.metrics, c_->mat_cal, c_->f, c_->p, c_->w); }
  // A box with walls on y, periodic in x and z.
  kit::Options channel() const {
    kit::Options o;
    o.n = {3, 4, 3};
    o.size = {1.0, 0.5, 1.0};
    o.sides = {Side::periodic, Side::periodic, Side::wall, Side::wall, Side::periodic, Side::periodic};
    return o;
  }
  // The first boundary position of a side, enough where one sample stands for the side; the side
  // must have at least one position.
  int position_of(int side) const { return c_->positions(c_->domain[0][static_cast<std::size_t>(side)]).front(); }
};

TEST_F(CalTurMu, WallKindsSetTheirFrictionVelocitiesFromTheTangentialSpeed) {
  make(channel(), 0, 0);
  set_kind(kit::y_hi, 1, 3);  // the upper wall log-law
  // Tangential (3, 0, 4) over the walls plus a normal part: |t| = 5.
  velocity([](const Vec& x) { return x[1] > 0.0 && x[1] < 0.5 ? Vec{3.0, 7.0, 4.0} : Vec{0.0, 0.0, 0.0}; });
  c_->p.bf_ustar.fill(-3.0);
  run();
  const solver::Metrics& m = c_->a.metrics;
  // Entry 0 belongs to no boundary position. It serves control volumes without a nearest wall
  // face, so it has to be 1 despite the fill with -3.
  EXPECT_EQ(c_->p.bf_ustar(0), 1.0);
  const double nu = 1.8e-5 / 1.2;
  for (const int j : c_->positions(c_->domain[0][kit::y_lo])) {
    const double dy = m.BC_DISTANCE(j);
    // The linear law: the wall stress mu |t| / dy divided by rho is the square of u*. A dy of
    // 0.125 would give sqrt(5 * 1.5e-5 / 0.125) = 0.0245.
    EXPECT_NEAR(c_->p.bf_ustar(j), std::sqrt((5.0 + 1e-25) * nu / dy) + 1e-25, 1e-15) << j;
  }
  for (const int j : c_->positions(c_->domain[0][kit::y_hi])) {
    double expect = 0.0;
    // The expected value comes from cal_ustar itself, so this checks the distance, viscosity and
    // speed handed to it, not the solution of the log law.
    solver::cal_ustar(m.BC_DISTANCE(j), nu, 0.42, 5.5, 5.0 + 1e-25, expect, 2);
    EXPECT_NEAR(c_->p.bf_ustar(j), expect, 1e-15) << j;
  }
  // Not walls: the periodic sides keep theirs; the model "no" leaves mu_t.
  EXPECT_EQ(c_->p.bf_ustar(position_of(kit::x_lo)), -3.0);
  for (const double v : c_->p.cv_turbvisc.span()) ASSERT_EQ(v, 0.0);
}

TEST_F(CalTurMu, FreeSlipWallKeepsItsFrictionVelocity) {
  kit::Options o = channel();
  o.sides[kit::y_lo] = Side::slip_wall;
  make(o, 1, 2);
  velocity([](const Vec&) { return Vec{1.0, 0.0, 0.0}; });
  c_->p.bf_ustar.fill(-3.0);
  run();
  EXPECT_EQ(c_->p.bf_ustar(position_of(kit::y_lo)), -3.0);
  // The opposite wall is overwritten in the same call, which shows that the -3 above was kept by
  // the slip kind and not by a call that did nothing.
  EXPECT_GT(c_->p.bf_ustar(position_of(kit::y_hi)), 0.0);
}

TEST_F(CalTurMu, KeViscosityInTheFluidWithDummiesAcrossPeriodicPairs) {
  kit::Options o = channel();
  o.split = 2;
  o.numbers = {1, -1};  // a solid layer above the fluid
  o.sides[kit::z_lo] = o.sides[kit::z_hi] = Side::wall;
  make(o, 1, 2);
  const solver::Geometry& g = c_->g();
  // The periods 7, 5 and 3 differ, so neighbours get different viscosities and a copy from the
  // wrong place shows. At i = 1, k = 0.02, eps = 0.006 and rho = 1.01 give 0.09 * 1.01 * 0.0004 /
  // 0.006 = 0.00606.
  for (int i = 1; i <= g.NALLCV; ++i) {
    c_->w.cv_k(i) = 0.01 * (1 + i % 7);
    c_->w.cv_eps(i) = 0.003 * (1 + i % 5);
    c_->f.DENSITY(i, 1) = 1.0 + 0.01 * (i % 3);
  }
  c_->p.cv_turbvisc.fill(-1.0);
  run();
  for (int d = 1; d <= g.NMAT; ++d)
    for (int i = g.MAT_CVIDX(d - 1) + 1; i <= g.MAT_CVIDX(d); ++i) {
      const double k = c_->w.cv_k(i);
      // Compared exactly below, so the order of the operations counts. Solid control volumes must
      // still hold the -1.
      const double expect = g.MAT_NO(d) > 0 ? 0.09 * c_->f.DENSITY(i, 1) * k * k / (c_->w.cv_eps(i) + 1e-25) : -1.0;
      ASSERT_EQ(c_->p.cv_turbvisc(i), expect) << i;
    }
  for (int d = 1; d <= 6; ++d) {
    const bool periodic = d == 1 || d == 2;
    for (const int j : c_->positions(c_->domain[0][static_cast<std::size_t>(d - 1)])) {
      const int f = g.LBC_SSF(j);
      const int from = periodic ? g.LVEDGE(1, g.LCYCSF(j)) : g.LVEDGE(1, f);
      EXPECT_EQ(c_->p.cv_turbvisc(g.LVEDGE(2, f)), c_->p.cv_turbvisc(from)) << "side " << d << " position " << j;
    }
  }
}

TEST_F(CalTurMu, SmagorinskyWithVanDriestDampingOnAPureShear) {
  kit::Options o = channel();
  o.jitter = 0.3;
  make(o, 2, 0);
  module_les::les_cs = 0.17;
  // In a pure shear S12 = S21 = gamma / 2, so sqrt(2 Sij Sij) is gamma itself, and the viscosity
  // reduces to rho l^2 gamma.
  const double gamma = 2.0;
  velocity([&](const Vec& x) { return Vec{gamma * x[1], 0.0, 0.0}; });
  // Distances from the lower wall, each control volume's nearest face one
  // of its positions; every fifth has none (u* = 1 then).
  const solver::Geometry& g = c_->g();
  solver::Metrics& m = c_->a.metrics;
  const std::vector<int> lower = c_->positions(c_->domain[0][kit::y_lo]);
  for (int i = 1; i <= g.NCV; ++i) {
    m.DISALL(i) = g.CVCENT(2, i);
    m.WALL_NEAREST(i) = i % 5 == 0 ? 0 : lower[static_cast<std::size_t>(i) % lower.size()];
  }
  run();
  const double nu = 1.8e-5 / 1.2;
  int damped = 0;
  for (int i = 1; i <= g.NCV; ++i) {
    const double ustar = m.WALL_NEAREST(i) == 0 ? 1.0 : c_->p.bf_ustar(m.WALL_NEAREST(i));
    const double yplus = ustar * g.CVCENT(2, i) / nu;
    // At y+ = 26 the factor is 1 - 1/e = 0.632, which cuts the viscosity to 0.40 of its undamped
    // value. With u* = 1, y = 0.03 already gives y+ = 2000 and the damping vanishes.
    const double l = 0.17 * std::cbrt(g.CVVOLM(i)) * (1.0 - std::exp(-yplus / 26.0));
    const double expect = 1.2 * l * l * gamma;
    EXPECT_NEAR(c_->p.cv_turbvisc(i), expect, 1e-12 * expect) << i;
    if (yplus < 26.0) ++damped;
  }
  // Without a control volume at low y+ the comparison would pass even if the damping were absent.
  EXPECT_GT(damped, 0);
}

TEST_F(CalTurMu, OtherModelsKeepTheirViscosityAndCopyItToTheDummies) {
  for (const int model : {3, 4, 5, 6}) {
    SCOPED_TRACE(model);
    make(channel(), model, model == 6 ? 7 : 0);
    const solver::Geometry& g = c_->g();
    for (int i = 1; i <= g.NALLCV; ++i) c_->p.cv_turbvisc(i) = i > g.NCV ? -1.0 : 0.5 + i;
    velocity([](const Vec& x) { return Vec{x[1], 0.0, 0.0}; });
    run();
    for (int i = 1; i <= g.NCV; ++i) ASSERT_EQ(c_->p.cv_turbvisc(i), 0.5 + i);
    for (int f = 1; f <= g.NCVFAC; ++f)
      if (g.LVEDGE(2, f) > g.NCV) {
        // The smallest value to copy is 1.5, at i = 1, so anything above 0.5 means the -1 was
        // replaced; which control volume it came from is not checked here.
        ASSERT_GT(c_->p.cv_turbvisc(g.LVEDGE(2, f)), 0.5) << f;
      }
  }
}

}  // namespace
