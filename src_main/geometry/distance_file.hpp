// The wall-distance file "distance": record 1 the count NCV (4-byte
// integer), record 2 DISALL(1:NCV) (8-byte reals), record 3
// WALL_NEAREST(1:NCV) (4-byte integers).
#pragma once

#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"

namespace solver {

inline constexpr const char* distance_file = "distance";

// Reads: "distance" (for reading only); g.NCV; the boundary module's
// BC_SSFIDX. Sets: m.DISALL and m.WALL_NEAREST over 1..NCV.
// Another count: " #### ERR: reading wall file error" and the error stop
// with code 2 ("wall_distance"). A file that cannot be read, a short record
// or a nearest-face position outside the boundary-face positions: its
// message and the error stop with code 1 ("File [distance] reading error").
void read_distance(const Geometry& g, Metrics& m);

// Writes "distance" from m.DISALL and m.WALL_NEAREST over 1..NCV: into a
// new file that replaces the old one only once it is complete. A failed
// write names the file and ends the run (code 1, "wall_distance"); an old
// file is then left as it was.
void write_distance(const Geometry& g, const Metrics& m);

}  // namespace solver
