// The friction velocity of one wall face from the law of the wall.
#pragma once

namespace solver {

// The constants of the law of the wall that every caller passes.
inline constexpr double wall_kappa = 0.42;
inline constexpr double wall_b = 5.5;

// dy: distance of the control-volume centre from the wall; nu: kinematic
// viscosity; ut: tangential speed relative to the wall. Sets ustar; its
// input value is not used.
// mode 1, log law with a laminar switch: Re = |ut dy / nu|; Re <= 1 gives
//   the laminar u* = sqrt(nu ut / dy); else Newton on u+ = w from w = 1,
//   f = ln(Re)/kappa + B - ln(w)/kappa - w, dw = f / (1 + 1/(kappa w)),
//   until dw < 1e-8 w (at most 100 steps); u* = ut / (w + 1e-25), and the
//   laminar value when y+ = dy u* / (nu + 1e-25) is below 11.63. No
//   convergence stops the run.
// mode 2, Spalding's law: Re = |ut dy / nu + 1e-25|; Re <= 1 laminar; else
//   exactly four Newton steps on
//   F(u) = u+ - y+ + Q (e^X - 1 - X - X^2/2 - X^3/6), u+ = ut/u,
//   y+ = u dy / (nu + 1e-25), X = kappa u+, Q = exp(-kappa B),
//   from u = sqrt(nu ut / dy) + 1e-25 (the slope's fixed factors 0.16 and
//   0.032 belong to kappa 0.4).
// Any other mode leaves ustar as it is.
void cal_ustar(double dy, double nu, double kappa, double B, double ut, double& ustar, int mode);

}  // namespace solver
