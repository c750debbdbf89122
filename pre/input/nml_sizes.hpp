// The sizes group: allocation sizes of the grid arrays and the numbers of
// cells, vertices and chemical species the grid and the species groups
// must have. Read by the preprocessor only.
#pragma once

#include "pre/grid_arrays.hpp"

// Reads the sizes group (mandatory) from the control-file unit and checks
// it; all messages on the error unit. Sets the five sizes of s and c.NCELL,
// c.NVRTX, c.NCOMP, only when every check passes. ierr 0, or 1 after the
// faults' lines and "(nml_sizes)". No once-only guard.
void nml_sizes(int ifli, int lunit, int eunit, pre::GridSizes& s, pre::GridCounts& c, int& ierr);
