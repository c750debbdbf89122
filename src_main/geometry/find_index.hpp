// The monitor control volume: the new number of the control volume that
// the hpc group's MONITOR names by its preprocessor number.
#pragma once

#include "src_main/geometry/geometry.hpp"

// Reads: MONITOR; g.MAT_CV over the inner control volumes 1..NCV.
// Returns the first i with MAT_CV(i) = MONITOR, or 0 when there is none;
// then, once per run, a warning on the error unit that the monitor values
// are shown as 0.
int find_index(const solver::Geometry& g);

// The warning is given again (tests).
void reset_find_index();
