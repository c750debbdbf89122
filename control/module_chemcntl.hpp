// The chemcntl group: settings of the integration of the reaction system.
#pragma once

#include <cstdint>

namespace module_chemcntl {

// Read straight from the group; the start values are the defaults.
inline std::int32_t ITINTG = 1000000;
inline std::int32_t MSIZFC = 10;
inline double DIVINT = 0.01;
inline double ABSERR = 1.0e-5;
inline double RELERR = 1.0e-5;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the chemcntl group (optional) from the control-file unit and checks
// it; the values read stay even after a fault. ierr 0, or 1 after a fault.
void inputdata(int ifli, int lunit, int eunit, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_chemcntl
