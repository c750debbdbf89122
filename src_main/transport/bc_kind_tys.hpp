// The boundary masks of the enthalpy and species solves, one per
// control-volume face: 0 an inner face, 1 a boundary face with a value or
// transfer condition, 2 one without diffusion, 999 a periodic partner
// face (left out of the matrix).
#pragma once

#include "src_main/fields/field_sizes.hpp"

namespace solver {

// Reads: the kind table's rows 0, 2 and 3, the boundary domains of the
// computed materials. Sets face_mask_h and face_mask_y on every face:
// symmetric 2 for both; periodic 999 at the partner face; any other kind
// 2 where TEMP (CONC) is "Neumann", else 1, an interface's partner face as
// its own face.
void bc_kind_tys(const Geometry& g, const larr1& mat_cal, iarr1& face_mask_h, iarr1& face_mask_y);

}  // namespace solver
