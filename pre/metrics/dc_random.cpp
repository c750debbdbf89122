#include <cmath>
#include <numbers>

#include "pre/metrics/metrics.hpp"

namespace pre {

// rho = sqrt(-2 ln u1); z1 = rho sin(2 pi u2), z2 = rho cos(2 pi u2).
std::array<double, 2> DcRandom::gauss() {
  const double u1 = next();
  const double u2 = next();
  const double rho = std::sqrt(-2.0 * std::log(u1));
  return {rho * std::sin(2.0 * std::numbers::pi * u2), rho * std::cos(2.0 * std::numbers::pi * u2)};
}

}  // namespace pre
