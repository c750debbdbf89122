/*
 * Turns the grid arrays into one new record owned by head.next: nodes first, then boundary faces
 * packed region after region, then cells, and wdist on request. Each cell is classified by its
 * count of positive ids, and the lookups in fv_tables supply its name, vertex order and header
 * word. The list must be empty on entry, since a second record is refused.
 */
#include "viz/domain/setup_sp_grid.hpp"

#include <algorithm>

#include "runtime/units.hpp"
#include "viz/fieldview/fv_tables.hpp"

namespace viz {

void setup_sp_grid(GridObject& head, GridArrays& g, const runtime::fstr<2>& grid_key,
                   const runtime::fstr<2>& result_key, bool with_wdist, int& err) {
  g.cell_kind.allocate(std::max(g.ncell, 0));
  if (head.next) {
    runtime::units::list(runtime::units::console, "Grid object error.");
    err = 1;
    return;
  }
  head.next = std::make_unique<GridObject>();
  GridObject& d = *head.next;
  d.cpu = 0;
  d.nvrtx = g.nvrtx;
  d.cord.allocate(3, d.nvrtx);
  for (std::int32_t i = 1; i <= d.nvrtx; ++i)
    for (int x = 1; x <= 3; ++x) d.cord(x, i) = static_cast<float>(g.grid_cord(x, i));

  d.bface_start.allocate(runtime::bounds(0, g.nregion));
  d.nbface = g.nbface;
  d.bface.allocate(4, d.nbface);
  // Regions of 3 and 2 faces give starts 0, 3, 5, so region 2 fills columns 4 and 5.
  for (std::int32_t r = 1; r <= g.nregion; ++r) {
    const std::int32_t from = d.bface_start(r - 1);
    d.bface_start(r) = from + g.region_nface(r);
    for (std::int32_t j = 1; j <= g.region_nface(r); ++j)
      for (int k = 1; k <= 4; ++k) d.bface(k, from + j) = g.bnd_face(k, j, r);
  }

  d.ncell = g.ncell;
  d.cells.allocate(runtime::bounds(0, 8), d.ncell);
  for (std::int32_t c = 1; c <= d.ncell; ++c) {
    const FvCellKind* k = fv_cell_kind(positive_ids(g.cell_vrtx, c));
    if (k == nullptr) continue;
    const FvKindField& f = fv_kind_field(*k);
    g.cell_kind(c) = f.name;
    // The pointers follow elem_kind 1 to 4, so their order is tied to that numbering.
    std::int32_t* count[] = {&d.ntet, &d.nhex, &d.nprism, &d.npyr};
    ++*count[k->elem_kind - 1];
    const std::array<int, 8> order = fv_vertex_order(*k, grid_key.view(), result_key.view());
    for (int s = 1; s <= k->vertices; ++s) d.cells(s, c) = g.cell_vrtx(order[static_cast<std::size_t>(s - 1)], c);
    d.cells(0, c) = f.plain_header;
  }

  if (with_wdist) {
    d.wdist.allocate(d.nvrtx);
    for (std::int32_t i = 1; i <= d.nvrtx; ++i) d.wdist(i) = static_cast<float>(g.wdist(i));
  }
  err = 0;
}

}  // namespace viz
