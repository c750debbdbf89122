// The source-file check: a source file must be named, and must exist, when
// the control file declares source domains.
#pragma once

#include "pre/grid_arrays.hpp"

// ierr 0, or 1 after the fault's lines and "(read_source)" on the error
// unit. With the user source routine chosen nothing is checked. The sizes
// and counts are not used.
void read_source(const pre::GridSizes& s, const pre::GridCounts& c, int& ierr);
