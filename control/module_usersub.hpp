// The usrsub group: which user routines the solver calls, as yes/no answers
// turned into flags 1 or 0.
#pragma once

#include <cstdint>

#include "runtime/fstr.hpp"

namespace module_usersub {

using answer = runtime::fstr<20>;

// Keys of the group as read ("yes" or "no", or a prefix of one).
inline answer OUTPUT, INLET, INITIAL, SOURCE_UVW, SOURCE_R, SOURCE_T, SOURCE_RANS, GLOBLE_OUTPUT,
    SOURCE_FIRE;

// Flags, 1 when the user routine is called: the user output per domain,
// the user inlet profile, the user initial field (usrini), the user sources
// of momentum, of the enthalpy, species and pressure steps, of heat and of
// the extra quantities, the global user output, and the fire-wall routine
// (usrsrc_fire; the preprocessor's build keeps no such flag).
inline std::int32_t usrsub_output = 0, usrsub_inlet = 0, usrsub_initial = 0, usrsub_source_uvw = 0,
                    usrsub_source_r = 0, usrsub_source_t = 0, usrsub_source_rans = 0,
                    usrsub_globle_output = 0, usrsub_source_fire = 0;

// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the usrsub group (optional) from the control-file unit. In the
// solver's build every fault ends the run through the error stop, a fire
// wall among the boundaries (has_firewall) requires SOURCE_FIRE "yes", and
// ierr is left untouched. In the preprocessor's build a fault writes its
// lines and the closing line and gives ierr 1 (else 0).
void inputdata(int ifli, int lunit, int eunit, bool has_firewall, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_usersub
