/*
 * Evaluates one species' cp and h, by Horner's rule for five coefficients or through the species
 * module for seven; the constructor fixes the family that both methods then follow.
 */
#include "src_main/transport/thermo_poly.hpp"

#include "control/module_species.hpp"
#include "control/thermo_functions.hpp"

namespace solver {

namespace ms = module_species;

ThermoPoly::ThermoPoly() : a7_(ms::nasa7) {
  if (a7_) return;
  hc_.resize(static_cast<std::size_t>(6 * ms::ncomp));
  for (int s = 1; s <= ms::ncomp; ++s) {
    double* c = hc_.data() + 6 * (s - 1);
    c[0] = ms::spec_cp5(0, s);
    // Dividing CPk by k makes h the integral of cp: CP3 / 3 multiplies T^3.
    for (int k = 1; k <= 5; ++k) c[k] = ms::spec_cp5(k, s) / k;
  }
}

double ThermoPoly::cp(int s, double T) const {
  if (a7_) return ms::spec_cp(T, s);
  const auto c = [s](int k) { return ms::spec_cp5(k, s); };
  return c(1) + T * (c(2) + T * (c(3) + T * (c(4) + T * c(5))));
}

double ThermoPoly::h(int s, double T) const {
  if (a7_) return ms::spec_r(s) * (ms::spec_h(s, T) - ms::spec_hr(s));
  const double* c = hc_.data() + 6 * (s - 1);
  return c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * (c[4] + T * c[5]))));
}

}  // namespace solver
