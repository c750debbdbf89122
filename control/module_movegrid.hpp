// The movegrid group: a moving grid as a table of grid positions over time,
// completed with one more time entry that says whether the motion repeats.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"

namespace module_movegrid {

// Most grid positions the table holds ("mgrid" in the size-check lines).
inline constexpr int mgrid = 10;

// Number of grid positions (1: a fixed grid).
inline std::int32_t NGRID = 1;
// TIME(i), i = 1..NGRID: time at which grid position i holds; TIME(NGRID+1)
// is TIME(1) + CYCLE for a repeating motion, else a value below TIME(1).
inline runtime::farray<double, 1> TIME{runtime::bounds(mgrid + 1)};
// 0.999 times the smallest interval between two grid positions.
inline double grid_dtmin = 0.0;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the movegrid group (optional) from the control-file unit and checks
// the table; messages on the error unit. ierr 0, or 1 after a fault.
void inputdata(int ifli, int lunit, int eunit, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_movegrid
