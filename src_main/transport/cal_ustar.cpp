/*
 * Solves the law of the wall for the friction velocity by Newton's method, in one of two forms
 * picked by the mode. Both measure the flow by Re = ut dy / nu and use the laminar formula up to
 * Re = 1. That formula takes the square root of ut, so ut must not be negative.
 */
#include "src_main/transport/cal_ustar.hpp"

#include <cmath>

#include "control/error_stop.hpp"
#include "runtime/units.hpp"

namespace solver {

namespace {

// The laminar friction velocity.
double laminar(double dy, double nu, double ut) { return std::sqrt(nu * ut / dy); }

// The switch to the laminar value, a single-precision constant.
constexpr double laminar_yplus = static_cast<double>(11.63f);

void log_law(double dy, double nu, double kappa, double B, double ut, double& ustar) {
  const double re = std::abs(ut * dy / nu);
  if (re <= 1.0) {
    ustar = laminar(dy, nu, ut);
    return;
  }
  const double c1 = std::log(re) / kappa + B;
  // Since y+ u+ = Re, the unknown w is u+. With c1 above 1, w = 1 lies below the root of a convex
  // f, so the steps climb without overshoot and the signed test on dw works. For Re = 1000, kappa
  // 0.42 and B 5.5, c1 is 21.95 and the first step gives w = 7.20.
  double w = 1.0;
  bool converged = false;
  for (int it = 1; it <= 100 && !converged; ++it) {
    const double f = c1 - std::log(w) / kappa - w;
    const double dw = f / (1.0 + 1.0 / (kappa * w));
    const double next = w + dw;
    converged = dw < 1.0e-8 * next;
    w = next;
  }
  if (!converged) {
    runtime::units::list(runtime::units::console, "### program error -1- (cal_ustar)");
    error_stop(1, "cal_ustar/wall-function not conv.");
  }
  ustar = ut / (w + 1.0e-25);
  const double yplus = dy * ustar / (nu + 1.0e-25);
  if (yplus < laminar_yplus) ustar = laminar(dy, nu, ut);
}

void spalding(double dy, double nu, double kappa, double B, double ut, double& ustar) {
  const double re = std::abs(ut * dy / nu + 1.0e-25);
  if (re <= 1.0) {
    ustar = laminar(dy, nu, ut);
    return;
  }
  // This start makes u+ and y+ both about sqrt(Re), so the first residual is practically the Q
  // term alone.
  double u = laminar(dy, nu, ut) + 1.0e-25;
  const double q = std::exp(-kappa * B);
  for (int step = 1; step <= 4; ++step) {
    const double up = ut / u;
    const double yp = u * dy / (nu + 1.0e-25);
    const double x = kappa * up;
    const double ex = std::exp(x);
    const double f = up - yp + q * (ex - 1.0 - x - x * x / 2.0 - x * x * x / 6.0);
    const double ug = u + 1.0e-25;
    const double slope = -(up / ug + dy / (nu + 1.0e-25)) -
                         q * ((ex - 1.0) * x / ug - 0.16 * up * up / ug - 0.032 * up * up * up / ug) + 1.0e-25;
    u -= f / slope;
  }
  ustar = u;
}

}  // namespace

void cal_ustar(double dy, double nu, double kappa, double B, double ut, double& ustar, int mode) {
  if (mode == 1) log_law(dy, nu, kappa, B, ut, ustar);
  else if (mode == 2) spalding(dy, nu, kappa, B, ut, ustar);
}

}  // namespace solver
