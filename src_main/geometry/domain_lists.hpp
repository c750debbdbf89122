// The domain lists: which materials of the geometry are fluids and which
// solids, which faces are inlets and outlets, and the per-material settings
// taken from the control-file group that describes each material. Built
// once at start-up by list_fluid and module_material::strdata. A material
// is named here by its position j = 1..NMAT in MAT_NO.
//
// The control-file side of the map lives in the material module: for
// control-file material i (fluids first, then solids), mat_all(i).geom_index
// is MAT_INDEX(i), the position it describes (0 = none); mat_all(j).relax_p
// and mat_all(j).relax_t are MAT_UNRELAX_P(j) and MAT_UNRELAX_T(j), the
// under-relaxation factors of position j (the two counts are equal).
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"

namespace solver {

struct DomainLists {
  std::int32_t NFLUDX = 0;  // number of fluid materials
  std::int32_t NSLIDX = 0;  // number of solid materials
  runtime::farray<std::int32_t, 1> MAT_FLUDX;  // (max(NMAT,1)) positions of the fluids, ascending
  runtime::farray<std::int32_t, 1> MAT_SLIDX;  // (max(NMAT,1)) positions of the solids, ascending
  // (0:number of fluid groups) per fluid material number: 1 when one of its
  // vertex control volumes lies on an outlet face
  runtime::farray<std::int32_t, 1> MAT_OUTLET;
  runtime::farray<std::int32_t, 1> MAT_PFLAG;          // (0:NMAT) pressure flag; entry 0 is 1
  runtime::farray<std::int32_t, 1> MAT_NOOUTLET;       // (0:NMAT) 1 for a fluid without outlet faces; entry 0 is 1
  runtime::farray<std::int32_t, 1> MAT_POISSON_START;  // (max(NMAT,1)) POISSON_START of the group of each position
  runtime::farray<std::int32_t, 1> FACE_INOUT;         // (MXCVFAC) 1 outlet face, 3 inlet face, else 0
};

}  // namespace solver
