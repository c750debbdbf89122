// The momentum predictor: face codes by boundary kind, the time schemes'
// combination, steady viscous flows against their exact profiles, and the
// buoyancy force's direction.
#include <cmath>

#include "control/module_gravity.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/module_usersub.hpp"
#include "flow_harness.hpp"
#include "src_main/transport/momentum_steps.hpp"

namespace {

using kit::Side;
using testing_flow::FlowTest;

// The first face of domain b.
int first_face(const kit::Case& c, int b) { return c.g().LBC_SSF(c.positions(b).front()); }

TEST_F(FlowTest, FaceCodesFollowTheBoundaryKinds) {
  kit::Options o;
  o.sides = {Side::inlet, Side::outlet, Side::symmetric, Side::wall, Side::periodic, Side::periodic};
  kit::Case& c = build(o);
  const auto codes = [&](int f) { return std::pair(c.w.face_bckind_prs(f), c.w.face_bckind_vel(f)); };
  const auto& dom = c.domain[0];
  for (const int flag : {1, 0}) {
    SCOPED_TRACE(flag);
    c.a.domains.MAT_PFLAG(1) = flag;
    solver::bc_kind_vel(c.g(), c.a.domains, c.mat_cal, c.w);
    EXPECT_EQ(codes(1), std::pair(0, 0)) << "an inner face";
    EXPECT_EQ(codes(first_face(c, dom[kit::x_lo])), std::pair(3, 1)) << "inlet";
    EXPECT_EQ(codes(first_face(c, dom[kit::x_hi])), std::pair(flag == 1 ? 3 : 1, 2)) << "outlet";
    EXPECT_EQ(codes(first_face(c, dom[kit::y_lo])), std::pair(2, 3)) << "symmetric";
    EXPECT_EQ(codes(first_face(c, dom[kit::y_hi])), std::pair(2, 3)) << "wall";
    // Both sides of the periodic axis are listed here: each marks the other.
    EXPECT_EQ(codes(first_face(c, dom[kit::z_lo])), std::pair(999, 999)) << "periodic";
  }
  o.sides = {Side::static_pressure, Side::slip_wall, Side::wall, Side::wall, Side::wall, Side::wall};
  kit::Case& s = build(o);
  s.w.face_bckind_prs.fill(7);
  solver::bc_kind_vel(s.g(), s.a.domains, s.mat_cal, s.w);
  EXPECT_EQ(s.w.face_bckind_prs(first_face(s, s.domain[0][kit::x_lo])), 0) << "static";
  EXPECT_EQ(s.w.face_bckind_vel(first_face(s, s.domain[0][kit::x_hi])), 3) << "free-slip wall";
}

// S, H1, H2 = 3, 2, 1 at every control volume; what the scheme makes of S.
TEST_F(FlowTest, TimeSchemesCombineTheExplicitTerms) {
  struct Row {
    const char* name;
    int scheme, start, istep, iter;
    double S, H1;  // the combination, and level 1 of the history after it
  };
  const Row rows[] = {
      {"implicit leaves S", 1, -1, 4, 1, 3.0, 2.0},
      {"adamsbfh", 2, -1, 4, 2, 1.5 * 3 - 0.5, 2.0},
      {"adamsbfh stores S at iteration 1", 2, -1, 4, 1, 1.5 * 3 - 0.5, 3.0},
      {"moultons", 3, -1, 4, 2, (5.0 * 3 + 8.0 * 2 - 1) / 12.0, 2.0},
      {"moultons at iteration 1: (13 S - H2) / 12", 3, -1, 4, 1, (13.0 * 3 - 1) / 12.0, 3.0},
      {"cranknic", 4, -1, 4, 2, 0.5 * (3 + 2), 2.0},
      {"cranknic, first step of a fresh run: S whole", 4, -1, 0, 1, 3.0, 3.0},
      {"moultons, first step of a fresh run: S whole", 3, -1, 0, 2, 3.0, 2.0},
      {"moultons, first step of a user start: S whole", 3, 0, 1, 1, 3.0, 3.0},
      {"cranknic, first step after a restart file: history", 4, 5, 6, 2, 0.5 * (3 + 2), 2.0},
      {"cranknic, a later step of a fresh run", 4, -1, 1, 2, 0.5 * (3 + 2), 2.0},
  };
  kit::Case& c = flow(kit::Options{});
  const int ncv = c.g().NCV;
  solver::rarr2 src(c.f.PRESSURE.extent(1), 3);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    module_flags::integ_vv = r.scheme;
    module_time::START = r.start;
    module_usersub::usrsub_initial = r.start == 0 ? 1 : 0;
    src.fill(3.0);
    for (int i = 1; i <= ncv; ++i)
      for (int k = 1; k <= 3; ++k) {
        c.f.cv_mom_hist(i, k, 1) = 2.0;
        c.f.cv_mom_hist(i, k, 2) = 1.0;
      }
    solver::combine_time_levels(r.istep, r.iter, c.g(), c.mat_cal, c.f.cv_mom_hist,
                                solver::cols(src.span(), src.extent(1), 3));
    EXPECT_DOUBLE_EQ(src(ncv, 2), r.S);
    EXPECT_DOUBLE_EQ(c.f.cv_mom_hist(ncv, 2, 1), r.H1);
    // The matrix weight follows: 1 on the first step without history.
    const bool fresh = solver::first_step_without_history(r.istep);
    EXPECT_EQ(solver::matrix_weight_step(r.istep) == 1, fresh);
  }
}

