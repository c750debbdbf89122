/*
 * Classifies cells and supplies what FieldView output needs for each kind. A count of positive ids
 * selects an entry of a fixed table, and that entry leads to the vertex order and to a header word
 * encoded once and then shared. The two table builders at the end apply this to whole grids, and
 * init_fv_elem_table also records each cell's kind name in the grid.
 */
#include "viz/fieldview/fv_tables.hpp"

#include <algorithm>

#include "runtime/units.hpp"

namespace viz {

using runtime::units::console;
using runtime::units::list;

std::int32_t encode_fv_elem_header(std::int32_t elem_kind, std::span<const std::int32_t> walls) {
  // Indexed by elem_kind - 1, because the header numbers the shapes differently: a hexahedron is
  // kind 2 but code 4, so its plain word is 4 << 18 = 1048576.
  static constexpr std::int32_t shape_code[] = {1, 4, 3, 2};
  static constexpr std::size_t faces[] = {4, 6, 5, 5};
  if (elem_kind < 1 || elem_kind > 4) {
    list(console, "ERROR:  Unknown element type");
    return 0;
  }
  const auto k = static_cast<std::size_t>(elem_kind - 1);
  std::int32_t word = shape_code[k] << 18;
  for (std::size_t i = 0; i < faces[k]; ++i) {
    // Faces beyond the end of walls count as 0, so a short span is accepted.
    const std::int32_t w = i < walls.size() ? walls[i] : 0;
    // Each face has three bits, and a larger value would spill into the next face's.
    if (w < 0 || w > 7) {
      list(console, "ERROR:  Bad wall value");
      return 0;
    }
    word |= w << (3 * i);
  }
  return word;
}

const FvCellKind* fv_cell_kind(int positive_ids) {
  static constexpr FvCellKind kinds[] = {
      {"tet", shape_tet, 4, 4, {4, 1, 2, 3}},
      {"pyr", shape_pyr, 5, 5, {1, 2, 3, 4, 5}},
      {"prism", shape_prism, 5, 6, {1, 4, 5, 2, 6, 3}},
      {"hex", shape_hex, 6, 8, {1, 2, 4, 3, 5, 6, 8, 7}},
  };
  switch (positive_ids) {
    case 4: return &kinds[0];
    case 5: return &kinds[1];
    case 6: return &kinds[2];
    case 8: return &kinds[3];
    default: return nullptr;
  }
}

std::array<int, 8> fv_vertex_order(const FvCellKind& k, std::string_view grid_key, std::string_view result_key) {
  if (k.elem_kind == shape_hex && grid_key == "FV" && result_key == "FF") return {1, 2, 3, 4, 5, 6, 7, 8};
  return k.order;
}

const FvKindField& fv_kind_field(const FvCellKind& k) {
  // Stored by elem_kind - 1, not in the order of the counts: a pyramid has 5 ids but is kind 4, so
  // it lands in slot 3.
  static const std::array<FvKindField, 4> fields = [] {
    static constexpr std::int32_t no_walls[6] = {};
    std::array<FvKindField, 4> f{};
    for (const int n : {4, 5, 6, 8}) {
      const FvCellKind& c = *fv_cell_kind(n);
      f[static_cast<std::size_t>(c.elem_kind - 1)] = {encode_fv_elem_header(c.elem_kind, no_walls), c.name};
    }
    return f;
  }();
  return fields[static_cast<std::size_t>(k.elem_kind - 1)];
}

int positive_ids(const runtime::farray<std::int32_t, 2>& cell_vrtx, std::int64_t c) {
  int n = 0;
  for (int s = 1; s <= 8; ++s) n += cell_vrtx(s, c) > 0 ? 1 : 0;
  return n;
}

void setup_fv_boundary_table(const GridArrays& g, FvBoundaryTable& t, int& err) {
  const std::int32_t n = std::max(g.nregion, 0);
  t.count = g.nregion;
  t.name.allocate(n);
  for (std::int32_t k = 1; k <= n; ++k) t.name(k) = g.region_name(k);
  t.result_flag.allocate(n);
  t.normal_flag.allocate(n);
  err = 0;
}

void init_fv_elem_table(GridArrays& g, runtime::farray<std::int32_t, 1>& header) {
  const std::int32_t n = std::max(g.ncell, 0);
  header.allocate(n);
  g.cell_kind.allocate(n);
  for (std::int32_t c = 1; c <= n; ++c)
    if (const FvCellKind* k = fv_cell_kind(positive_ids(g.cell_vrtx, c))) {
      const FvKindField& f = fv_kind_field(*k);
      g.cell_kind(c) = f.name;
      header(c) = f.plain_header;
    }
}

}  // namespace viz
