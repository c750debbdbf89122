// What the reaction laws share: the domains they work on, the Arrhenius
// rate constant and the species sources of one equation's rate.
#pragma once

#include <cmath>

#include "control/module_chemreac.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/fields/field_sizes.hpp"
#include "src_main/fields/properties.hpp"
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

// Equation e's molar rate w on control volumes first..last as species
// sources: cv_spcsrc(s) += w W_s (nu''_s - nu'_s) for every species the
// equation changes (W_s = reac_wm(s)).
inline void add_reaction_sources(int e, int first, int last, const rarr1& w, Properties& p) {
  using module_chemreac::reac_coef;
  for (int s = 1; s <= module_dimension::NCOMP; ++s) {
    const double dnu = reac_coef(s, 2, e) - reac_coef(s, 1, e);
    if (dnu == 0.0) continue;
    const double wm = p.reac_wm(s);
    for (int i = first; i <= last; ++i) p.cv_spcsrc(i, s) += w(i) * wm * dnu;
  }
}

}  // namespace solver
