// The species group: the species table of a run (names, molar weights, gas
// constants, heat-capacity polynomials in the five- or seven-coefficient
// form, Lewis numbers), in the order of the groups in the file.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"
#include "runtime/logical.hpp"

namespace module_species {

// Gas constant used throughout, J/(mol K); the weights are in kg/mol.
inline constexpr double gas_constant = 8.314;

// Species count, as the caller passes it.
inline std::int32_t ncomp = 0;
// True for the seven-coefficient polynomials (FLAG_A7 = 1).
inline runtime::logical4 nasa7 = false;
// Per species i = 1..ncomp.
inline runtime::farray<runtime::fstr<20>, 1> spec_name;
inline runtime::farray<double, 1> spec_wm;   // molar weight, kg/mol
inline runtime::farray<double, 1> spec_rwm;  // 1 / weight
inline runtime::farray<double, 1> spec_r;    // gas constant of the species, J/(K kg)
// Five-coefficient form: spec_cp5(1:5, i) the heat-capacity coefficients,
// spec_cp5(0, i) the enthalpy constant (the enthalpy is HO at TREF).
inline runtime::farray<double, 2> spec_cp5;  // (0:5, ncomp)
// Formation enthalpy: HO as read (five), spec_hr * spec_r (seven).
inline runtime::farray<double, 1> spec_ho;
// Seven-coefficient form: spec_a7(c, s, i) coefficient c of set s (set 1
// above the middle temperature, set 2 at and below it), the temperatures
// T(1) > T(2) > T(3), the enthalpy over the gas constant at TREF, and TREF.
// The preprocessor's build keeps in spec_hr that enthalpy less TREF times
// the heat capacity over the gas constant at TREF.
inline runtime::farray<double, 3> spec_a7;      // (7, 2, ncomp)
inline runtime::farray<double, 2> spec_trange;  // (3, ncomp)
inline runtime::farray<double, 1> spec_hr;
inline runtime::farray<double, 1> spec_tref;
// True when every species has the same middle temperature.
inline runtime::logical4 same_tmid = false;
// Lewis numbers and their inverses (only when a fluid is "Simplified").
inline runtime::farray<double, 1> spec_le;
inline runtime::farray<double, 1> spec_rle;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the species groups from the control-file unit, expecting
// `ncomp_in` of them, checks them and builds the species table; prints it
// on the log unit. ierr 0, or the number of counted faults after their
// messages. A bad group in the count, a bad FLAG_A7 or a number of groups
// other than expected ends the run; so does a failed allocation.
void inputdata(int ifli, int lunit, int eunit, int ncomp_in, int& ierr);

// Coefficient set of species i at temperature T: 1 when T is above its
// middle temperature spec_trange(2, i), else 2 (T equal to it, or not a
// number).
int poly_range(int i, double T);

// The species-count test of later readers: a count other than ncomp ends
// the run (so does a call before the species group was read). sbnm names
// the caller.
void chkncomp(int n, std::string_view sbnm);

// Back to the state at program start (tests).
void reset();

}  // namespace module_species
