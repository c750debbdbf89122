// The XXX grid reader: a record file of counts, node coordinates, element
// kinds and connectivity, and boundary regions given as (element, local
// face) lists, read into the grid arrays and into the XXX-only data that
// the XXX writers need.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"
#include "viz/files/record_in.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/region_faces.hpp"

namespace viz {

// Element kind codes (the characters '"', '#', '$' and '&').
inline constexpr char kind_tet = 34, kind_pyr = 35, kind_prism = 36, kind_hex = 38;

// One element kind: its code, node count, shape code and its faces, each
// as the element's nodes in the file's order (0 after a triangle's third).
struct XxxKind {
  char code;
  int nodes;
  std::int32_t shape;
  int nfaces;
  std::array<std::array<int, 4>, 6> faces;
  const char* unexpected;  // the line of a local face it has not, or nullptr
};
// nullptr for any other code.
const XxxKind* xxx_kind(char code);
// Slot s (1..nodes) of cell_vrtx takes entry order[s-1] of the element's
// run in the file, by result key.
const std::array<int, 8>& xxx_slot_order(const XxxKind& k, const runtime::fstr<2>& result_key);

// What only the XXX grid reader knows of its grid.
struct XxxGrid {
  std::int32_t ndim = 0;         // space dimension
  std::int32_t node_base = 0;    // number of the first node (and element) in the file
  std::int32_t nnods = 0;
  std::int32_t nelem = 0;
  std::int32_t xxx_nregion = 0;  // regions the file declares, dropped ones included
  runtime::farray<char, 1> elem_kind_code;     // (nelem)
  std::int32_t NDE = 0;
  runtime::farray<std::int32_t, 1> elem_conn;  // (NDE), the file's node numbers
  RegionFaces<1> bnd_face_cells;               // the storage of bnd_face_cell

  // 1-based element of face j of region r.
  std::int32_t& bnd_face_cell(std::int64_t r, std::int64_t j) { return bnd_face_cells(1, j, r); }
  std::int32_t bnd_face_cell(std::int64_t r, std::int64_t j) const { return bnd_face_cells(1, j, r); }
};

// The XXX grid of this run (empty after any other reader).
inline XxxGrid xxx_grid;

// Reads: the file open on `in`. Sets: the grid arrays (nvrtx, ncell,
// grid_cord, cell_shape, cell_vrtx in the order of result_key with -1 in
// empty slots, cell_mat = group - 2, the kept regions with their faces,
// bnd_face_type and region_nconn) and the XXX-only data. A region whose
// first local face is node_base - 1 is left out. Face vertices are taken
// from the file's element order, whatever result_key is.
// failed 1 after a record that cannot be read (its line printed); a kind
// code outside the four, or a value beyond its bound (a data error line),
// ends the run through abend_terminate.
void readXXXGrid(RecordIn& in, const runtime::fstr<2>& result_key, GridArrays& g, XxxGrid& x, int& failed);

}  // namespace viz
