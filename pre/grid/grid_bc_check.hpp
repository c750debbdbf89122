// The grid boundary check: ties the grid's boundary regions to the boundary
// domains of the control file, pairs the vertices of periodic sides, and
// builds the boundary-domain vertex lists (pre/grid/grid_regions.hpp).
#pragma once

#include "pre/grid/grid_input.hpp"

namespace pre {

// Reads the boundary-region data, cord and NVRTX, and the boundary groups'
// names, kinds, axes and offsets. Writes bnd_domain_region and the domain
// lists. Faults on the error unit. Returns 0 on success, 1 after a fault.
int check_grid_bc(const GridTarget& target);

}  // namespace pre
