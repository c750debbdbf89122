// What the reaction laws share: the domains they work on and the Arrhenius
// rate constant.
#pragma once

#include <cmath>

#include "src_main/fields/field_sizes.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

// The gas constant of the rate laws, J/(mol K).
inline constexpr double reac_gas_constant = 8.314;

// fn(first, last) for the vertex control volumes of every computed fluid
// domain (MAT_NO 0 or more), domain by domain; dummies and solids never.
template <class Fn>
void for_reacting_domains(const Geometry& g, const larr1& mat_cal, Fn fn) {
  for (int d = 1; d <= g.NMAT; ++d)
    if (mat_cal(d) && g.MAT_NO(d) >= 0) fn(g.MAT_NCVIDX(d - 1) + 1, g.MAT_NCVIDX(d));
}

// A T^alpha exp(-E / (8.314 T)).
inline double arrhenius(double A, double alpha, double E, double T) {
  return A * std::pow(T, alpha) * std::exp(-E / (reac_gas_constant * T));
}

}  // namespace solver
