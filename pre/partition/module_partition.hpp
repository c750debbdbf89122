// The partitioning stage's module data: the partitioner's view of the grid
// (DATA), the owner of every vertex and the per-CPU name and count tables
// (PARASET), the face connections across periodic and touch-inlet
// boundaries (make_cyclic_conn) and the per-CPU node, cell and neighbour
// lists (COMM). It lives from the partitioning stage until the per-CPU
// counts have been reduced; a serial run never fills it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pre/grid_arrays.hpp"
#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"

namespace module_partition {

using name80 = runtime::fstr<80>;
using pre::iarr1;
using pre::iarr2;
using pre::rarr2;
using names = runtime::farray<name80, 1>;

// Partitioner input (DATA): graph nodes (the grid vertices) and cells.
inline std::int32_t INODTOT = 0, ICELTOT = 0;
// (INODTOT, 2): column 1 the local number of each vertex in its owner,
// column 2 its owning CPU (1-based).
inline iarr2 NODE_ID;
// (ICELTOT): 1 tetrahedron, 2 pyramid, 3 prism, 4 hexahedron, 0 other.
inline iarr1 ICELTYP;
// The vertex slots of a cell of that kind; 0 for any other kind.
inline int cell_slots(std::int32_t kind) {
  static constexpr int by_kind[5] = {0, 4, 5, 6, 8};
  return kind >= 1 && kind <= 4 ? by_kind[kind] : 0;
}
// A 0-based index or size of the partitioning's tables as a std::size_t.
inline std::size_t at(std::int64_t i) { return static_cast<std::size_t>(i); }
// Boundary-vertex entries by kind, domain after domain; periodic pairs
// (side A, side B).
inline std::int32_t NBVINL = 0, NBVWAL = 0, NBVSYM = 0, NBVOUT = 0, NBVTCI = 0, NBVCYC = 0;
inline iarr1 LBVINL, LBVWAL, LBVSYM, LBVOUT, LBVTCI;
inline rarr2 VBVINL;  // (3, NBVINL)
inline iarr2 LBVCYC;  // (2, NBVCYC)

// Per-CPU tables, k = 1..NPART: CPU k has rank k - 1.
inline std::int32_t NPART = 0;
inline names FNAME_MESH, FNAME_BC, FNAME_COMM, FNAME_WORK, FNAME_DIMEN, FNAME_GEOM, FNAME_REOD, FNAME_WALL;
inline iarr1 NVRTX_H, NCELL_H, NCELB_H, NFACE_H, NEDGE_H, NCVIN_H, NCV_H, NALLCV_H, NCVFAC_H, NSSFBC_H, NCOMP_H,
    NRANS_H, NMAT_H, IEMAX_H, NBCINL_H, NBCWAL_H, NBCCYC_H, NBCOUT_H, NBCSYM_H, NBCTCI_H, NBCTOT_H;
// The 21 count tables in the dimension files' order.
inline std::array<iarr1*, 21> count_tables() {
  return {&NVRTX_H,  &NCELL_H,  &NCELB_H,  &NFACE_H,  &NEDGE_H,  &NCVIN_H,  &NCV_H,
          &NALLCV_H, &NCVFAC_H, &NSSFBC_H, &NCOMP_H,  &NRANS_H,  &NMAT_H,   &IEMAX_H,
          &NBCINL_H, &NBCWAL_H, &NBCCYC_H, &NBCOUT_H, &NBCSYM_H, &NBCTCI_H, &NBCTOT_H};
}
// The counts of the driver's record in the same order.
inline std::array<std::int32_t pre::GridCounts::*, 21> count_members() {
  using C = pre::GridCounts;
  return {&C::NVRTX,  &C::NCELL,  &C::NCELB,  &C::NFACE,  &C::NEDGE,  &C::NCVIN,  &C::NCV,
          &C::NALLCV, &C::NCVFAC, &C::NSSFBC, &C::NCOMP,  &C::NRANS,  &C::NMAT,   &C::IEMAX,
          &C::NBCINL, &C::NBCWAL, &C::NBCCYC, &C::NBCOUT, &C::NBCSYM, &C::NBCTCI, &C::NBCTOT};
}

// Faces joined across periodic boundaries (two entries a pair) and
// touch-inlet faces of the positive side (make_cyclic_conn).
inline std::int32_t isufCYCLtot = 0, isufPAIRtot = 0, NCYCPAIR = 0, NTCITRI = 0;
inline iarr2 CYC_VRTX;  // (isufCYCLtot, 4)
inline iarr2 CYC_CELL;  // (isufCYCLtot, 2)
inline iarr2 TCI_VRTX;  // (isufPAIRtot, 4)
inline iarr2 TCI_CELL;  // (isufPAIRtot, 3)
inline runtime::farray<std::int32_t, 3> CYC_PAIRVRTX;  // (2, IBCCYC, 4)
inline runtime::farray<std::int32_t, 3> TCI_TRIVRTX;   // (3, triples, 4)

// Per-CPU nodes, cells and neighbours (COMM).
inline iarr1 LOCAL_CELL_IDX;  // (0:NPART)
inline iarr1 LOCAL_CELL;
inline iarr1 NEIBPEtot;   // (NPART)
inline iarr2 NEIBPE;      // (NPART, NPART)
inline iarr2 NEIBPE_POS;  // (NPART, NPART)
inline iarr1 TOTAL_NODE_IDX;  // (0:NPART)
inline iarr1 GLOBAL_NODE_ID;

// (NPART): the faces of each CPU's piece that lie on the cut to another
// CPU (inner faces of the whole grid with one cell in the piece), each as
// its local vertices in ascending order (first 0 for a triangle); OUTPUT
// records them so that the per-CPU pass gives them no boundary domain.
using CutFace = std::array<std::int32_t, 4>;
inline std::vector<std::vector<CutFace>> CUT_FACES;

// Back to the state at program start.
void reset();

}  // namespace module_partition
