// The flags group: time-integration schemes of the momentum, the
// temperature-and-species and the extra-quantity equations, and the
// face-velocity interpolation.
#pragma once

#include <cstdint>

#include "runtime/fstr.hpp"

namespace module_flags {

using word10 = runtime::fstr<10>;

// Option words of the group, as read.
inline word10 INTEG_VV;
inline word10 INTEG_TY;
inline word10 INTEG_KE;
inline word10 INTRV = "face";
// Scheme codes: 0 explicit, 1 implicit, 2 adamsbfh, 3 moultons,
// 4 cranknic, 5 rungekta. integ_ty and integ_ke are only ever 0 or 1;
// integ_ke is 0 without extra transported quantities.
inline std::int32_t integ_vv = 0;
inline std::int32_t integ_ty = 0;
inline std::int32_t integ_ke = 0;
// Face-velocity interpolation: always 0 ("center" selects the same as "face").
inline std::int32_t intrv = 0;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the flags group (mandatory) from the control-file unit; INTEG_KE is
// examined only with the scalar switch (extra transported quantities). All
// messages go to the error unit. ierr 0, or 1 after a fault.
void inputdata(int ifli, int lunit, int eunit, bool scalar, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_flags
