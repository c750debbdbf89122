// The face fields of the run, over the control-volume faces 1..NCVFAC. The
// interpolation weight of each face is FACE_WEIGHT of the metrics.
#pragma once

#include "src_main/fields/field_sizes.hpp"

namespace solver {

struct FaceFluxes {
  // (MXCVFAC, 2) mass flux through face f, positive from LVEDGE(1,f) to
  // LVEDGE(2,f); level 1 current, level 2 the previous step: face_massflux
  rarr2 FACE_MFLUX;
  // (MXCVFAC) volume flux added to the velocity flux (the grid's own
  // motion); cleared by the first metric administration
  rarr1 FACE_VFLUX;
};

void allocate(const FieldSizes& s, FaceFluxes& f);

}  // namespace solver
