// The boundary sub-faces that metric_CV cuts out of the boundary faces,
// before the merge: two triangles at each edge of a boundary face, one for
// each end, each with a dummy control volume of its own.
#pragma once

#include <cstdint>

#include "pre/grid_arrays.hpp"

namespace pre {

// The number of sub-faces the boundary faces yield, made or not; builds
// nothing.
std::int64_t count_boundary_subfaces(const GridCounts& c, const GridArrays& g);

// Makes them: faces NEDGE+1.. with their dummy control volumes NCV+1..
// (the capacities hold them). Reads c.NFACE, c.NEDGE, c.NCV, g.lbface,
// g.lcface, g.lacell, g.LEFACE, g.LCVFAC, g.LVRTCV, g.listpr, g.cord,
// g.area, g.gface; sets c.NSSFBC, c.NCVFAC, c.NALLCV, g.SFAREA, g.SFCENT,
// g.LVEDGE, g.LBCSSF, g.LCYCSF and g.LMAT of the dummy control volumes.
void make_boundary_subfaces(GridCounts& c, GridArrays& g);

}  // namespace pre
