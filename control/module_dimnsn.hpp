// The dimension group: coordinate directions along which the flow is held
// without motion.
#pragma once

namespace module_dimnsn {

// True: the velocity component of that direction is held at 0.
inline bool dim_off_x = false;
inline bool dim_off_y = false;
inline bool dim_off_z = false;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the dimension group (optional) from the control-file unit; a key the
// group omits keeps its module value. ierr 0, or 1 after a read fault.
void inputdata(int ifli, int lunit, int eunit, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_dimnsn
