// The kemodel group: constants and lower limits of the k-epsilon model, and
// the lower limit and diffusion number of every extra transported quantity.
#pragma once

#include "runtime/farray.hpp"

namespace module_rans {

// Model constants C1, C2, C3 and C-mu.
inline double CEP1 = 1.45;
inline double CEP2 = 1.9;
inline double CEP3 = 1.45;
inline double CMU = 0.09;
// Diffusion numbers of k and epsilon.
inline double SGMK = 1.4;
inline double SGME = 1.3;
// Per extra transported quantity (1..nransno), made by the reader when it
// reads the group: lower limit (0.0, KLOW and EPSLOW at the places of k and
// epsilon with the KE model) and diffusion number (1.0, SGMK and SGME there).
inline runtime::farray<double, 1> rans_min;
inline runtime::farray<double, 1> rans_sgm;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the kemodel group from the control-file unit when the KE model is
// on or the build carries extra transported quantities (nransno >= 1); the
// group is then mandatory. ipk and ipe are the places of "K" and "eps" in
// the scalar list. ierr 0, or 1 after a fault.
void inputke(int ifli, int lunit, int eunit, int nransno, bool ke, int ipk, int ipe, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_rans
