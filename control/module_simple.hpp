// The simple group: limit and tolerance of the inner pressure-correction
// iterations of each time step.
#pragma once

#include <cstdint>

namespace module_simple {

// Largest number of inner iterations per time step.
inline std::int32_t ITER = 1;
// The inner iterations of a step end when the largest residual is below it.
inline double TOLSIMP = 0.15;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the simple group (mandatory) from the control-file unit, checks it
// and stores it. ierr 0, or 1 after a fault.
void inputdata(int ifli, int lunit, int eunit, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_simple
