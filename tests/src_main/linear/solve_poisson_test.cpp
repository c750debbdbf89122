// The pressure-correction system as solve_poisson assembles it and ICCG
// solves it.
#include <cmath>
#include <limits>

#include "control/module_cgsolver.hpp"
#include "runtime/format.hpp"
#include "src_main/kit/kit_test.hpp"
#include "src_main/linear/linear_solvers.hpp"
#include "src_main/linear/linear_system.hpp"

namespace {

using kit::Side;
using testing_control::rec;

class PoissonTest : public kit::KitTest {
 protected:
  // The kit's box; every inner face code 0, every boundary face code 2
  // (walls), no compressibility, dt 1; b = 0.
  kit::Case& prepare(const kit::Options& o) {
    kit::Case& c = build(o);
    const solver::Geometry& g = c.g();
    code_.allocate(c.a.faces.FACE_MFLUX.extent(1));
    for (int f = 1; f <= g.NCVFAC; ++f) code_(f) = g.LVEDGE(2, f) > g.NCV ? 2 : 0;
    ref_.allocate(runtime::bounds(0, c.mat_cal.ubound(1)));
    flag_.allocate(runtime::bounds(0, c.mat_cal.ubound(1)));
    diag_.allocate(c.f.PRESSURE.extent(1));
    b_.allocate(c.f.PRESSURE.extent(1));
    return c;
  }
  void code_domain(int d, int m) {
    for (const int j : c_->positions(d)) code_(c_->g().LBC_SSF(j)) = m;
  }
  // A reference control volume in material m.
  void reference(int m, int cv) {
    ref_(m) = cv;
    flag_(m) = 1;
  }
  int run() {
    int ierr = -1;
    solver::solve_poisson(1, dt_, c_->g(), c_->mat_cal, ref_, flag_, code_, diag_, b_, iter_, reps_, aeps_, ierr);
    return ierr;
  }
  // The face coefficient dt A / |(C2 - C1) . n|.
  double coefficient(int f) const {
    const solver::Geometry& g = c_->g();
    double d = 0.0;
    for (int k = 1; k <= 3; ++k) d += (g.CVCENT(k, g.LVEDGE(2, f)) - g.CVCENT(k, g.LVEDGE(1, f))) * g.SFAREA(k, f);
    return dt_ * g.SFAREA(4, f) / std::abs(d);
  }
  // (A p)_i of the whole system, face by face (code 0 inner faces and the
  // code-1 faces), without the reference rows.
  std::vector<double> apply(const std::vector<double>& p) const {
    const solver::Geometry& g = c_->g();
    std::vector<double> q(static_cast<std::size_t>(g.NCV) + 1, 0.0);
    for (int i = 1; i <= g.NCV; ++i) q[static_cast<std::size_t>(i)] = diag_(i) * p[static_cast<std::size_t>(i)];
    for (int f = 1; f <= g.NCVFAC; ++f) {
      const int i = g.LVEDGE(1, f), j = g.LVEDGE(2, f);
      if (code_(f) >= 2) continue;
      const double a = coefficient(f);
      const double pj = j <= g.NCV ? p[static_cast<std::size_t>(j)] : 0.0;
      q[static_cast<std::size_t>(i)] += a * (p[static_cast<std::size_t>(i)] - pj);
      if (j <= g.NCV) q[static_cast<std::size_t>(j)] += a * (pj - p[static_cast<std::size_t>(i)]);
    }
    return q;
  }
  // b = V (sin-shaped field) with its mean taken out over material m.
  void compatible_rhs(int m) {
    const solver::Geometry& g = c_->g();
    double sb = 0.0, sv = 0.0;
    for (int i = g.MAT_CVIDX(m - 1) + 1; i <= g.MAT_CVIDX(m); ++i) {
      b_(i) = g.CVVOLM(i) * std::sin(3.0 * g.CVCENT(1, i) + 2.0 * g.CVCENT(2, i) * g.CVCENT(3, i));
      sb += b_(i);
      sv += g.CVVOLM(i);
    }
    for (int i = g.MAT_CVIDX(m - 1) + 1; i <= g.MAT_CVIDX(m); ++i) b_(i) -= g.CVVOLM(i) * sb / sv;
  }

