// The storage of the linear systems: rows as wide as the grid needs, the
// periodic couplings included, whatever the dimension file says.
#include "src_main/linear/linear_system.hpp"

#include "src_main/driver/module_dimension.hpp"
#include "src_main/linear/cnvdif_harness.hpp"

namespace {

using kit::Side;
using testing_control::rec;

class LinearSystem : public testing_linear::CnvdifTest {};

// Both sides of a periodic pair assembled (mask 0): a CV in the middle of
// a periodic side takes five inner faces and two couplings to its partner,
// one more than the faces that name it.
TEST_F(LinearSystem, PeriodicRowsHoldBothCouplings) {
  kit::Options o;
  o.n = {2, 2, 2};
  o.sides[kit::x_lo] = o.sides[kit::x_hi] = Side::periodic;
  prepare(o, 1, 1);
  const solver::Geometry& g = c_->g();
  EXPECT_EQ(solver::linear_system.MAXIE, 7);
  mask_domain(c_->domain[0][kit::x_lo], 0);
  mask_domain(c_->domain[0][kit::x_hi], 0);
  a_.rhs.fill(1.0);
  EXPECT_EQ(run(false, 1, 1, 'h'), 0);
  const int i = g.MAT_CVINV(1 + 3 + 9), k = g.MAT_CVINV(3 + 3 + 9);  // (0,1,1) and (2,1,1)
  EXPECT_EQ(entries(i).size(), 7u);
  EXPECT_NEAR(at(i, k), at(k, i), 1e-15);
  EXPECT_LT(at(i, k), 0.0);
}

TEST_F(LinearSystem, DimensionFileBelowTheGridIsReported) {
  kit::Options o;
  o.n = {2, 2, 2};
  build(o);
  module_dimension::build_sizes.mx[13] = 5;
  solver::allocate_linear_system(c_->g());
  EXPECT_EQ(out(), rec("###    warning : ", 6, " faces at one control volume, MAXIE = ", 5, " in ", "dimen.h_serial"));
  EXPECT_EQ(solver::linear_system.MAXIE, 6);
}

}  // namespace
