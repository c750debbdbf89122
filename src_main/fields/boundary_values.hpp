// The boundary-face values of the step, one per boundary-face position
// j = 1..NSSFBC (grouped by boundary domain through BC_SSFIDX; LBC_SSF(j)
// is the face of position j). bc_setbnd sets them every step from the
// boundary groups' current values; the boundary-face routines and the
// transport steps read them (htcbnd, mtcbnd and aksbnd are the transport
// steps' bf_htc, bf_mtc and bf_turb).
#pragma once

#include "src_main/fields/field_sizes.hpp"

namespace solver {

struct BoundaryValues {
  rarr1 prsbnd;  // (MXSSFBC) pressure; starts at 1.0
  rarr2 velbnd;  // (MXSSFBC, 3) velocity
  rarr1 tmpbnd;  // (MXSSFBC) temperature; starts at 1.0
  rarr2 yysbnd;  // (MXSSFBC, MXCOMP) mass fractions; start at 1.0
  rarr2 aksbnd;  // (MXSSFBC, MXRANS) transported scalars
  rarr1 htcbnd;  // (MXSSFBC) heat transfer coefficient HTC
  rarr1 mtcbnd;  // (MXSSFBC) mass transfer coefficient MTC
};

void allocate(const FieldSizes& s, BoundaryValues& b);

}  // namespace solver
