// The deltat group: how the time step is chosen, the time step and its
// safety factor.
#pragma once

#include <cstdint>

namespace module_deltat {

// 1 "constant" (DT as it stands), 2 "auto".
inline std::int32_t deltat_option = 1;
// Time step.
inline double DT = 1.0;
// Safety factor of the automatic time step.
inline double SAFE = 0.8;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the deltat group (mandatory) from the control-file unit, checks it
// and stores it. ierr 0, or 1 after a fault.
void inputdata(int ifli, int lunit, int eunit, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_deltat
