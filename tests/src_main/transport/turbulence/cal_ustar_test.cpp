// The law of the wall: the log law against u+ = ln(y+)/kappa + B, its
// laminar switches, Spalding's law as four Newton steps, the failure report.
#include "src_main/transport/cal_ustar.hpp"

#include <cmath>
#include <limits>

#include "control/harness.hpp"

namespace {

using solver::cal_ustar;

class CalUstar : public testing_control::ControlTest {};

TEST_F(CalUstar, LogLawMeetsTheLawOfTheWallAboveTheSwitch) {
  const double nu = 1.5e-5, dy = 2e-3;
  for (const double yplus : {20.0, 100.0, 1000.0}) {
    SCOPED_TRACE(yplus);
    const double u_tau = yplus * nu / dy;
    const double ut = u_tau * (std::log(yplus) / 0.42 + 5.5);
    double ustar = -1.0;
    cal_ustar(dy, nu, 0.42, 5.5, ut, ustar, 1);
    const double uplus = ut / ustar;
    EXPECT_NEAR(uplus, std::log(dy * ustar / nu) / 0.42 + 5.5, 1e-8);
    EXPECT_NEAR(ustar / u_tau, 1.0, 1e-8);
  }
}

TEST_F(CalUstar, LaminarValueBelowTheSwitchAndAtLowReynoldsNumbers) {
  const double nu = 1.5e-5, dy = 2e-3;
  struct Case {
    const char* name;
    double ut;
    int mode;
  };
  // u+ = ln(5)/0.42 + 5.5 at y+ 5: the log law's own solution lies below
  // 11.63; Re = ut dy / nu of 0.75 and exactly 1 (mode 2 adds 1e-25).
  const double u5 = 5.0 * nu / dy;
  const Case cases[] = {
      {"log law solved at y+ 5", u5 * (std::log(5.0) / 0.42 + 5.5), 1},
      {"mode 1, Re 0.75", 0.75 * nu / dy, 1},
      {"mode 2, Re 0.75", 0.75 * nu / dy, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double ustar = -1.0;
    cal_ustar(dy, nu, 0.42, 5.5, c.ut, ustar, c.mode);
    EXPECT_EQ(ustar, std::sqrt(nu * c.ut / dy));
  }
  double ustar = -1.0;
  cal_ustar(1.0, 1.0, 0.42, 5.5, 1.0, ustar, 2);
  EXPECT_EQ(ustar, 1.0);
}

// Spalding's law F(u) = u+ - y+ + Q (e^X - 1 - X - X^2/2 - X^3/6), whose
// exact slope for kappa 0.4 is -u+/u - dy/nu - Q X (e^X - 1 - X - X^2/2) / u.
double spalding_newton(double dy, double nu, double B, double ut, int steps) {
  const double kappa = 0.4, Q = std::exp(-kappa * B);
  double u = std::sqrt(nu * ut / dy);
  for (int s = 0; s < steps; ++s) {
    const double up = ut / u, X = kappa * up, tail = std::exp(X) - 1.0 - X - X * X / 2.0;
    const double F = up - u * dy / nu + Q * (tail - X * X * X / 6.0);
    const double dF = -up / u - dy / nu - Q * X * tail / u;
    u -= F / dF;
  }
  return u;
}

TEST_F(CalUstar, SpaldingTakesExactlyFourNewtonSteps) {
  const double nu = 1.5e-5, dy = 5e-3, ut = 3.0;  // Re = 1000, far from the laminar start
  double ustar = -1.0;
  cal_ustar(dy, nu, 0.4, 5.5, ut, ustar, 2);
  const double four = spalding_newton(dy, nu, 5.5, ut, 4);
  EXPECT_NEAR(ustar / four, 1.0, 1e-12);
  EXPECT_GT(std::abs(spalding_newton(dy, nu, 5.5, ut, 3) / four - 1.0), 1e-6);
  EXPECT_GT(std::abs(spalding_newton(dy, nu, 5.5, ut, 5) / four - 1.0), 1e-9);
}

TEST_F(CalUstar, AnotherModeLeavesTheFrictionVelocity) {
  for (const int mode : {0, 3, -1}) {
    double ustar = 123.0;
    cal_ustar(1e-3, 1e-5, 0.42, 5.5, 2.0, ustar, mode);
    EXPECT_EQ(ustar, 123.0) << mode;
  }
}

TEST_F(CalUstar, LogLawWithoutConvergenceStopsTheRun) {
  double ustar = 0.0;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(stop_status([&] { cal_ustar(1e-3, 1e-5, 0.42, 5.5, nan, ustar, 1); }), 15);
  EXPECT_EQ(out(), " ### program error -1- (cal_ustar)\n STOP Subroutine name: cal_ustar/wall-function not conv.\n");
}

}  // namespace
