// The SIMPLE convergence test and the steady-state test on hand-made
// residuals and fields.
#include "src_main/driver/convergence.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "control/module_scalar.hpp"
#include "control/module_simple.hpp"
#include "control/module_time.hpp"
#include "src_main/driver/module_dimension.hpp"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class Convergence : public ::testing::Test {
 protected:
  void SetUp() override {
    module_dimension::NCOMP = 2;
    module_dimension::NRANS = 1;
    module_scalar::scalar_on = true;
    s_.MXCOMP = 2;
    s_.MXALLCV = 4;
    solver::allocate(s_, r_);
    solver::allocate(s_, c_);
    solver::allocate(s_, f_);
    // Two materials of two inner control volumes each.
    g_.NMAT = 2;
    g_.MAT_CVIDX.allocate(runtime::bounds(0, 2));
    g_.MAT_CVIDX(1) = 2;
    g_.MAT_CVIDX(2) = 4;
    mat_cal_.allocate(runtime::bounds(0, 2));
    mat_cal_(1) = mat_cal_(2) = true;
  }
  void TearDown() override {
    module_dimension::reset();
    module_scalar::reset();
    module_simple::reset();
    module_time::reset();
  }
  solver::FieldSizes s_;
  solver::InnerResiduals r_;
  solver::SteadyChanges c_;
  solver::Fields f_;
  solver::Geometry g_;
  solver::larr1 mat_cal_;
};

TEST_F(Convergence, TheLargestResidualMustBeBelowTolsimp) {
  module_simple::TOLSIMP = 0.25;
  double* slots[] = {&r_.ty.change(0), &r_.ty.change(2), &r_.rans.change(1), &r_.vel.change(3), &r_.prs.change(1)};
  for (double* slot : slots) {
    *slot = 0.25;
    EXPECT_FALSE(solver::chk_simpconv(2, 1, r_));
    *slot = std::nextafter(0.25, 0.0);
    EXPECT_TRUE(solver::chk_simpconv(2, 1, r_));
    *slot = nan;
    EXPECT_FALSE(solver::chk_simpconv(2, 1, r_));
    *slot = -1.0;  // the largest is taken with 0
    EXPECT_TRUE(solver::chk_simpconv(2, 1, r_));
  }
  // Entries beyond the counts take no part.
  r_.ty.change(2) = 1.0;
  EXPECT_TRUE(solver::chk_simpconv(1, 1, r_));
}

TEST_F(Convergence, RelativeChangesOverTheComputedMaterials) {
  module_time::TOLTIME = 0.5;
  // Temperature: level 1 (3, 4, 0, 0), level 2 zero in material 1: change 1.
  f_.TEMPERATURE(1, 1) = 3.0;
  f_.TEMPERATURE(2, 1) = 4.0;
  // Species 1 in material 2 only: (level 2 - level 1) = (1, 0) over |(2, 0)|.
  f_.MASS_FRACTION(3, 1, 1) = 2.0;
  f_.MASS_FRACTION(3, 1, 2) = 3.0;
  // Velocity component 2 identical at both levels: change 0.
  for (int i = 1; i <= 4; ++i) f_.VELOCITY(i, 2, 1) = f_.VELOCITY(i, 2, 2) = 7.0;
  EXPECT_FALSE(solver::cal_resid(c_, g_, mat_cal_, f_));
  EXPECT_DOUBLE_EQ(c_.ty(0), 1.0);
  EXPECT_DOUBLE_EQ(c_.ty(1), 0.5);
  EXPECT_EQ(c_.ty(2), 0.0);
  EXPECT_EQ(c_.vel(2), 0.0);
  // Material 1 left out: only the species change remains, at the tolerance.
  mat_cal_(1) = false;
  EXPECT_FALSE(solver::cal_resid(c_, g_, mat_cal_, f_));
  EXPECT_EQ(c_.ty(0), 0.0);
  module_time::TOLTIME = 0.75;
  EXPECT_TRUE(solver::cal_resid(c_, g_, mat_cal_, f_));
  // A change that is not a number is never steady.
  f_.SCALARS(4, 1, 1) = nan;
  EXPECT_FALSE(solver::cal_resid(c_, g_, mat_cal_, f_));
  // Without the scalar switch the scalars take no part.
  module_scalar::scalar_on = false;
  EXPECT_TRUE(solver::cal_resid(c_, g_, mat_cal_, f_));
  EXPECT_EQ(c_.rans(1), 0.0);
}

}  // namespace
