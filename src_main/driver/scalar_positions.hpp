// Where the turbulence energy and its dissipation stand in the scalar list:
// a position 1..NRANS, or 0 when the run has no such scalar.
#pragma once

#include "control/module_model.hpp"
#include "control/module_scalar.hpp"

namespace solver {

// "K" is in the list with the KE model only.
inline int k_position() {
  return module_scalar::scalar_on && module_model::turb_model == 1 ? module_scalar::ip_k : 0;
}
inline int eps_position() { return module_scalar::scalar_on && module_scalar::eps_on ? module_scalar::ip_eps : 0; }

}  // namespace solver
