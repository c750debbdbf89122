#include <cmath>
#include <numbers>

#include "pre/metrics/metrics.hpp"

namespace pre {

// x = 4096 xh + xl from the seed 1; x <- 1899 x mod 2^23 in two parts
// (xl mod 4096, xh mod 2048 with the carry); u = x / 2^23.
double DcRandom::next() {
  constexpr std::int32_t seed = 1;
  if (first_) {
    first_ = false;
    xl_ = seed % 4096;
    xh_ = (seed - xl_) / 4096;
  }
  const std::int32_t t = 1899 * xl_;
  xl_ = t % 4096;
  const std::int32_t carry = (t - xl_) / 4096;
  xh_ = (1899 * xh_ + carry) % 2048;
  return static_cast<double>(4096 * xh_ + xl_) / 8388608.0;
}

// rho = sqrt(-2 ln u1); z1 = rho sin(2 pi u2), z2 = rho cos(2 pi u2).
std::array<double, 2> DcRandom::gauss() {
  const double u1 = next();
  const double u2 = next();
  const double rho = std::sqrt(-2.0 * std::log(u1));
  return {rho * std::sin(2.0 * std::numbers::pi * u2), rho * std::cos(2.0 * std::numbers::pi * u2)};
}

}  // namespace pre
