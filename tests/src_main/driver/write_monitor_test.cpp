// The monitor block on two hand-made control volumes, as golden text: the
// per-iteration form with the warning line, the steady-flow form, and the
// columns of absent scalars and of a missing monitor point.
#include "src_main/driver/write_monitor.hpp"

#include <gtest/gtest.h>

#include "control/harness.hpp"
#include "control/module_model.hpp"
#include "control/module_scalar.hpp"
#include "control/module_simple.hpp"
#include "control/module_time.hpp"
#include "src_main/driver/module_dimension.hpp"

namespace {

// Prints the monitor block for two control volumes and compares it with fixed text. SetUp fills
// the solver modules, the fields, the inner residuals and the steady changes with values that tell
// the columns apart. Each test then changes a few module switches and calls block, which captures
// one printed block. The expected text is joined from shared pieces: the header with the field
// values, the part for one outer iteration, the error row and the closing lines.
class WriteMonitor : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_dimension::NCOMP = 1;
    module_dimension::NRANS = 2;
    module_model::turb_model = 1;
    module_scalar::scalar_on = true;
    module_scalar::eps_on = true;
    module_scalar::ip_k = 1;
    module_scalar::ip_eps = 2;
    module_simple::ITER = 3;
    module_simple::TOLSIMP = 1e-4;
    module_time::TOLTIME = 1e-3;
    solver::FieldSizes s;
    s.MXALLCV = s.MXCV = 2;
    s.MXRANS = 2;
    solver::allocate(s, f_);
    solver::allocate(s, r_);
    solver::allocate(s, c_);
    solver::allocate_geometry({2, 2, 1, 0, 1, 2, 2, 1, 1, 1}, g_);
    g_.MAT_CVIDX(1) = 2;
    g_.MAT_CV(1) = 11;
    // The numbers 11 and 12 differ from the positions 1 and 2, so the vertex 12 in the header can
    // only be a number looked up here and not a bare position.
    g_.MAT_CV(2) = 12;
    g_.CVVOLM(1) = 8.0;
    g_.CVVOLM(2) = 1.0;
    mat_cal_.allocate(runtime::bounds(0, 1));
    mat_cal_(1) = true;
    // The extremes are spread over both volumes: W is 0 and -6, giving MIN -6 and MAX 0, while U
    // has its maximum 1 in the first volume. A row that looked at one volume alone would not
    // match.
    const double u[2][3] = {{1, 0, 0}, {0, 0, -6}}, p[2] = {2.5, -1.5}, t[2] = {300, 310}, k[2] = {0.01, 0.02},
                 e[2] = {0.1, 0.3}, y[2] = {0.25, 0.75};
    for (int i = 1; i <= 2; ++i) {
      const std::size_t j = static_cast<std::size_t>(i - 1);
      for (int c = 1; c <= 3; ++c) f_.VELOCITY(i, c, 1) = u[j][c - 1];
      f_.PRESSURE(i, 1) = p[j];
      f_.TEMPERATURE(i, 1) = t[j];
      f_.SCALARS(i, 1, 1) = k[j];
      f_.SCALARS(i, 2, 1) = e[j];
      f_.MASS_FRACTION(i, 1, 1) = y[j];
    }
    // Column n of the per-equation rows (U V W P T K EPS COMP_1) holds n,
    // n / 10, n / 1000 and n / 100000; the steady errors n / 1000000.
    int n = 0;
    // The counter n grows with each call, so the calls below must stay in column order. In ty,
    // index 0 is the temperature and index 1 the first component; for example T is the fifth call
    // and shows 5 iterations and a RES of 0.5.
    const auto set = [&](solver::SolveReport& rep, int i) {
      ++n;
      rep.iter(i) = n;
      rep.reps(i) = n / 10.0;
      rep.aeps(i) = n / 1000.0;
      rep.change(i) = n / 100000.0;
    };
    set(r_.vel, 1), set(r_.vel, 2), set(r_.vel, 3), set(r_.prs, 1), set(r_.ty, 0), set(r_.rans, 1),
        set(r_.rans, 2), set(r_.ty, 1);
    // There is no pressure entry among these, so the numbering skips that column: T holds 4e-6
    // here although it is the fifth column.
    c_.vel(1) = 1e-6, c_.vel(2) = 2e-6, c_.vel(3) = 3e-6, c_.ty(0) = 4e-6, c_.rans(1) = 5e-6, c_.rans(2) = 6e-6,
    c_.ty(1) = 7e-6;
  }
  // The modules are global state. SetUp sets ITER again but not steady_stop, so without this reset
  // the steady form would carry over into later tests.
  void TearDown() override {
    module_dimension::reset();
    module_model::reset();
    module_scalar::reset();
    module_simple::reset();
    module_time::reset();
    ControlTest::TearDown();
  }
  // Earlier output is cleared first so that the result is exactly one block. The step number is 7,
  // the time 1.25 and the interval 0.5; by default the MONI row follows volume 1.
  std::string block(int outer, int monitor_cv = 1) {
    clear_output();
    solver::write_monitor(outer, 7, monitor_cv, r_, c_, 1.25, 0.5, g_, mat_cal_, f_);
    return out();
  }

  solver::Fields f_;
  solver::InnerResiduals r_;
  solver::SteadyChanges c_;
  solver::Geometry g_;
  solver::larr1 mat_cal_;
};

