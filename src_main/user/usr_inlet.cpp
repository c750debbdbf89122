// The delivered inlet profile: a 1/7-power law over the distance d from
// the nearest wall, boundary 1 along z with 0.46 at d = 0.075, boundary 2
// along y with 1 at d = 0.025. Other boundaries, and p, T and the
// scalars, are left as they are.
#include <cmath>

#include "src_main/user/user_hooks.hpp"

namespace solver {

void usr_inlet(int /*face*/, int NO, int /*NRANS*/, int /*NCOMP*/, std::span<const double> /*area*/,
               std::span<const double> /*centre*/, double d, std::span<double> vel, double& /*p*/, double& /*T*/,
               std::span<double> /*aks*/, std::span<const double> /*ys*/) {
  const double seventh = 1.0 / 7.0;
  if (NO == 1) {
    vel[0] = 0.0;
    vel[1] = 0.0;
    vel[2] = 0.46 * std::pow(d / 0.075, seventh);
  } else if (NO == 2) {
    vel[0] = 0.0;
    vel[2] = 0.0;
    vel[1] = std::pow(d / 0.025, seventh);
  }
}

}  // namespace solver
