// The gravity group: the gravity vector and the reference state of the
// buoyancy term of the momentum equations.
#pragma once

#include <array>
#include <cstdint>

namespace module_gravity {

// Gravity vector.
inline std::array<double, 3> G{0.0, 0.0, 0.0};
// Reference density (checked in a compressible flow).
inline double RHO = 1.0;
// Reference temperature and thermal expansion coefficient (checked in an
// incompressible flow).
inline double T = 273.15;
inline double BETA = 0.00021;
// 1 when a gravity group was read with a component of G not zero.
inline std::int32_t gravity_on = 0;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the gravity group (optional) from the control-file unit; the
// compressibility switch of the model reader chooses which reference values
// are checked. ierr 0, or 1 after a fault.
void inputdata(int ifli, int lunit, int eunit, bool compressible, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_gravity
