// The initial values of every domain d = 1..NMAT, as the initial groups
// (and, in a two-phase run, the E2P_INIT groups) give them: what
// read_initial turns into fields.
#pragma once

#include "src_main/fields/field_sizes.hpp"

namespace solver {

struct InitTable {
  rarr1 T, P, U, V, W, DENS;    // (NMAT)
  rarr2 YS;                     // (NMAT, NCOMP) mass fractions
  rarr2 VSGM;                   // (NMAT, 2) scale and bound of the velocity disturbance
  rarr2 AKS;                    // (NMAT, NRANS) transported scalars
  rarr1 T2, U2, V2, W2, DENS2;  // (NMAT) second phase
  rarr2 YS2;                    // (NMAT, NCOMP)
};

// Allocates the table (at least one entry in every extent) with the values
// a domain that no group names keeps: T 300, YS 1, P 0, U, V, W 0, DENS 1,
// VSGM 0, AKS 0, and the same for the second phase.
void preset_init_table(int nmat, int ncomp, int nrans, InitTable& t);

}  // namespace solver