// The Courant number 3 belongs to the second volume: speed 6 times interval 0.5 over a volume of
// 1. The first volume has speed 1 and volume 8 and stays below it.
const std::string head =
    "\n"
    "  |============================================================================================================|\n"
    "  |  TIME STEP   :          7                                                                                  |\n"
    "  |  TIME : 0.1250E+01    TIME INTERVAL: 0.5000E+00    MAX.COURANT : 0.3000E+01    AT VERTEX   :         12    |\n"
    "  |------------------------------------------------------------------------------------------------------------|\n"
    "  |                   U           V           W           P           T           K         EPS      COMP_1    |\n"
    "  |------------------------------------------------------------------------------------------------------------|\n"
    "  |  MONI :  0.1000E+01  0.0000E+00  0.0000E+00  0.2500E+01  0.3000E+03  0.1000E-01  0.1000E+00  0.2500E+00    |\n"
    "  |  MIN  :  0.0000E+00  0.0000E+00  -.6000E+01  -.1500E+01  0.3000E+03  0.1000E-01  0.1000E+00  0.2500E+00    |\n"
    "  |  MAX  :  0.1000E+01  0.0000E+00  0.0000E+00  0.2500E+01  0.3100E+03  0.2000E-01  0.3000E+00  0.7500E+00    |\n"
    "  |------------------------------------------------------------------------------------------------------------|\n";

// Only the iteration number varies, and it takes one character, so outer must be a single digit or
// the padding after it no longer fits. The tolerance shown is TOLSIMP, 1e-4.
std::string inner(int outer) {
  return "  |  OUTER-ITER NO. :          " + std::to_string(outer) +
         "                                                                               |\n"
         "  |                                                                                                            |\n"
         "  |  INNER-ITER :                                                                                              |\n"
         "  |  ITER :           1           2           3           4           5           6           7           8    |\n"
         "  |  RES  :  0.1000E+00  0.2000E+00  0.3000E+00  0.4000E+00  0.5000E+00  0.6000E+00  0.7000E+00  0.8000E+00    |\n"
         "  |  ABS  :  0.1000E-02  0.2000E-02  0.3000E-02  0.4000E-02  0.5000E-02  0.6000E-02  0.7000E-02  0.8000E-02    |\n"
         "  |------------------------------------------------------------------------------------------------------------|\n"
         "  |  OUTER-ITER ERROR :                    CONVERGENCE TOLERANCE :    0.1000E-03                                |\n";
}

const std::string err_row =
    "  |  ERR  :  0.1000E-04  0.2000E-04  0.3000E-04  0.4000E-04  0.5000E-04  0.6000E-04  0.7000E-04  0.8000E-04    |\n";
const std::string tail =
    "  |------------------------------------------------------------------------------------------------------------|\n"
    "\n";

TEST_F(WriteMonitor, EachIterationWithTheWarningFromIterOn) {
  EXPECT_EQ(block(2), head + inner(2) + err_row + tail);
  // ITER is 3, so the warning starts at the third iteration itself and not after it; iteration 2
  // above prints none.
  EXPECT_EQ(block(3), head + inner(3) +
                          "  |   ???WARNING: OUTER-ITER GREAT THEN USER DEFINED \n" + err_row + tail);
  // ITER 1 never warns.
  module_simple::ITER = 1;
  EXPECT_EQ(block(3), head + inner(3) + err_row + tail);
}

TEST_F(WriteMonitor, SteadyFlowFormEndsWithTheSteadyErrors) {
  module_time::steady_stop = true;
  // The steady rows come after the ordinary error row and use TOLTIME, 1e-3, as their tolerance.
  // Pressure has no steady change, so dashes fill its column.
  EXPECT_EQ(block(1), head + inner(1) + err_row +
                          "  |------------------------------------------------------------------------------------------------------------|\n"
                          "  |  STEADY FLOW ERROR :                   CONVERGENCE TOLERANCE :    0.1000E-02                                |\n"
                          "  |  ERR  :  0.1000E-05  0.2000E-05  0.3000E-05   ------     0.4000E-05  0.5000E-05  0.6000E-05  0.7000E-05    |\n" +
                          tail);
}

TEST_F(WriteMonitor, AbsentScalarsAndAMissingMonitorPointShowZero) {
  // User scalars without "KE": no K or EPS column, whatever the positions hold.
  module_model::turb_model = 0;
  module_scalar::eps_on = false;
  // Both positions point at a scalar that does hold values, so K and EPS would show 0.01 and 0.02
  // if the printing went by position alone.
  module_scalar::ip_k = module_scalar::ip_eps = 1;
  const std::string b = block(1, 0);
  EXPECT_NE(b.find("  |  MONI :  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  "
                   "0.0000E+00    |\n"),
            std::string::npos)
      << b;
  // With no scalar to compare, the minimum shows 1e25 and the maximum below shows -1e25, while the
  // temperature and component columns beside them keep their real extremes.
  EXPECT_NE(b.find("0.3000E+03  0.1000E+26  0.1000E+26  0.2500E+00"), std::string::npos) << b;
  EXPECT_NE(b.find("0.3100E+03  -.1000E+26  -.1000E+26  0.7500E+00"), std::string::npos) << b;
  // The reports still hold 6 and 7 iterations for the two turbulence scalars, yet zeros must be
  // printed; COMP_1 keeps its 8 in the last column.
  EXPECT_NE(b.find("           4           5           0           0           8    |"), std::string::npos) << b;
}

}  // namespace
