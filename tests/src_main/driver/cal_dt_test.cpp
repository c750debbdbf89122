// The time increment on a line of three control volumes joined by two
// faces of unit area along x, where the rates of convection and diffusion
// are known by hand.
#include "src_main/driver/cal_dt.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "control/module_boundary.hpp"
#include "control/module_deltat.hpp"
#include "control/module_material.hpp"

namespace {

class CalDt : public ::testing::Test {
 protected:
  void SetUp() override {
    module_deltat::deltat_option = 2;
    module_deltat::DT = 1.0;
    module_deltat::SAFE = 0.8;
    module_material::fluid_mat.allocate(1);
    solver::GeometrySizes s{3, 3, 2, 0, 1, 3, 3, 2, 1, 1};
    solver::allocate_geometry(s, g_);
    g_.MAT_NO(1) = 1;
    g_.MAT_NCVIDX(1) = 3;
    g_.MAT_CFIDX(1) = 2;
    for (int i = 1; i <= 3; ++i) {
      g_.CVCENT(1, i) = i;
      g_.CVVOLM(i) = 0.5;
    }
    for (int f = 1; f <= 2; ++f) {
      g_.LVEDGE(1, f) = f;
      g_.LVEDGE(2, f) = f + 1;
      g_.SFAREA(1, f) = 1.0;
      g_.SFAREA(4, f) = 1.0;
    }
    mflux_.allocate(2, 2);
    density_.allocate(3, 2);
    density_.fill(1.0);
    diffusion_.allocate(3);
    turbvisc_.allocate(3);
    work_.allocate(3, 3);
    mat_cal_.allocate(runtime::bounds(0, 1));
    mat_cal_(1) = true;
  }
  void TearDown() override {
    module_deltat::reset();
    module_material::reset();
  }
  double dt() { return solver::cal_dt(g_, mat_cal_, mflux_, density_, diffusion_, turbvisc_, work_); }
  void flux(double F) {
    mflux_(1, 1) = mflux_(2, 1) = F;
  }

  solver::Geometry g_;
  runtime::farray<double, 2> mflux_, density_, work_;
  runtime::farray<double, 1> diffusion_, turbvisc_;
  solver::larr1 mat_cal_;
};

TEST_F(CalDt, ConstantOptionGivesDtExactly) {
  module_deltat::deltat_option = 1;
  module_deltat::DT = 0.37;
  flux(100.0);
  EXPECT_EQ(dt(), 0.37);
}

TEST_F(CalDt, WithoutFlowOrDiffusionTheAutomaticIncrementIsDt) { EXPECT_EQ(dt(), 1.0); }

TEST_F(CalDt, ConvectionRateIsTheInflowOverTheMass) {
  // Inflow 2 into CVs 2 and 3 (or 1 and 2), mass 0.5: rate 4, dt = SAFE / 4.
  flux(2.0);
  EXPECT_DOUBLE_EQ(dt(), 0.2);
  flux(-2.0);
  EXPECT_DOUBLE_EQ(dt(), 0.2);
  // A rate below SAFE / DT leaves DT.
  flux(0.1);
  EXPECT_EQ(dt(), 1.0);
  // An uncomputed material takes no part.
  flux(2.0);
  mat_cal_(1) = false;
  EXPECT_EQ(dt(), 1.0);
}

TEST_F(CalDt, DiffusionAddsItsConductanceOnBothSidesOfAFace) {
  flux(2.0);
  diffusion_.fill(0.25);
  turbvisc_.fill(0.125);
  // Fluid: G = 2 * 0.125 + 0.25 = 0.5 per face; CV 2 gets 0.5 + 0.5 + 2.
  EXPECT_DOUBLE_EQ(dt(), 0.8 / 6.0);
  // Every diffusion switch of the fluid off: no diffusion.
  module_material::fluid_mat(1).visc_on = 0;
  module_material::fluid_mat(1).diff_ty_on = 0;
  module_material::fluid_mat(1).diff_ke_on = 0;
  EXPECT_DOUBLE_EQ(dt(), 0.2);
  // A solid diffuses its heat-diffusion coefficient alone: 0.25 + 0.25 + 2.
  g_.MAT_NO(1) = -1;
  EXPECT_DOUBLE_EQ(dt(), 0.8 / 5.0);
}

TEST_F(CalDt, CoincidentCentresAndAZeroMassStayFinite) {
  diffusion_.fill(1.0);
  for (int i = 1; i <= 3; ++i) g_.CVCENT(1, i) = 0.0;
  EXPECT_EQ(dt(), 1.0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(work_(i, 2), 0.0) << "rate of CV " << i;
  flux(2.0);
  density_.fill(0.0);
  const double d = dt();
  EXPECT_GT(d, 0.0);
  EXPECT_TRUE(std::isfinite(d));
}

}  // namespace
