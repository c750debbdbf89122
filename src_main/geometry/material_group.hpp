// The control-file group behind a geometry material number: m > 0 names
// the m-th fluid group (row m of fluid_mat), m < 0 the (-m)-th solid group
// (row -m of solid_mat), both in the order of the groups in the control
// file; 0 names none.
#pragma once

#include <cstdint>

#include "control/module_material.hpp"

namespace solver {

// IMAT_U of the group that material number m names; 0 for none.
inline std::int32_t group_imat(int m) {
  if (m > 0) return module_material::fluid_mat(m).imat_u;
  if (m < 0) return module_material::solid_mat(-m).imat_u;
  return 0;
}

// Specific heat of the solid group that material number m (<= 0) names; 0
// for none.
inline double solid_cp(int m) {
  const int k = -m;
  return k >= 1 && k <= module_material::nsold ? module_material::solid_mat(k).cp : 0.0;
}

}  // namespace solver
