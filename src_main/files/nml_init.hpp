// The initial values of the control file: one initial group per material
// and, in a two-phase run, one E2P_INIT group per material with the second
// phase's values, read from "fort.1" (opened for reading only) and checked
// value by value with numbered messages.
#pragma once

#include "src_main/files/init_table.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

// Reads: "fort.1", MAT_NO(1..NMAT), the fluid and solid groups' material
// numbers and counts, NCOMP, NRANS, scalar_on, EULER2PH. Sets, for every
// domain of a group's material, its entries of t (a solid takes T and
// DENS, and zeros for the flow values). ierr 0; 1 after the fault's lines
// and "(nml_init)". The faults the numbered table marks as stops end the
// run through the error stop "namelist/initial" or "namelist/two_init".
void nml_init(const iarr1& MAT_NO, int NMAT, InitTable& t, int& ierr);

}  // namespace solver
