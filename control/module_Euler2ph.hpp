// The Eul2ph group: whether the flow is a two-phase (Euler-Euler) flow.
#pragma once

#include <cstdint>

namespace module_Euler2ph {

// 0 single-phase, 1 two-phase.
inline std::int32_t EULER2PH = 0;

// Reads the Eul2ph group (optional; its absence is still reported on the
// error unit) from the control-file unit and returns the two-phase switch.
// A bad group or value ends the run. ierr is always 0 on return. The read
// leaves the control file where the scalar reader starts.
void inputdata(int ifli, int lunit, int eunit, bool& two_phase, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_Euler2ph
