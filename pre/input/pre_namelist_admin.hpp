// The preprocessor's control-file pass: every group of fort.1, read by the
// group readers in a fixed order.
#pragma once

#include "pre/grid_arrays.hpp"

// Opens fort.1 on unit 1 (kept open for the partitioning stage's later
// read) and calls the readers in order, each followed by a test of the
// error flag. Returns only when every group was read without fault; at the
// first failure writes "(pre_namelist_admin)" on the error unit and stops
// with the text "at pre_namelist_admin" (status 1). The sizes group sets
// s and c.NCELL, c.NVRTX, c.NCOMP; the model and scalar groups set c.NRANS
// (from its value on entry).
void pre_namelist_admin(pre::GridSizes& s, pre::GridCounts& c, int& ierr);
