// The convection-diffusion system as solve_cnvdif assembles and solves it.
#include <cmath>

#include "control/module_flags.hpp"
#include "runtime/format.hpp"
#include "src_main/linear/cnvdif_harness.hpp"
#include "src_main/linear/dense.hpp"

namespace {

using testing_control::rec;
using testing_linear::CnvdifTest;
using kit::Side;

// A / |(C(i2) - C(i1)) . n| of face f.
double geometric(const solver::Geometry& g, int f) {
  double d = 0.0;
  for (int k = 1; k <= 3; ++k) d += (g.CVCENT(k, g.LVEDGE(2, f)) - g.CVCENT(k, g.LVEDGE(1, f))) * g.SFAREA(k, f);
  return g.SFAREA(4, f) / std::abs(d);
}

// Steady upwind convection-diffusion along x at cell Peclet 10 on 200
// control volumes in a row (one cell across y and z): BiCGSTAB against
// elimination of the same rows.
TEST_F(CnvdifTest, OneDimensionalConvectionDiffusionMatchesElimination) {
  kit::Options o;
  o.n = {199, 1, 1};
  o.size = {1.0, 0.01, 0.01};
  o.sides = {Side::inlet, Side::outlet, Side::symmetric, Side::symmetric, Side::symmetric, Side::symmetric};
  auto& a = prepare(o, 1, 1);
  const solver::Geometry& g = c_->g();
  const double h = 1.0 / 199, u = 1.0;
  a.diff.fill(u * h / 10.0);
  for (int f = 1; f <= g.NCVFAC; ++f) a.mflux(f, 1) = u * g.SFAREA(4, f) * g.SFAREA(1, f);
  for (const int b : {c_->domain[0][kit::y_lo], c_->domain[0][kit::y_hi], c_->domain[0][kit::z_lo],
                      c_->domain[0][kit::z_hi]})
    mask_domain(b, 2);
  a.diag.fill(0.0);
  std::vector<double> b(static_cast<std::size_t>(g.NCV));
  for (int i = 1; i <= g.NCV; ++i) b[static_cast<std::size_t>(i - 1)] = a.rhs(i, 1) = g.CVVOLM(i) * (1.0 + std::sin(7.0 * g.CVCENT(1, i)));
  module_cgsolver::AEPSBCG = 0.0;
  module_cgsolver::REPSBCG = 1e-14;
  ASSERT_EQ(g.NCV, 800);
  EXPECT_EQ(run(false, 1, 1, 'h'), 0);
  EXPECT_GT(a.iter[0], 0);

  testing_linear::Dense m(static_cast<std::size_t>(g.NCV), std::vector<double>(static_cast<std::size_t>(g.NCV), 0.0));
  for (int i = 1; i <= g.NCV; ++i) {
    m[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(i - 1)] = diagonal(i);
    for (const auto& [j, v] : entries(i)) m[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = v;
  }
  const std::vector<double> x = testing_linear::dense_solve(m, b);
  double xmax = 0.0, err = 0.0;
  for (int i = 1; i <= g.NCV; ++i) {
    xmax = std::max(xmax, std::abs(x[static_cast<std::size_t>(i - 1)]));
    err = std::max(err, std::abs(a.rhs(i, 1) - x[static_cast<std::size_t>(i - 1)]));
  }
  EXPECT_LE(err, 1e-10 * xmax);
  // Upwind rows: each couples only to its neighbours, inflow side negative.
  const int mid = g.MAT_CVINV(100);  // an inner vertex of the first line
  double inflow = 0.0;
  for (const auto& [j, v] : entries(mid)) inflow += v;
  EXPECT_LT(inflow, 0.0);
}

// Pure diffusion (no mass flux, no floor) on a jittered box: a symmetric
// matrix whose diagonal is the caller's plus every face's conductance.
TEST_F(CnvdifTest, PureDiffusionIsSymmetric) {
  kit::Options o;
  o.n = {3, 4, 2};
  o.jitter = 0.4;
  auto& a = prepare(o, 2, 1);
  const solver::Geometry& g = c_->g();
  for (int i = 1; i <= g.NALLCV; ++i) {
    a.diff(i, 1) = 1.0 + 0.1 * i;
    a.diff(i, 2) = 0.5;
  }
  a.rhs.fill(1.0);
  EXPECT_EQ(run(false, 2, 1, 'h'), 0);
  std::vector<double> sum(static_cast<std::size_t>(g.NCV) + 1, 0.0);
  for (int f = 1; f <= g.NCVFAC; ++f) {
    const int i1 = g.LVEDGE(1, f), i2 = g.LVEDGE(2, f);
    const double gmax = std::max(a.diff(i1, 1), a.diff(i2, 1));
    sum[static_cast<std::size_t>(i1)] += gmax * geometric(g, f);
    if (i2 <= g.NCV) {
      sum[static_cast<std::size_t>(i2)] += gmax * geometric(g, f);
      // The off-diagonals take the smallest diffusivity.
      EXPECT_NEAR(at(i1, i2), -0.5 * geometric(g, f), 1e-12);
    }
  }
  for (int i = 1; i <= g.NCV; ++i) {
    EXPECT_NEAR(diagonal(i), g.CVVOLM(i) + sum[static_cast<std::size_t>(i)], 1e-12 * diagonal(i));
    for (const auto& [j, v] : entries(i)) EXPECT_EQ(v, at(j, i));
    // Lower entries before upper ones.
    const auto e = entries(i);
    for (std::size_t k = 0; k < e.size(); ++k)
      EXPECT_EQ(e[k].first < i, static_cast<int>(k) < solver::linear_system.lin_count(1, i));
  }
}

// The time-scheme weight scales the face terms, never the caller's diagonal.
TEST_F(CnvdifTest, TimeSchemeWeight) {
  kit::Options o;
  o.n = {2, 2, 2};
  prepare(o, 1, 1);
  const solver::Geometry& g = c_->g();
  const int i = g.MAT_CVINV(14), j = g.MAT_CVINV(13);  // the centre vertex and its x- neighbour
  run(false, 1, 1, 'h', 2);
  const double off = at(i, j), faces = diagonal(i) - g.CVVOLM(i);
  ASSERT_LT(off, 0.0);
  struct Row {
    char code;
    int scheme, step;
    double weight;
  };
  for (const Row& r : {Row{'v', 4, 1, 1.0}, Row{'v', 4, 2, 0.5}, Row{'v', 3, 2, 5.0 / 12.0}, Row{'v', 3, 1, 1.0},
                       Row{'v', 1, 2, 1.0}, Row{'h', 4, 2, 1.0}}) {
    module_flags::integ_vv = r.scheme;
    run(false, 1, 1, r.code, r.step);
    EXPECT_DOUBLE_EQ(at(i, j), r.weight * off) << r.code << r.scheme << r.step;
    EXPECT_DOUBLE_EQ(diagonal(i) - g.CVVOLM(i), r.weight * faces) << r.code << r.scheme << r.step;
  }
}

// Which faces add what: mask 99 nothing, mask 2 only its floor A c, a
// static face (mask 0, its dummy on no inner row) its conductance on the
// inner diagonal; no row refers to a dummy.
TEST_F(CnvdifTest, BoundaryFacesAndStaticFacesStayOnTheDiagonal) {
  kit::Options o;
  o.n = {2, 3, 2};
  o.sides = {Side::wall, Side::static_pressure, Side::wall, Side::wall, Side::inlet, Side::outlet};
  auto& a = prepare(o, 1, 1);
  const solver::Geometry& g = c_->g();
  const auto& dom = c_->domain[0];
  mask_domain(dom[kit::x_lo], 99);
  mask_domain(dom[kit::x_hi], 0);
  mask_domain(dom[kit::y_lo], 2);
  mask_domain(dom[kit::y_hi], 2);
  for (const int jj : c_->positions(dom[kit::y_lo])) a.floor(g.LVEDGE(2, g.LBC_SSF(jj))) = 3.0;
  a.diag.fill(0.0);
  a.rhs.fill(1.0);
  EXPECT_EQ(run(false, 1, 1, 'h'), 0);
  double expected = 0.0, total = 0.0;
  for (int f = 1; f <= g.NCVFAC; ++f) {
    const int m = a.mask(f);
    if (m >= 99) continue;
    const double d = m == 2 ? g.SFAREA(4, f) * a.floor(g.LVEDGE(2, f)) : geometric(g, f);
    expected += g.LVEDGE(2, f) <= g.NCV ? 2 * d : d;
  }
  for (int i = 1; i <= g.NCV; ++i) {
    total += diagonal(i);
    for (const auto& [j, v] : entries(i)) EXPECT_LE(j, g.NCV);
  }
  EXPECT_NEAR(total, expected, 1e-12 * expected);
  for (int i = g.NCV + 1; i <= g.NALLCV; ++i) {
    EXPECT_EQ(diagonal(i), 1.0);
    EXPECT_EQ(solver::linear_system.lin_count(1, i), 0);
  }
}

// A periodic pair whose second side is skipped couples the two inner
// control volumes once; the dummies keep identity rows.
TEST_F(CnvdifTest, PeriodicPairCouplesOnce) {
  kit::Options o;
  o.n = {3, 2, 2};
  o.sides[kit::x_lo] = o.sides[kit::x_hi] = Side::periodic;
  prepare(o, 1, 1);
  const solver::Geometry& g = c_->g();
  const auto& dom = c_->domain[0];
  mask_domain(dom[kit::x_lo], 0);
  mask_domain(dom[kit::x_hi], 99);
  a_.rhs.fill(1.0);
  EXPECT_EQ(run(false, 1, 1, 'h'), 0);
  for (const int j : c_->positions(dom[kit::x_lo])) {
    const int F = g.LBC_SSF(j), P = g.LCYCSF(j);
    const int i = g.LVEDGE(1, F), k = g.LVEDGE(1, P);
    ASSERT_NE(i, k);
    int n = 0;
    for (const auto& [nb, v] : entries(i)) n += nb == k;
    EXPECT_EQ(n, 1);
    EXPECT_DOUBLE_EQ(at(i, k), -geometric(g, F));
    EXPECT_DOUBLE_EQ(at(k, i), -geometric(g, F));
    EXPECT_EQ(diagonal(g.LVEDGE(2, F)), 1.0);
    EXPECT_EQ(diagonal(g.LVEDGE(2, P)), 1.0);
  }
}

TEST_F(CnvdifTest, SelfReferenceIsAProgramError) {
  kit::Options o;
  o.n = {2, 2, 2};
  o.sides[kit::x_lo] = o.sides[kit::x_hi] = Side::periodic;
  prepare(o, 1, 1);
  solver::Geometry& g = c_->g();
  // One x- face its own partner; x+ no longer periodic, so nothing maps
  // its dummy elsewhere.
  mask_domain(c_->domain[0][kit::x_lo], 0);
  module_boundary::bc_kind_table(0, c_->domain[0][kit::x_hi]) = module_boundary::kind_unset;
  const int j = c_->positions(c_->domain[0][kit::x_lo]).front();
  g.LCYCSF(j) = g.LBC_SSF(j);
  EXPECT_EQ(stop_status([&] { run(false, 1, 1, 'h'); }), 15);
  EXPECT_EQ(out(), rec("### program error -1- (solve_cnvdif)") + rec("STOP Subroutine name: solve_cnvdif"));
}

// Identity rows in the solid with the solid flag; assembled like a fluid
// without it.
TEST_F(CnvdifTest, SolidFlag) {
  kit::Options o;
  o.n = {2, 2, 3};
  o.split = 1;
  o.numbers = {-1, 1};
  auto& a = prepare(o, 1, 1);
  const solver::Geometry& g = c_->g();
  ASSERT_EQ(g.MAT_NO(1), -1);
  for (int i = 1; i <= g.NALLCV; ++i) a.rhs(i, 1) = 2.0 + i;
  for (const bool solid : {true, false}) {
    solver::rarr2 rhs = a.rhs;
    EXPECT_EQ(run(solid, 1, 1, 'y'), 0);
    for (int i = 1; i <= g.MAT_CVIDX(1); ++i) {
      if (solid) EXPECT_EQ(a.rhs(i, 1), rhs(i, 1));
      else EXPECT_NE(a.rhs(i, 1), rhs(i, 1));
    }
    for (int i = g.MAT_CVIDX(1) + 1; i <= g.NCV; ++i) EXPECT_NE(a.rhs(i, 1), rhs(i, 1));
    a.rhs = rhs;
  }
}

// Species 2 fails: its line on the log unit, the error lines, species 3
// as the caller left it.
TEST_F(CnvdifTest, FailedComponentIsReportedAndEndsTheSolve) {
  kit::Options o;
  o.n = {3, 3, 3};
  o.ncomp = 3;
  auto& a = prepare(o, 3, 3);
  const solver::Geometry& g = c_->g();
  for (int i = 1; i <= g.NALLCV; ++i) {
    a.rhs(i, 2) = std::cos(3.0 * g.CVCENT(1, i)) + g.CVCENT(2, i);
    a.rhs(i, 3) = 7.0;
  }
  for (int i = 1; i <= g.NALLCV; ++i) a.diag(i) = 0.01 * g.CVVOLM(i);
  module_cgsolver::ITERBCG = 1;
  control::err_unit = 0;
  EXPECT_EQ(run(true, 3, 3, 'y'), 1);
  EXPECT_EQ(a.iter[0], 0);
  EXPECT_EQ(a.iter[1], 2);
  EXPECT_EQ(a.iter[2], -1);
  for (int i = 1; i <= g.NALLCV; ++i) EXPECT_EQ(a.rhs(i, 3), 7.0);
  using runtime::fmt::PE;
  EXPECT_EQ(out(), "*** bicg/y2 : iterations=         2 / maximul r.&a. error=" + PE(a.reps[1], 15, 7, 1) + " &" +
                       PE(a.aeps[1], 15, 7, 1) + " / return code=    1\n");
  EXPECT_EQ(err(), rec("### error : bicgstab not converged") + rec("(solve_cnvdif)"));
}

}  // namespace
