// Wall treatment: the shear of no-slip and log-law walls, the log law's
// y+ switch, free-slip walls; and the velocity gradient mirrored at a
// symmetry plane.
#include <cmath>

#include "flow_harness.hpp"
#include "src_main/transport/momentum.hpp"

namespace {

using kit::Side;
using testing_flow::FlowTest;

class WallTest : public FlowTest {
 protected:
  // A box whose side y- (normal (0, -1, 0)) is a wall of velocity kind kv
  // (the others symmetry planes);
  // its first position j_, face f_, inner volume A_ moving at (1, 1, 0.5)
  // over the resting wall: tangential difference t = (1, 0, 0.5).
  void SetUpWall(int kv) {
    kit::Options o;
    o.n = {2, 2, 2};
    o.sides = {Side::symmetric, Side::symmetric, Side::wall, Side::symmetric, Side::symmetric, Side::symmetric};
    kit::Case& c = flow(o, 1.3, 0.02);
    const int b = c.domain[0][kit::y_lo];
    module_boundary::bc_kind_table(1, b) = kv;
    j_ = c.positions(b).front();
    f_ = c.g().LBC_SSF(j_);
    A_ = c.g().LVEDGE(1, f_);
    B_ = c.g().LVEDGE(2, f_);
    const double ua[3] = {1.0, 1.0, 0.5};
    for (int k = 1; k <= 3; ++k) {
      c.f.VELOCITY(A_, k, 1) = ua[k - 1];
      c.f.VELOCITY(B_, k, 1) = 0.0;
    }
    stress_.allocate(c.a.faces.FACE_MFLUX.extent(1), 3);
    mueff_.allocate(c.f.PRESSURE.extent(1));
    mueff_.fill(-7.0);
    dy_ = c.a.metrics.BC_DISTANCE(j_);
  }
  void wall(int mode) {
    solver::vel_wall(mode, c_->g(), c_->a.metrics, c_->mat_cal, c_->f, c_->p, stress_, solver::whole(mueff_));
  }
  int j_ = 0, f_ = 0, A_ = 0, B_ = 0;
  double dy_ = 0.0;
  solver::rarr2 stress_;
  solver::rarr1 mueff_;
};

// No-slip: -mu t / dy, with the whole tangential speed |t| (the shear of an
// oblique flow is not under-rated); the effective viscosity the laminar one.
TEST_F(WallTest, NoSlipShearOpposesTheTangentialMotion) {
  SetUpWall(1);
  wall(1);
  EXPECT_EQ(mueff_(A_), 0.02);
  EXPECT_EQ(mueff_(B_), 0.02);
  wall(2);
  const double t[3] = {1.0, 0.0, 0.5};
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(stress_(f_, k), -0.02 * t[k - 1] / dy_, 1e-15) << k;
}

// Log law with given friction velocities: the traction -rho u*^2 t / |t|
// whatever y+; the effective viscosity rho u*^2 dy / |t| from y+ = 11.6
// (single precision, so a double 11.6 is still below) on, laminar below.
TEST_F(WallTest, LogLawTakesTheFrictionVelocity) {
  SetUpWall(3);
  const double tt = std::sqrt(1.25);
  struct Row {
    double yplus;
    bool log_law;
  } rows[] = {{11.6, false}, {11.6000004, true}, {40.0, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.yplus);
    const double us = r.yplus * 0.02 / (dy_ * 1.3);
    c_->p.bf_ustar(j_) = us;
    wall(1);
    EXPECT_NEAR(mueff_(A_), r.log_law ? 1.3 * us * us * dy_ / tt : 0.02, 1e-14);
    wall(2);
    EXPECT_NEAR(stress_(f_, 1), -1.3 * us * us / tt, 1e-14 * us * us);
    EXPECT_NEAR(stress_(f_, 3), -0.5 * 1.3 * us * us / tt, 1e-14 * us * us);
    EXPECT_EQ(stress_(f_, 2), 0.0);
  }
  // The wall moving with the fluid: no traction, every division finite.
  for (int k = 1; k <= 3; ++k) c_->f.VELOCITY(B_, k, 1) = c_->f.VELOCITY(A_, k, 1);
  wall(2);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(stress_(f_, k), 0.0);
}

TEST_F(WallTest, FreeSlipCarriesNoShear) {
  SetUpWall(2);
  stress_.fill(5.0);
  wall(1);
  EXPECT_EQ(mueff_(A_), -7.0) << "left as it was";
  wall(2);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(stress_(f_, k), 0.0);
}

// At a symmetry plane (normal y) the mirrored field (u, -v, w) has the
// gradient of the mirror image: the entries with one y index change sign.
TEST_F(FlowTest, SymmetryMirrorsTheVelocityGradient) {
  kit::Options o;
  o.n = {2, 2, 2};
  o.sides = {Side::wall, Side::wall, Side::symmetric, Side::wall, Side::wall, Side::wall};
  kit::Case& c = flow(o);
  const int j = c.positions(c.domain[0][kit::y_lo]).front();
  const int A = c.g().LVEDGE(1, c.g().LBC_SSF(j)), B = c.g().LVEDGE(2, c.g().LBC_SSF(j));
  for (int k = 1; k <= 3; ++k)
    for (int i = 1; i <= 3; ++i) c.w.cv_grad(A, k, i) = 10.0 * k + i;
  solver::bc_grad_vel(c.g(), c.mat_cal, c.w.cv_grad);
  for (int k = 1; k <= 3; ++k)
    for (int i = 1; i <= 3; ++i)
      EXPECT_DOUBLE_EQ(c.w.cv_grad(B, k, i), ((k == 2) != (i == 2) ? -1.0 : 1.0) * (10.0 * k + i)) << k << i;
}

}  // namespace
