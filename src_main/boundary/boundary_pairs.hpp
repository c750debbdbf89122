// The partners of the paired boundary-face positions (periodic, interface,
// touch-inlet), found once when the run starts through the inverse of
// LBC_SSF and checked, so that no stage indexes through a bad LCYCSF.
#pragma once

#include "src_main/geometry/geometry.hpp"

namespace solver {

struct BoundaryPairs {
  // (MXSSFBC) the position whose face is LCYCSF(j), for the positions of
  // the paired kinds; 0 when the partner face is no position (the far side
  // of a periodic or interface pair, which the geometry lists under no
  // boundary domain) and for every other position.
  iarr1 partner_position;
};

// Reads: NBCDOM, BC_SSFIDX, the kind table, NO, NAME, NAME2, and of g
// LBC_SSF, LCYCSF, LVEDGE, NCV, NALLCV, NCVFAC. Sets p.partner_position.
// Every partner must be a boundary sub-face (inner control volume, then a
// dummy) other than the position's own face; a periodic partner must be no
// position; a touch-inlet partner must be a position of a boundary whose
// NAME is the touch-inlet's NAME2. Otherwise: "### error : data error",
// the boundary, the item and its bound, "(list_bcpair)", and false.
bool list_bcpair(const Geometry& g, BoundaryPairs& p);

}  // namespace solver
