// Counts and switches that the restart, result and statistics writers
// share.
#pragma once

#include "control/module_model.hpp"
#include "control/module_scalar.hpp"
#include "src_main/driver/module_dimension.hpp"

namespace solver {

// Species in the files.
inline int file_ncomp() { return module_dimension::NCOMP; }
// Transported scalars in the files: every scalar of the list, k and
// epsilon of "KE" included, whenever the list is not empty.
inline int file_nrnsx() { return module_scalar::scalar_on ? module_dimension::NRANS : 0; }
// A large-eddy or direct simulation: "SLES", "DLES", "LLES" or "DNS".
inline bool les_on() { return module_model::turb_model >= 2 && module_model::turb_model <= 5; }

}  // namespace solver