// Explicit kinds divide by the time coefficient: a uniform force f on an
// inviscid fluid at rest moves it by dt f / rho in one step, whichever
// explicit kind (the Runge-Kutta stages included).
TEST_F(FlowTest, ExplicitKindsAccelerateByTheForce) {
  for (const int scheme : {0, 2, 5}) {
    SCOPED_TRACE(scheme);
    kit::Options o;
    o.sides = {Side::periodic, Side::periodic, Side::periodic, Side::periodic, Side::periodic, Side::periodic};
    kit::Case& c = flow(o, 2.0, 0.1, scheme);
    module_material::fluid_mat(1).visc_on = 0;
    module_usersub::usrsub_source_uvw = 1;  // the delivered source: along z in fluid 1
    ASSERT_TRUE(step(0.5));
    const double force = 2.6349100850563128e-05 * 2.0 * 4 / 0.15;
    for (int i = 1; i <= c.g().NCV; ++i) {
      EXPECT_NEAR(u(i, 3), 0.5 * force / 2.0, 1e-15) << i;
      EXPECT_EQ(u(i, 1), 0.0);
    }
  }
}

// Plane Couette flow between a wall at rest (y = 0) and one moving at U (y =
// 1), periodic along x and z: the steady profile is linear and the scheme
// reproduces it exactly at the control-volume centres, on uneven spacing
// too, whichever time scheme reaches the steady state (Crank-Nicolson and
// the Runge-Kutta stages with steps within their damping and stability).
TEST_F(FlowTest, CouetteFlowIsLinear) {
  struct Row {
    const char* name;
    int scheme;
    int ny;
    double jitter, dt;
    int steps, iter;
  } rows[] = {{"implicit", 1, 9, 0.4, 10.0, 40, 1},
              {"cranknic", 4, 9, 0.4, 0.02, 200, 2},
              {"rungekta", 5, 6, 0.0, 0.003, 900, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    kit::Options o;
    o.n = {2, r.ny, 2};
    o.jitter = r.jitter;
    o.sides = {Side::periodic, Side::periodic, Side::wall, Side::wall, Side::periodic, Side::periodic};
    kit::Case& c = flow(o, 1.0, 1.0, r.scheme);
    set_boundary_velocity(c.domain[0][kit::y_lo], {0.0, 0.0, 0.0});
    set_boundary_velocity(c.domain[0][kit::y_hi], {2.0, 0.0, 0.0});
    for (int s = 0; s < r.steps; ++s) ASSERT_TRUE(step(r.dt, r.iter));
    for (int i = 1; i <= c.g().NCV; ++i) {
      EXPECT_NEAR(u(i), 2.0 * x(i, 2), 1e-9) << i;
      EXPECT_NEAR(u(i, 2), 0.0, 1e-9) << i;
    }
  }
}

// A periodic channel (walls at y = 0 and 1) driven by the delivered
// momentum source: the parabola u = f y (1 - y) / (2 mu), to 0.5 % of its
// peak at 32 cells across, and second order as the spacing halves.
TEST_F(FlowTest, DrivenChannelIsParabolic) {
  const double mu = 1.0e-3;
  const double force = 2.6349100850563128e-05 * 4 / 0.15;
  const double peak = force / (8.0 * mu);
  std::vector<double> errors;
  for (const int n : {16, 32}) {
    kit::Options o;
    o.n = {1, n, 2};
    o.sides = {Side::symmetric, Side::symmetric, Side::wall, Side::wall, Side::periodic, Side::periodic};
    kit::Case& c = flow(o, 1.0, mu);
    module_usersub::usrsub_source_uvw = 1;
    for (const int side : {kit::y_lo, kit::y_hi}) set_boundary_velocity(c.domain[0][static_cast<std::size_t>(side)], {0, 0, 0});
    for (int s = 0; s < 30; ++s) ASSERT_TRUE(step(1.0e5));
    double e = 0.0;
    for (int i = 1; i <= c.g().NCV; ++i) {
      const double y = x(i, 2);
      e = std::max(e, std::abs(u(i, 3) - force * y * (1.0 - y) / (2.0 * mu)));
    }
    errors.push_back(e);
  }
  EXPECT_LT(errors[1], 0.005 * peak);
  EXPECT_GE(errors[0] / errors[1], 3.5) << errors[0] << " " << errors[1];
}

// Buoyancy: an incompressible fluid warmer than its reference is pushed
// against G, one denser than its reference (the other flow kinds) along it;
// a closed fluid's references are its volume means.
TEST_F(FlowTest, BuoyancyLiftsWarmAndSinksDenseFluid) {
  kit::Case& c = flow(kit::Options{});
  module_gravity::G = {0.0, 0.0, -9.8};
  const int hot = 1;
  solver::rarr2 src(c.f.PRESSURE.extent(1), 3);
  const auto force_z = [&](int i) {
    src.fill(0.0);
    solver::vel_buoy(c.g(), c.a.domains, c.mat_cal, c.f, solver::cols(src.span(), src.extent(1), 3));
    return src(i, 3);
  };
  c.f.TEMPERATURE(hot, 1) = 400.0;
  c.a.domains.MAT_NOOUTLET(1) = 0;  // references from the gravity group: T = 273.15
  EXPECT_GT(force_z(hot), 0.0);
  EXPECT_NEAR(force_z(hot), 9.8 * module_gravity::BETA * (400.0 - 273.15), 1e-12);
  c.a.domains.MAT_NOOUTLET(1) = 1;  // references: the volume means
  EXPECT_GT(force_z(hot), 0.0);
  EXPECT_LT(force_z(c.g().NCV), 0.0) << "cooler than the mean";
  module_model::flow_type = 1;
  c.f.TEMPERATURE.fill(300.0);
  c.f.DENSITY(hot, 1) = 2.0;
  EXPECT_LT(force_z(hot), 0.0) << "denser than the mean";
  EXPECT_GT(force_z(c.g().NCV), 0.0);
}

}  // namespace
