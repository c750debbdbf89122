// The FieldView unstructured ASCII grid reader of the grid input stage:
// one grid, its boundary table and boundary faces, nodes and elements.
#pragma once

#include "pre/grid/grid_input.hpp"
#include "pre/grid/grid_text.hpp"

namespace pre {

// Reads the grid from the opened file into cord, lvcell (in the cell slot
// order of the later stages), lacell (every cell material 1) and the
// boundary-region data. Progress lines on the message unit, faults on the
// error unit. Returns 0 on success, 1 after a reported fault.
int read_fv_grid(TextFile& in, const GridTarget& target);

}  // namespace pre
