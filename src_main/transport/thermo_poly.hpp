// Specific heat and specific enthalpy of one species at a temperature, in
// the polynomial family of the species table (module_species::nasa7).
// Seven coefficients: cp_s = R_s (a1 + a2 T + .. + a5 T^4) and h_s = R_s
// (H/R(T) - H/R(TREF)), zero at TREF. Five coefficients: cp_s = CP1 + CP2 T
// + .. + CP5 T^4 and h_s = c0 + CP1 T + CP2 T^2/2 + .. + CP5 T^5/5, HO at
// TREF. The coefficient set of each species is the one poly_range picks at T.
#pragma once

#include <vector>

namespace solver {

class ThermoPoly {
 public:
  // Reads the species table; in the five-coefficient family builds the
  // divided table once (before a control-volume loop).
  ThermoPoly();
  double cp(int s, double T) const;
  double h(int s, double T) const;

 private:
  bool a7_;
  // Five coefficients, species s at (s - 1) * 6: c0, CP1/1, .., CP5/5.
  std::vector<double> hc_;
};

}  // namespace solver
