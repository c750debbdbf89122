// The grid input dispatch: the grid file (or the four Tormex files) of the
// layout that the grid key names, read into the grid arrays.
#pragma once

#include "runtime/fstr.hpp"
#include "viz/grid/grid_arrays.hpp"

namespace viz {

// Reads: the grid named by grid_name (leading blanks dropped) in the layout
// of grid_key ("FV", "ST", "GB", "SY", "GF"; any other key reads nothing).
// Sets: the grid arrays (and for "SY" the XXX-only data, xxx_grid, with
// the file left open on unit 20). ierr 0, or 1 when the GB or XXX grid reader
// fails; every other failure (a file that cannot be opened, a failed
// FieldView, Tormex or KVR-Grid read) ends the run through abend_terminate.
void read_grid_by_key(const runtime::fstr<80>& grid_name, const runtime::fstr<2>& grid_key,
                      const runtime::fstr<2>& result_key, GridArrays& g, int& ierr);

}  // namespace viz
