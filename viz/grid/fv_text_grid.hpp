// The FieldView text grid reader: one grid, every section header alone on
// its line and every count alone on the next, into the grid arrays.
#pragma once

#include "viz/files/text_in.hpp"
#include "viz/grid/grid_arrays.hpp"

namespace viz {

// Reads: the first line ("FIELDVIEW..."), CONSTANTS (four values,
// dropped), GRIDS (at most 1), the boundary table (flag in column 1, name
// in columns 2-81), the variable names (skipped), the nodes, the boundary
// faces (region, vertex count 3 or 4, ids), the elements up to the line
// "Variables".
// Sets: nregion, region_name, nvrtx, grid_cord, nbface, region_nface,
// bnd_face (0 in slot 4 of a triangle), bnd_face_type (133 triangle, 134
// quadrilateral), region_nconn, ncell, cell_vrtx (tetrahedra and prisms
// from FieldView's order into the converter's, hexahedra and pyramids as
// they stand, -1 in empty slots), cell_shape (the element type),
// cell_mat = 1. ierr 0; every refusal ends the run through abend_terminate.
void readFVGrids(TextIn& in, GridArrays& g, int& ierr);

}  // namespace viz
