// The velocity-gradient tensor at the dummies: mirrored at a symmetry
// plane, turned across a periodic pair exactly as the pair turns vectors,
// copied elsewhere.
#include "src_main/transport/momentum.hpp"

#include "src_main/boundary/boundary_stages.hpp"
#include "turbulence_harness.hpp"

namespace {

using namespace testing_turbulence;

class BcGradVel : public TurbulenceTest {};

TEST_F(BcGradVel, MirrorTurnAndCopyByKind) {
  kit::Options o;
  o.n = {2, 3, 2};
  o.sides = {Side::periodic, Side::periodic, Side::symmetric, Side::wall, Side::inlet, Side::wall};
  kit::Case& c = make(o, 1, 2);
  const solver::Geometry& g = c.g();
  // The pair turns vectors by a quarter turn about x (as its matrix says).
  const double R[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};
  for (const int s : {kit::x_lo, kit::x_hi})
    for (int e = 1; e <= 9; ++e) module_boundary::bc_value_now(e, c.domain[0][static_cast<std::size_t>(s)]) = R[e - 1];
  // G(k, i) = a_k b_i at every vertex control volume, with a and b its own.
  const auto a = [](int i) { return Vec{1.0 + i, 2.0 - 0.5 * i, 3.0}; };
  const auto b = [](int i) { return Vec{-1.0, 0.5 * i, 2.0 + i}; };
  solver::rarr2 va(g.NALLCV, 3), vb(g.NALLCV, 3);
  c.w.cv_grad.fill(-99.0);
  for (int i = 1; i <= g.NCV; ++i)
    for (int k = 1; k <= 3; ++k) {
      va(i, k) = a(i)[static_cast<std::size_t>(k - 1)];
      vb(i, k) = b(i)[static_cast<std::size_t>(k - 1)];
      for (int m = 1; m <= 3; ++m) c.w.cv_grad(i, k, m) = va(i, k) * b(i)[static_cast<std::size_t>(m - 1)];
    }
  solver::bc_grad_vel(g, c.mat_cal, c.w.cv_grad);
  // The vectors as the pairs and mirrors turn them: a rank-one tensor turns
  // into the product of its turned factors.
  solver::bc_rotvec(1, g, c.mat_cal, va.span(), 1);
  solver::bc_rotvec(1, g, c.mat_cal, vb.span(), 1);
  for (int f = 1; f <= g.NCVFAC; ++f) {
    const int B = g.LVEDGE(2, f);
    if (B <= g.NCV) continue;
    for (int k = 1; k <= 3; ++k)
      for (int m = 1; m <= 3; ++m) EXPECT_NEAR(c.w.cv_grad(B, k, m), va(B, k) * vb(B, m), 1e-13) << "face " << f;
  }
  // The symmetry plane y = 0 flips the entries with exactly one index y.
  const int j = c.positions(c.domain[0][kit::y_lo]).front();
  const int A = g.LVEDGE(1, g.LBC_SSF(j)), B = g.LVEDGE(2, g.LBC_SSF(j));
  for (int k = 1; k <= 3; ++k)
    for (int m = 1; m <= 3; ++m)
      EXPECT_EQ(c.w.cv_grad(B, k, m), ((k == 2) != (m == 2) ? -1.0 : 1.0) * c.w.cv_grad(A, k, m));
}

}  // namespace
