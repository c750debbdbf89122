// The FieldView element header word, the cell kinds as FieldView numbers
// them, and the tables the FieldView writers take from the grid: the
// boundary types and every cell's header word.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"
#include "viz/grid/grid_arrays.hpp"

namespace viz {

// Element kinds (the shape codes of cell_shape): 1 tetrahedron,
// 2 hexahedron, 3 prism, 4 pyramid.
//
// Header word: the header shape code (1 tet, 2 pyramid, 3 prism, 4 hex)
// shifted left 18 bits, OR the wall value (0..7) of face i shifted left
// 3(i-1) bits. An unknown kind ("ERROR:  Unknown element type") or a
// wall value outside 0..7 ("ERROR:  Bad wall value") gives 0.
std::int32_t encode_fv_elem_header(std::int32_t elem_kind, std::span<const std::int32_t> walls);

// A cell kind by its count of positive vertex ids (4, 5, 6 or 8).
struct FvCellKind {
  const char* name;          // "tet", "pyr", "prism", "hex"
  std::int32_t elem_kind;    // 1..4 as above
  int faces;                 // faces of the element
  int vertices;              // vertex slots it uses
  std::array<int, 8> order;  // cell_vrtx slot copied to FieldView slot 1..vertices
};
// nullptr for any other count.
const FvCellKind* fv_cell_kind(int positive_ids);
// The FieldView vertex order of a kind; a hexahedron of the FieldView grid
// layout written as FieldView output keeps its slots as they are.
std::array<int, 8> fv_vertex_order(const FvCellKind& k, std::string_view grid_key, std::string_view result_key);
// A kind's header word with every wall value 0, and its name as the
// 5-character field of cell_kind (made once).
struct FvKindField {
  std::int32_t plain_header;
  runtime::fstr<5> name;
};
const FvKindField& fv_kind_field(const FvCellKind& k);
// Positive ids among the eight slots of cell c.
int positive_ids(const runtime::farray<std::int32_t, 2>& cell_vrtx, std::int64_t c);

// FieldView's boundary types: type k is region k.
struct FvBoundaryTable {
  std::int32_t count = 0;
  runtime::farray<runtime::fstr<80>, 1> name;   // (count)
  runtime::farray<std::int32_t, 1> result_flag;  // (count), all 0
  runtime::farray<std::int32_t, 1> normal_flag;  // (count), all 0
};

inline FvBoundaryTable fv_boundary_table;
// The header word of every cell of the grid arrays (multi-CPU output).
inline runtime::farray<std::int32_t, 1> cell_fv_header;

// Reads: nregion, region_name. Sets: the table. err 0 always.
void setup_fv_boundary_table(const GridArrays& g, FvBoundaryTable& t, int& err);

// Reads: ncell, cell_vrtx. Sets: cell_fv_header (all walls 0) and the grid's
// cell_kind; a cell of another count of positive ids keeps 0 and a blank.
void init_fv_elem_table(GridArrays& g, runtime::farray<std::int32_t, 1>& header);

}  // namespace viz
