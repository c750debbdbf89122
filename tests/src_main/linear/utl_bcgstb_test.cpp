// BiCGSTAB on small systems: the solution against elimination, and the
// early ends and failures of the solver.
#include "src_main/linear/utl_bcgstb.hpp"

#include <cmath>
#include <limits>

#include "control/boundary/boundary_fixture.hpp"
#include "control/harness.hpp"
#include "src_main/linear/dense.hpp"

namespace {

using testing_control::rec;
using testing_linear::Dense;
using testing_linear::dense_solve;
using testing_linear::rows_of;

struct Result {
  std::vector<double> x;
  double aeps, reps;
  int iter, ierr;
};

class Bcgstb : public testing_control::ControlTest {
 protected:
  // One material over every row, active; tolerances and limit as given.
  Result solve(const Dense& a, const std::vector<double>& b, double aeps = 1e-14, double reps = 1e-14,
               int limit = 100) {
    const testing_linear::Rows r = rows_of(a);
    const int n = static_cast<int>(b.size());
    solver::iarr1 inidx(runtime::bounds(0, 1));
    inidx(1) = n;
    solver::larr1 active(runtime::bounds(0, 1));
    active(1) = true;
    Result out{b, aeps, reps, limit, -1};
    solver::utl_bcgstb(1, r.count, r.neib, r.coef, inidx, active, out.x, out.aeps, out.reps, out.iter, out.ierr);
    return out;
  }
};

// An unsymmetric, diagonally dominant system of five rows.
const Dense upwind = {{4, -1, 0, 0, -0.5},
                      {-2.5, 4, -0.5, 0, 0},
                      {0, -2.5, 4, -0.5, 0},
                      {0, 0, -2.5, 4, -0.5},
                      {-0.3, 0, 0, -2.5, 4}};
const std::vector<double> rhs = {1, -2, 3, 0.5, 2};

TEST_F(Bcgstb, SolvesUnsymmetricAndNegativeDiagonalRows) {
  Dense neg = upwind;
  for (double& v : neg[2]) v = -v;  // row 3 as a whole negated: same solution for its negated rhs
  std::vector<double> b = rhs;
  b[2] = -b[2];
  for (const auto& [a, f] : {std::pair(upwind, rhs), std::pair(neg, b)}) {
    const Result r = solve(a, f);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_GE(r.iter, 1);
    const std::vector<double> x = dense_solve(a, f);
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(r.x[i], x[i], 1e-12);
    EXPECT_GE(r.aeps, 1e-14);
    EXPECT_GE(r.reps, 1e-14);
  }
}

TEST_F(Bcgstb, EarlyEnds) {
  // b = 0: nothing to do; the tolerances come back as they went in.
  Result r = solve(upwind, std::vector<double>(5, 0.0));
  EXPECT_EQ(r.iter, 0);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.x, std::vector<double>(5, 0.0));
  EXPECT_EQ(r.aeps, 1e-14);
  EXPECT_EQ(r.reps, 1e-14);
  // reps >= 1: x = 0 is accepted at once.
  r = solve(upwind, rhs, 1e-14, 1.0);
  EXPECT_EQ(r.iter, 0);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.x, std::vector<double>(5, 0.0));
  EXPECT_EQ(r.reps, 1.0);
  // A diagonal system (diagonals of both signs) is solved in one iteration.
  const Dense diag = {{2, 0, 0}, {0, -4, 0}, {0, 0, 0.5}};
  r = solve(diag, {2, 2, 2});
  EXPECT_EQ(r.iter, 1);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_DOUBLE_EQ(r.x[0], 1.0);
  EXPECT_DOUBLE_EQ(r.x[1], -0.5);
  EXPECT_DOUBLE_EQ(r.x[2], 4.0);
}

TEST_F(Bcgstb, IterationLimitReturnsTheLastIterate) {
  const Result full = solve(upwind, rhs);
  ASSERT_GT(full.iter, 1);
  const Result one = solve(upwind, rhs, 1e-14, 1e-14, 1);
  EXPECT_EQ(one.ierr, 1);
  EXPECT_EQ(one.iter, 2);
  double diff = 0.0;
  for (std::size_t i = 0; i < rhs.size(); ++i) diff = std::max(diff, std::abs(one.x[i] - full.x[i]));
  EXPECT_GT(diff, 0.0);           // not the solution yet
  EXPECT_GT(one.aeps, 1e-14);     // the residual it stopped at
  EXPECT_LT(diff, 1.0);           // but a step towards it
}

TEST_F(Bcgstb, NotANumberNeverConverges) {
  std::vector<double> b = rhs;
  b[1] = std::numeric_limits<double>::quiet_NaN();
  const Result r = solve(upwind, b, 1e-14, 1e-14, 5);
  EXPECT_EQ(r.ierr, 1);
  EXPECT_EQ(r.iter, 6);
  EXPECT_TRUE(std::isnan(r.aeps));
}

TEST_F(Bcgstb, ZeroDiagonalIsAFailure) {
  Dense a = upwind;
  a[3][3] = 0.0;
  const Result r = solve(a, rhs);
  EXPECT_EQ(r.ierr, 1);
  EXPECT_EQ(r.iter, 0);
  EXPECT_EQ(r.x, std::vector<double>(5, 0.0));
  EXPECT_EQ(out(), rec("### error : zero diagonal in utl_bcgstb") + rec("CV = ", 4));
}

TEST_F(Bcgstb, NegativePivotStopsTheRun) {
  // The second pivot is 1 - (1/1)(3/1)... < 0 after scaling.
  const Dense a = {{1, 3, 0}, {3, 1, 0}, {0, 0, 1}};
  EXPECT_EQ(stop_status([&] { solve(a, {1, 1, 1}); }), 15);
  EXPECT_EQ(out(), rec("### CPU NUMBER MY_RANK= ", 0) + rec("### interface error -2- (utl_bcgstb)", -8.0) +
                       rec("STOP Subroutine name: utl_bcgstb"));
}

}  // namespace
