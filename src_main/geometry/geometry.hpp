// The solver's geometry: what the geometry file "geom" holds, in its
// material-ordered numbering. Control volumes 1..NCV surround grid vertices
// (each material's block MAT_NCVIDX(m-1)+1..MAT_NCVIDX(m)), NCV+1..NALLCV
// are the dummy control volumes of the boundary sub-faces (MAT_DCIDX
// blocks); faces are grouped by material (MAT_CFIDX blocks), each
// material's inner faces before its boundary sub-faces. The arrays are
// allocated once from the dimension bounds (at least one element in every
// extent) and live for the whole run; read_geom fills them.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"

namespace solver {

using iarr1 = runtime::farray<std::int32_t, 1>;
using iarr2 = runtime::farray<std::int32_t, 2>;
using rarr1 = runtime::farray<double, 1>;
using rarr2 = runtime::farray<double, 2>;

// The counts of the dimension file that the geometry must match, and the
// bounds its arrays are allocated with.
struct GeometrySizes {
  std::int32_t NCV = 0, NALLCV = 0, NCVFAC = 0, NSSFBC = 0, NMAT = 0;
  std::int32_t MXCV = 1, MXALLCV = 1, MXCVFAC = 1, MXSSFBC = 1, MXMAT = 1;
};

struct Geometry {
  // Counts the file was checked against (from the dimension file).
  std::int32_t NCV = 0;     // vertex control volumes
  std::int32_t NALLCV = 0;  // all control volumes, dummies included
  std::int32_t NCVFAC = 0;  // control-volume faces, inner and boundary
  std::int32_t NSSFBC = 0;  // boundary sub-faces (= dummy control volumes)
  std::int32_t NMAT = 0;    // materials

  // Per material m = 1..NMAT, in ascending material number.
  iarr1 MAT_NO;      // (0:MXMAT) material number (negative: solid); entry 0 is 0
  iarr1 MAT_CVIDX;   // (0:MXMAT) end of the inner control volumes of m; entry 0 is 0
  iarr1 MAT_NCVIDX;  // (0:MXMAT) end of the vertex control volumes of m; entry 0 is 0, entry NMAT is NCV
  iarr1 MAT_DCIDX;   // (0:MXMAT) end of the dummy control volumes of m; entry 0 is NCV, entry NMAT is NALLCV
  iarr1 MAT_CFIDX;   // (0:MXMAT) end of the faces of m; entry 0 is 0, entry NMAT is NCVFAC

  // Per control volume 1..NALLCV.
  iarr1 MAT_CV;      // (MXALLCV) preprocessor (old) number of each control volume
  iarr1 MAT_CVINV;   // (MXALLCV) new number of each old number
  iarr1 LVRTCV;      // (MXALLCV) vertex control volume of each control volume; 0 for a dummy
  rarr1 CVVOLM;      // (MXALLCV) volume
  rarr1 CVVOLM_OLD;  // (MXALLCV) volume at the previous time level
  rarr2 CVCENT;      // (3, MXALLCV) centre

  // Per control-volume face 1..NCVFAC.
  iarr2 LVEDGE;  // (2, MXCVFAC) its two control volumes; a sub-face: the inner one, then its dummy
  rarr2 SFAREA;  // (4, MXCVFAC) unit normal from LVEDGE(1,f) to LVEDGE(2,f) (1..3) and area (4)
  rarr2 SFCENT;  // (3, MXCVFAC) centre

  // Per boundary-face position j = 1..BC_SSFIDX(NBCDOM), grouped by boundary
  // domain (module_boundary::BC_SSFIDX).
  iarr1 LBC_SSF;  // (MXSSFBC) control-volume face of position j
  iarr1 LCYCSF;   // (MXSSFBC) control-volume face of its partner (periodic, interface, touch-inlet)
};

// Allocates every array of g from the bounds and sets its counts; every
// element 0.
void allocate_geometry(const GeometrySizes& s, Geometry& g);

}  // namespace solver
