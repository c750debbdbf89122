// The one domain record of a single-domain conversion, made from the grid
// arrays in the form the writers and the result input want.
#pragma once

#include "runtime/fstr.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/grid_object.hpp"

namespace viz {

// Reads: nvrtx, ncell, nregion, nbface, grid_cord, cell_vrtx, region_nface,
// bnd_face and, with_wdist, wdist. Sets: the grid's cell_kind (blank first,
// even when the call fails) and a record (cpu 0) linked after head: cord as
// float32; bface grouped by region with bface_start(r) = bface_start(r-1) +
// region_nface(r); per cell of 4, 5, 6 or 8 positive ids its kind, its
// count, cells(1:8) in FieldView order and cells(0) its header word (walls
// 0); other cells keep zeros. err 1 ("Grid object error.") when the list
// already holds a record.
void setup_sp_grid(GridObject& head, GridArrays& g, const runtime::fstr<2>& grid_key,
                   const runtime::fstr<2>& result_key, bool with_wdist, int& err);

}  // namespace viz
