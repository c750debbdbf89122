// The bounds the solver's field records are allocated with, and the array
// types they use. Every record is allocated once, when the time-marching
// driver starts, with at least one element in every extent, zero-filled;
// the driver then gives each array its starting value.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"
#include "runtime/logical.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

using rarr3 = runtime::farray<double, 3>;
using larr1 = runtime::farray<runtime::logical4, 1>;

// The dimension file's bounds (each at least 1). The second phase of a
// two-phase run takes the first phase's bounds; without it every
// second-phase bound is 1.
struct FieldSizes {
  std::int32_t MXCV = 1, MXALLCV = 1, MXCVFAC = 1, MXSSFBC = 1, MXCOMP = 1, MXRANS = 1, MXMAT = 1;
  std::int32_t MXCV2 = 1, MXALLCV2 = 1, MXCVFAC2 = 1;
};

// Reads: the dimension file's bounds (module_dimension) and EULER2PH.
FieldSizes field_sizes();
// Reads: the dimension file's counts and bounds. The geometry's counts, and
// the bounds its records are allocated with.
GeometrySizes geometry_sizes();

}  // namespace solver
