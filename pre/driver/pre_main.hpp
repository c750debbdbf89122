// The preprocessor's stage driver.
#pragma once

#include "pre/grid_arrays.hpp"

// Allocates the grid arrays from the sizes s, reads and scales the grid and
// runs the stages in order, each announced on the message unit; with the
// hpc group's NCPU 2 or more it goes on with the partitioning stage. The
// driver's counts start from c.NCELL, c.NVRTX, c.NCOMP and c.NRANS, every
// other count 0. ierr 0, or 1 after a stage's lines and "(pre_main)" on the
// error unit. A failed allocation stops with "stop at allocating " and the
// array's name.
void pre_main(const pre::GridSizes& s, const pre::GridCounts& c, int& ierr);
