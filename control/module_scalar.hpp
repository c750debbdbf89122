// The scalar group and the scalar list: the extra transported quantities of
// the run (turbulence quantities, phase fractions, the user's own scalars).
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"
#include "runtime/logical.hpp"

namespace module_scalar {

using name20 = runtime::fstr<20>;

// Entries of SCALAR_NAME in the group.
inline constexpr int mscalar = 50;
// Length of the scalar list that the solver can carry.
inline constexpr int max_nrans = 50;

// Number of extra transported quantities: the length of the scalar list.
inline std::int32_t nrans = 0;
// The scalar list (1..nrans): "K", "eps" with the KE model; "eps", "uu",
// "vv", "ww", "uv", "uw", "vw" with the RSM model; "alph1", "alph2" in a
// two-phase flow; then the user's names in the group's order.
inline runtime::farray<name20, 1> sclname;
// List positions of "K", "eps", "alph1" and "alph2"; 1 when the entry is
// absent. eps_on: "eps" is in the list.
inline std::int32_t ip_k = 1;
inline std::int32_t ip_eps = 1;
inline runtime::logical4 eps_on = false;
inline std::int32_t ip_alph1 = 1;
inline std::int32_t ip_alph2 = 1;
// The list is not empty.
inline runtime::logical4 scalar_on = false;

// Reads the scalar group (optional) and builds the scalar list from the
// turbulence and two-phase switches and the user's names. The group is first
// looked for from where the Eul2ph reader left the control file, then from
// its start. Sets the scalar switch, the positions of "alph1"/"alph2" and
// "K"/"eps" (0 when absent), and nrans to the list length: the solver's
// build requires that to equal nrans on entry, the count it was built for;
// the preprocessor's build does not compare. Every fault ends the run; ierr
// is 0 on return. The compressibility switch is taken but not used.
void inputdata(int ifli, int lunit, int eunit, bool compressible, bool two_phase, bool ke, bool rsm, int& nrans,
               bool& scalar, int& ipalph1, int& ipalph2, int& ipk, int& ipe, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_scalar
