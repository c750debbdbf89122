// The Tormex grid files readers: the input file gives the number of
// boundary regions, the vertex file the nodes, the cell file the cells,
// the boundary file the region names and faces. The vertex, cell and
// boundary files are fixed-column text, each read twice (count and
// continuity, then the values). Each reader's ierr is 0; its refusals end
// the run through abend_terminate.
#pragma once

#include "viz/files/text_in.hpp"
#include "viz/grid/grid_arrays.hpp"

namespace viz {

// Reads: lines whose first word is "rname" (one region each) or "RDEF"
// (word, integer, name: one region per name not seen before).
// Sets: nregion.
void readScInp(TextIn& in, GridArrays& g, int& ierr);

// Reads: per line the vertex number (columns 2-9) and x, y, z (16-31,
// 32-47, 48-63, nine implied decimals). The count of lines must equal the
// number on the last line. Sets: nvrtx, grid_cord (line i is node i).
void readScVrt(TextIn& in, GridArrays& g, int& ierr);

// Reads: per line the cell number k (2-9) and nine vertex fields of 8
// columns from column 17; k runs 1..the count of lines. Sets: ncell,
// cell_vrtx(:, k) = the first 8 (hexahedron: field 8 not 0), 6 (prism),
// 5 (pyramid) or 4 (tetrahedron) fields, -1 in the rest, cell_shape,
// cell_mat = 1. Field 7 without field 8 is refused.
void readScCel(TextIn& in, GridArrays& g, int& ierr);

// Reads: per line the face number (1-8), four vertex fields (16-50) and
// the boundary name (71-102). Sets: nbface, region_name (in order of first
// appearance), region_nface, bnd_face (the four fields as written).
void readScBnd(TextIn& in, GridArrays& g, int& ierr);

}  // namespace viz
