// The delivered user inlet routine, an example: a 1/7-power velocity
// profile over the distance d to the nearest wall on boundaries 1 and 2.
#include <cmath>

#include "src_main/user/user_hooks.hpp"

namespace solver {

void usr_inlet(int /*face*/, int NO, int /*NRANS*/, int /*NCOMP*/, std::span<const double> /*area*/,
               std::span<const double> /*centre*/, double d, std::span<double> vel, double& /*p*/, double& /*T*/,
               std::span<double> /*aks*/, std::span<const double> /*ys*/) {
  if (NO == 1) {
    vel[0] = 0.0;
    vel[1] = 0.0;
    vel[2] = 0.46 * std::pow(d / 0.075, 1.0 / 7.0);
  } else if (NO == 2) {
    vel[0] = 0.0;
    vel[1] = std::pow(d / 0.025, 1.0 / 7.0);
    vel[2] = 0.0;
  }
}

}  // namespace solver
