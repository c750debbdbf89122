// The GB mesh file reader: a text file of parenthesised sections (nodes,
// the cell count, faces that carry their two cells, zone names), read for
// tetrahedral meshes of triangular faces; every cell is rebuilt as a
// tetrahedron from two of its faces, and the named face zones other than
// "interior" and "fluid" become the boundary regions.
#pragma once

#include "runtime/fstr.hpp"
#include "viz/files/text_in.hpp"
#include "viz/grid/grid_arrays.hpp"

namespace viz {

// Reads: the whole file twice: first the face declaration, every face
// zone's faces and the zone names; then the node and cell counts, the
// coordinates and the faces of the named zones. result_key is not used.
// Sets: nvrtx, grid_cord, ncell, cell_vrtx (apex, then the first face's
// vertices, reversed when the cell is the face's first cell; -1 in slots
// 5-8), cell_shape = 1, cell_mat = 1, nregion (the named zones in
// ascending zone number), region_name, region_nface, bnd_face (three ids
// and 0), nbface = the declared total of all faces.
// ierr 1 after a refused value or a cell left incomplete (its lines
// printed), else 0.
void readGBGrid(TextIn& in, const runtime::fstr<2>& result_key, GridArrays& g, int& ierr);

}  // namespace viz
