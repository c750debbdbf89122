/*
 * Turns one CPU's temporary grid into a new GridObject at the tail of a linked list.
 * append_grid_object first refuses a CPU already in the list, then has region_faces pick the
 * boundary faces by testing the faces that cell_face_vertices gives for each cell against each
 * region's nodes, and last stores the cells in the order of the fv tables. Node numbers and slots
 * are 1-based, and 0 marks an unused place in a face.
 */
#include <string>
#include <vector>

#include "runtime/units.hpp"
#include "viz/fieldview/fv_tables.hpp"
#include "viz/hpc/mp_grid.hpp"

namespace viz {

// The kind follows only from how many ids are positive, so the used ids must fill the leading
// slots. Four positive ids give the tetrahedron table; a count without a table, such as 7, gives
// the empty result.
CellFaces cell_face_vertices(const std::int32_t (&ids)[8]) {
  using Table = std::array<std::array<int, 4>, 6>;
  static constexpr Table tet = {{{1, 2, 3, 0}, {2, 3, 4, 0}, {3, 4, 1, 0}, {4, 1, 2, 0}}};
  static constexpr Table pyr = {{{1, 2, 3, 4}, {2, 3, 5, 0}, {3, 4, 5, 0}, {4, 5, 1, 0}, {5, 1, 2, 0}}};
  static constexpr Table prism = {{{1, 2, 4, 5}, {4, 6, 3, 1}, {5, 2, 3, 6}, {2, 3, 1, 0}, {6, 4, 5, 0}}};
  static constexpr Table hex = {
      {{1, 2, 3, 4}, {2, 3, 7, 6}, {4, 3, 7, 8}, {1, 4, 8, 5}, {1, 2, 6, 5}, {5, 6, 7, 8}}};
  int positive = 0;
  for (const std::int32_t id : ids) positive += id > 0 ? 1 : 0;
  switch (positive) {
    case 4: return {4, tet};
    case 5: return {5, pyr};
    case 6: return {5, prism};
    case 8: return {6, hex};
    default: return {};
  }
}

namespace {

void cell_ids(const TempGridObject& t, std::int32_t c, std::int32_t (&ids)[8]) {
  for (int s = 1; s <= 8; ++s) ids[s - 1] = t.cell_vrtx(s, c);
}

// Each region's faces: a mask of the region's nodes, then every cell's
// faces in table order, a face kept when each used slot's node is marked.
std::vector<std::vector<std::array<std::int32_t, 4>>> region_faces(const TempGridObject& t, std::int32_t nregion) {
  std::vector<std::vector<std::array<std::int32_t, 4>>> faces(static_cast<std::size_t>(std::max(nregion, 0)));
  // The extra entry lets a 1-based node number index the mask directly.
  std::vector<char> on(static_cast<std::size_t>(t.nvrtx) + 1, 0);
  for (std::int32_t r = 1; r <= nregion; ++r) {
    for (std::int32_t j = t.bnode_start(r - 1) + 1; j <= t.bnode_start(r); ++j) on[static_cast<std::size_t>(t.bnode(j))] = 1;
    auto& list = faces[static_cast<std::size_t>(r - 1)];
    for (std::int32_t c = 1; c <= t.ncell; ++c) {
      std::int32_t ids[8];
      cell_ids(t, c, ids);
      const CellFaces f = cell_face_vertices(ids);
      for (int k = 0; k < f.count; ++k) {
        std::array<std::int32_t, 4> face{};
        bool all = true;
        for (int p = 0; p < 4 && all; ++p) {
          const int slot = f.slot[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)];
          if (slot == 0) continue;
          face[static_cast<std::size_t>(p)] = ids[slot - 1];
          // The sign test must come first, since the id then indexes the mask.
          all = face[static_cast<std::size_t>(p)] > 0 && on[static_cast<std::size_t>(face[static_cast<std::size_t>(p)])] != 0;
        }
        if (all) list.push_back(face);
      }
    }
    // Clearing just this region's nodes leaves the mask all zero for the next region without a
    // sweep over the whole grid.
    for (std::int32_t j = t.bnode_start(r - 1) + 1; j <= t.bnode_start(r); ++j) on[static_cast<std::size_t>(t.bnode(j))] = 0;
  }
  return faces;
}

}  // namespace

void append_grid_object(const TempGridObject& t, std::int32_t nregion, GridObject& head, int& err) {
  // The head is an anchor whose own cpu is not compared. A duplicate returns before the list is
  // changed; otherwise last ends at the tail.
  GridObject* last = &head;
  for (; last->next; last = last->next.get())
    if (last->next->cpu == t.cpu) {
      runtime::units::list(runtime::units::console, "Error:Processor ", t.cpu, " grid is already attached.");
      err = 1;
      return;
    }
  last->next = std::make_unique<GridObject>();
  GridObject& d = *last->next;
  d.cpu = t.cpu;
  d.nvrtx = t.nvrtx;
  d.cord = t.cord;

  const auto faces = region_faces(t, nregion);
  // Running totals: region r owns faces bface_start(r-1)+1 to bface_start(r). Regions of 3 and 2
  // faces give 0, 3, 5, so region 2 owns faces 4 and 5.
  d.bface_start.allocate(runtime::bounds(0, std::max(nregion, 0)));
  d.bface_start.fill(0);
  for (std::int32_t r = 1; r <= nregion; ++r)
    d.bface_start(r) = d.bface_start(r - 1) + static_cast<std::int32_t>(faces[static_cast<std::size_t>(r - 1)].size());
  d.nbface = d.bface_start(std::max(nregion, 0));
  d.bface.allocate(4, d.nbface);
  for (std::int32_t r = 1; r <= nregion; ++r) {
    std::int32_t j = d.bface_start(r - 1);
    for (const auto& face : faces[static_cast<std::size_t>(r - 1)]) {
      ++j;
      for (int p = 1; p <= 4; ++p) d.bface(p, j) = face[static_cast<std::size_t>(p - 1)];
    }
  }

  d.ncell = t.ncell;
  d.cells.allocate(runtime::bounds(0, 8), d.ncell);
  d.cells.fill(0);
  d.cell_kind.allocate(d.ncell);
  for (std::int32_t c = 1; c <= d.ncell; ++c) {
    const FvCellKind* k = fv_cell_kind(positive_ids(t.cell_vrtx, c));
    // A cell of no known kind keeps its zero column and enters none of the four kind counts, but
    // ncell still includes it.
    if (k == nullptr) continue;
    d.cell_kind(c) = fv_kind_field(*k).name;
    // The order of these counters must match elem_kind, which runs from 1 here.
    std::int32_t* count[] = {&d.ntet, &d.nhex, &d.nprism, &d.npyr};
    ++*count[k->elem_kind - 1];
    const std::array<int, 8> order = fv_vertex_order(*k, "", "");
    for (int s = 1; s <= k->vertices; ++s) d.cells(s, c) = t.cell_vrtx(order[static_cast<std::size_t>(s - 1)], c);
  }
  err = 0;
}

}  // namespace viz
