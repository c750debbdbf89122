// The file "wall_dist" that the result converter reads: the wall distance
// of every vertex control volume, written at every start.
#pragma once

#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"

namespace solver {

inline constexpr const char* wall_dist_file = "wall_dist";

// Writes "wall_dist" (record 1: the 4-byte integers 1 and NCV; record 2:
// DISALL(1:NCV) as 8-byte reals) through a temporary file that replaces
// any earlier one when complete. Returns false after writing, on the error
// unit, " ### ERR : file wall_dist write error" and the reason; an earlier
// file is then left as it was.
bool write_wall_dist(const Geometry& g, const Metrics& m);

}  // namespace solver