  solver::iarr1 code_, ref_, flag_;
  solver::rarr1 diag_, b_;
  double dt_ = 1.0;
  int iter_ = -1;
  double reps_ = -1.0, aeps_ = -1.0;
};

// A closed box of 20^3 hexahedra, compatible right-hand side, p' = 0 at
// the reference: A p' = b over every row, the reference row included.
TEST_F(PoissonTest, ClosedBoxWithReference) {
  kit::Options o;
  o.n = {20, 20, 20};
  o.jitter = 0.3;
  const solver::Geometry& g = prepare(o).g();
  compatible_rhs(1);
  const int r = g.MAT_CVINV(1234);
  reference(1, r);
  const solver::rarr1 b = b_;
  EXPECT_EQ(run(), 0);
  EXPECT_GT(iter_, 1);
  EXPECT_EQ(b_(r), 0.0);
  std::vector<double> p(static_cast<std::size_t>(g.NCV) + 1, 0.0);
  double bmax = 0.0;
  for (int i = 1; i <= g.NCV; ++i) {
    p[static_cast<std::size_t>(i)] = b_(i);
    bmax = std::max(bmax, std::abs(b(i)));
  }
  const std::vector<double> q = apply(p);
  double err = 0.0;
  for (int i = 1; i <= g.NCV; ++i) err = std::max(err, std::abs(q[static_cast<std::size_t>(i)] - b(i)));
  EXPECT_LE(err, 1e-9 * bmax);
  EXPECT_GE(aeps_, module_cgsolver::AEPSCG);
  EXPECT_GE(reps_, module_cgsolver::REPSCG);
  // The reference row is an identity row and no row refers to it.
  const solver::LinearSystem& s = solver::linear_system;
  EXPECT_EQ(s.lin_nupper(r), 0);
  for (int i = 1; i <= g.NCV; ++i)
    for (int k = 1; k <= s.lin_nupper(i); ++k)
      if (s.lin_neib(k, i) == r) {
        EXPECT_EQ(s.lin_coef(k, i), 0.0);
      }
}

// Tolerances: an absolute one of 0 with a relative one converges; a
// right-hand side within the absolute one, or a relative one of 1, returns
// 0 at once; a limit of 1 fails after the first iteration.
TEST_F(PoissonTest, Tolerances) {
  kit::Options o;
  o.n = {6, 5, 4};
  o.sides[kit::x_hi] = Side::outlet;
  prepare(o);
  code_domain(c_->domain[0][kit::x_hi], 1);
  compatible_rhs(1);
  const solver::rarr1 b = b_;
  double bmax = 0.0;
  for (const double v : b.span()) bmax = std::max(bmax, std::abs(v));

  module_cgsolver::AEPSCG = 0.0;
  module_cgsolver::REPSCG = 1e-8;
  EXPECT_EQ(run(), 0);
  EXPECT_GT(iter_, 0);
  EXPECT_DOUBLE_EQ(reps_, 1e-8);

  struct Row {
    double aeps, reps;
  };
  for (const Row r : {Row{1.0, 1e-12}, Row{1e-30, 1.0}}) {
    module_cgsolver::AEPSCG = r.aeps;
    module_cgsolver::REPSCG = r.reps;
    b_ = b;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(iter_, 0);
    for (int i = 1; i <= c_->g().NCV; ++i) EXPECT_EQ(b_(i), 0.0);
    EXPECT_GE(aeps_, r.aeps);
    EXPECT_GE(reps_, r.reps);
    if (r.aeps == 1.0) {
      EXPECT_EQ(aeps_, 1.0);
    }
  }

  module_cgsolver::AEPSCG = module_cgsolver::REPSCG = 1e-12;
  module_cgsolver::ITERCG = 1;
  control::err_unit = 0;
  clear_output();
  b_ = b;
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(iter_, 2);
  using runtime::fmt::PE;
  EXPECT_EQ(out(), "*** iccg : iterations=         2 / maximul r.&a. error=" + PE(reps_, 15, 7, 1) + " &" +
                       PE(aeps_, 15, 7, 1) + " / return code=    1\n");
  EXPECT_EQ(err(), rec("### error : iccg not converged") + rec("(solve_poisson)"));
  // The partial solution is returned.
  double pmax = 0.0;
  for (int i = 1; i <= c_->g().NCV; ++i) pmax = std::max(pmax, std::abs(b_(i)));
  EXPECT_GT(pmax, 0.0);

  module_cgsolver::ITERCG = 50;
  b_ = b;
  b_(3) = std::numeric_limits<double>::quiet_NaN();
  clear_output();
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(iter_, 51);
}

// An outlet face of code 1 and a static face left at code 0 (its dummy on
// no inner row) hold the dummy side at p' = 0 alike; a periodic face of
// code 0 couples the inner control volumes of the pair.
TEST_F(PoissonTest, OutletStaticAndPeriodicFaces) {
  kit::Options o;
  o.n = {3, 2, 2};
  o.sides = {Side::outlet, Side::static_pressure, Side::periodic, Side::periodic, Side::wall, Side::wall};
  prepare(o);
  const solver::Geometry& g = c_->g();
  const auto& dom = c_->domain[0];
  code_domain(dom[kit::x_lo], 1);
  code_domain(dom[kit::x_hi], 0);
  code_domain(dom[kit::y_lo], 0);
  code_domain(dom[kit::y_hi], 999);
  b_.fill(1.0);
  EXPECT_EQ(run(), 0);
  const solver::LinearSystem& s = solver::linear_system;
  std::vector<double> diag(static_cast<std::size_t>(g.NCV) + 1, 0.0);
  for (int f = 1; f <= g.NCVFAC; ++f) {
    if (code_(f) >= 2) continue;
    const int i = g.LVEDGE(1, f), j = g.LVEDGE(2, f);
    diag[static_cast<std::size_t>(i)] += coefficient(f);
    if (j <= g.NCV) diag[static_cast<std::size_t>(j)] += coefficient(f);
  }
  for (const int jj : c_->positions(dom[kit::y_lo])) {
    const int F = g.LBC_SSF(jj), P = g.LCYCSF(jj);
    const int i = g.LVEDGE(1, F), k = g.LVEDGE(1, P);
    diag[static_cast<std::size_t>(k)] += coefficient(F);
    const int lo = std::min(i, k), hi = std::max(i, k);
    bool found = false;
    for (int e = 1; e <= s.lin_nupper(lo); ++e) found = found || (s.lin_neib(e, lo) == hi && s.lin_coef(e, lo) == -coefficient(F));
    EXPECT_TRUE(found);
  }
  for (int i = 1; i <= g.NCV; ++i) {
    EXPECT_NEAR(s.lin_coef(0, i), diag[static_cast<std::size_t>(i)], 1e-12);
    for (int e = 1; e <= s.lin_nupper(i); ++e) EXPECT_LE(s.lin_neib(e, i), g.NCV);
  }
  // The solution of a Poisson system with p' = 0 outside and a positive
  // source is positive.
  for (int i = 1; i <= g.NCV; ++i) EXPECT_GT(b_(i), 0.0);
}

// Two materials: a solid's rows are identity rows with p' = 0; two fluids
// share one iteration count, the second running on from the first.
TEST_F(PoissonTest, Materials) {
  kit::Options o;
  o.n = {4, 4, 6};
  o.split = 3;
  o.numbers = {-1, 1};
  prepare(o);
  const solver::Geometry& g = c_->g();
  b_.fill(1.0);
  compatible_rhs(2);
  reference(2, g.MAT_CVIDX(1) + 5);
  EXPECT_EQ(run(), 0);
  for (int i = 1; i <= g.MAT_CVIDX(1); ++i) EXPECT_EQ(b_(i), 0.0);
  double pmax = 0.0;
  for (int i = g.MAT_CVIDX(1) + 1; i <= g.NCV; ++i) pmax = std::max(pmax, std::abs(b_(i)));
  EXPECT_GT(pmax, 0.0);

  kit::Options two = o;
  two.numbers = {1, 2};
  prepare(two);
  const solver::Geometry& g2 = c_->g();
  compatible_rhs(1);
  compatible_rhs(2);
  reference(1, 3);
  reference(2, g2.MAT_CVIDX(1) + 5);
  EXPECT_EQ(run(), 0);
  const int both = iter_;
  c_->mat_cal(2) = false;
  compatible_rhs(1);
  EXPECT_EQ(run(), 0);
  EXPECT_GT(iter_, 1);
  EXPECT_GT(both, iter_);
}

TEST_F(PoissonTest, CellWithoutCouplingStopsTheRun) {
  kit::Options o;
  o.n = {2, 2, 2};
  prepare(o);
  code_.fill(2);
  b_.fill(1.0);
  EXPECT_EQ(stop_status([&] { run(); }), 15);
  EXPECT_EQ(out(), rec("### interface error -1- (utl_iccg)", 0.0) + rec("STOP Subroutine name: utl_iccg"));
}

}  // namespace
