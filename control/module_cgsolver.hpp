// The cgsolver group: tolerances and iteration limits of the pressure
// solver (ICCG) and of the convection-diffusion solver (BiCGSTAB).
#pragma once

#include <cstdint>

namespace module_cgsolver {

// Pressure solver: absolute and relative tolerance, iteration limit.
inline double AEPSCG = 1.0E-12;
inline double REPSCG = 1.0E-12;
inline std::int32_t ITERCG = 1001;
// Convection-diffusion solver: the same.
inline double AEPSBCG = 1.0E-12;
inline double REPSBCG = 1.0E-12;
inline std::int32_t ITERBCG = 1000;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the cgsolver group (optional) from the control-file unit straight
// into the module and checks it. ierr 0, or 1 after a fault.
void inputdata(int ifli, int lunit, int eunit, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_cgsolver
