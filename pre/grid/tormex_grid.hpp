// The Tormex grid files: fixed-column vertex, cell and boundary files (and
// the input file, which no stage reads). Each reader counts and checks its
// records in a first pass, rewinds, and stores them in a second.
#pragma once

#include "pre/grid/grid_input.hpp"
#include "pre/grid/grid_text.hpp"

namespace pre {

// Vertex file: cord(1:3, 1:NVRTX) in line order, 32-bit values widened.
int read_sc_vertex(TextFile& in, const GridTarget& target);
// Cell file: lvcell and lacell of every cell, placed by its cell number;
// the kind of each collapsed hexahedron is told by its repeated vertices.
int read_sc_cell(TextFile& in, const GridTarget& target);
// Boundary file: the boundary-region data, one region per distinct name in
// the order the names first appear, faces in file order.
int read_sc_boundary(TextFile& in, const GridTarget& target);
// Input file: counts the lines that announce a boundary region into
// bnd_region_count. No stage calls it.
void read_sc_input(TextFile& in);

}  // namespace pre
