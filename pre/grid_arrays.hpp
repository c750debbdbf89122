// The preprocessor's grid arrays and the counts of the stage driver. The
// driver allocates the arrays once from the sizes group; every stage works
// on them in place, and they live until the program ends.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"

namespace pre {

using iarr1 = runtime::farray<std::int32_t, 1>;
using iarr2 = runtime::farray<std::int32_t, 2>;
using rarr1 = runtime::farray<double, 1>;
using rarr2 = runtime::farray<double, 2>;

// The 23 arrays, in allocation order.
struct GridArrays {
  iarr2 lvcell;  // (8, MCELL) vertices of each cell, empty slots 0
  iarr1 lacell;  // (MCELL) material of each cell
  iarr2 lfcell;  // (7, MCELL) faces of each cell
  iarr2 lvface;  // (4, MFACE) vertices of each face
  iarr2 lcface;  // (2, MFACE) the two cells of each face
  iarr2 lbface;  // (2, MFACE) boundary data of each face
  iarr2 LEFACE;  // (5, MFACE) edges of each face
  iarr2 LCVFAC;  // (4, MFACE) control volumes at the corners of each face
  iarr2 LVEDGE;  // (2, MEDGE) the two control volumes of each edge
  iarr1 LVRTCV;  // (MVRTX) vertex of each control volume
  iarr1 LBCSSF;  // (MSSFBC) boundary of each boundary sub-face
  iarr1 LCYCSF;  // (MSSFBC) pairing data of each boundary sub-face
  iarr2 listpr;  // (0:3, MVRTX) periodic vertex pairing
  rarr1 volume;  // (MCELL) cell volumes
  rarr2 gcell;   // (3, MCELL) cell centres
  rarr2 area;    // (4, MFACE) face area vector and magnitude
  rarr2 gface;   // (3, MFACE) face centres
  rarr2 cord;    // (3, MVRTX) vertex coordinates
  rarr2 SFAREA;  // (4, MEDGE) control-volume face area vector and magnitude
  rarr2 SFCENT;  // (3, MEDGE) control-volume face centres
  rarr1 CVVOLM;  // (MVRTX) control-volume volumes
  rarr2 CVCENT;  // (3, MVRTX) control-volume centres
  iarr1 LMAT;    // (MVRTX) material of each control volume
};

// Allocation sizes of the sizes group: the extents of the arrays.
struct GridSizes {
  std::int32_t MCELL = 0;   // cells
  std::int32_t MVRTX = 0;   // vertices and control volumes
  std::int32_t MFACE = 0;   // faces
  std::int32_t MEDGE = 0;   // edges and control-volume faces
  std::int32_t MSSFBC = 0;  // boundary sub-faces
};

// The counts of the grid (the dimension files' names, in their order), the
// two pair counts and the inner-face count. NCELL, NVRTX and NCOMP come from
// the sizes group, NRANS from the model and scalar groups; the stages set
// the others.
struct GridCounts {
  std::int32_t NVRTX = 0, NCELL = 0, NCELB = 0, NFACE = 0, NEDGE = 0, NCVIN = 0, NCV = 0, NALLCV = 0,
               NCVFAC = 0, NSSFBC = 0, NCOMP = 0, NRANS = 0, NMAT = 0, IEMAX = 0, NBCINL = 0, NBCWAL = 0,
               NBCCYC = 0, NBCOUT = 0, NBCSYM = 0, NBCTCI = 0, NBCTOT = 0;
  std::int32_t npair_periodic = 0;  // periodic face pairs
  std::int32_t npair_touch = 0;     // touch-inlet face pairs
  std::int32_t NIFACE = 0;          // inner faces (faces 1..NIFACE of the face list)
};

// The driver's arrays and counts (module data: they outlive the driver).
inline GridArrays grid;
inline GridCounts counts;

// Allocates the 23 arrays in order; a size below 1 gives an empty array.
// Before anything is allocated the bytes of the arrays are added up in
// order against the memory the process may use: the first array that does
// not fit, or whose allocation fails, stops the program with
// "stop at allocating " and its name (status 1). Nothing crashes.
void allocate_grid_arrays(const GridSizes& s, GridArrays& a);
// Sets every element of the 23 arrays to 0.
void clear_grid_arrays(GridArrays& a);

// Bytes the grid arrays may take: by default the memory the system reports
// available to the process (the smaller of its available memory and its
// address-space and data limits). A value above 0 replaces it (tests); 0
// goes back to the default.
std::int64_t grid_memory_limit();
void set_grid_memory_limit(std::int64_t bytes);

}  // namespace pre
