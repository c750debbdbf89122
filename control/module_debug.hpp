// The debug group: numbered debug switches to turn on.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"

namespace module_debug {

// Number of debug switches.
inline constexpr int nswitch = 100;

// debug_switch(v), v = 1..100: 1 when switch v is on. In the preprocessor
// switch 2 dumps the list stages' arrays and switch 3 the metric stages'.
inline runtime::farray<std::int32_t, 1> debug_switch{runtime::bounds(nswitch)};
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the debug group (optional) from the control-file unit and turns on
// every listed switch; no switch is ever turned off. ierr 0, or 1 after a
// read fault.
void inputdata(int ifli, int lunit, int eunit, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_debug
