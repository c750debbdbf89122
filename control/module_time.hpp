// The time group: first and last time step, end time, and the steady-state
// stop test of the time-marching driver.
#pragma once

#include <cstdint>
#include <limits>

#include "runtime/logical.hpp"

namespace module_time {

// First and last time step as given (START of 0 or less starts from step 0).
inline std::int32_t START = 0;
inline std::int32_t END = 0;
// End time; the largest real means no end time.
inline double END_TIME = std::numeric_limits<double>::max();
// True for FLOWCON 1: the driver stops once the relative change of the
// solution is below TOLTIME.
inline runtime::logical4 steady_stop = false;
// Steady-state tolerance: as given with FLOWCON 1, 0.0 with FLOWCON 2. Its
// start value is the single-precision constant 0.001.
inline constexpr double toltime_start = static_cast<double>(0.001f);
inline double TOLTIME = toltime_start;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the time group (mandatory) from the control-file unit, checks it
// and stores it. ierr 0, or 1 after a fault; a FLOWCON other than 1 or 2 and
// a TOLTIME outside (0, 1] with FLOWCON 1 end the run.
void inputdata(int ifli, int lunit, int eunit, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_time
