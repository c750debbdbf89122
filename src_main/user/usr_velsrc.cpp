// The delivered momentum source: a driving force proportional to the
// density, along z in material 1 and along y in material 2 (the pressure
// gradients of the two channels of the profile table's flows).
#include "src_main/user/user_hooks.hpp"

namespace solver {

void usr_velsrc(double /*dt*/, int /*istep*/, int /*vertex*/, int IMAT, int /*iphase*/, double /*u*/, double /*v*/,
                double /*w*/, double rho, double& /*su*/, double& sv, double& sw, double /*ustar*/) {
  if (IMAT == 1) sw = 2.6349100850563128e-05 * rho * 4 / 0.15;
  else if (IMAT == 2) sv = 0.0004999539150302185 * rho * 4 / 0.05;
}

}  // namespace solver
