// The XXX grid reader's frame: counts, first node number, coordinates,
// element kinds and groups, the group table, the connectivity list and the
// cells; then the regions and their faces.
#include <cstring>
#include <limits>

#include "runtime/units.hpp"
#include "viz/failure/abend.hpp"
#include "viz/grid/xxx_grid_steps.hpp"

namespace viz {
namespace xxx {

using runtime::units::console;
using runtime::units::list;

void refuse(const XxxRead& r, std::string_view item, std::int64_t value, std::string_view bound) {
  record_data_error(r.in, item, value, bound);
  abend_terminate(1, "Reading XXX Grid");
}

std::vector<std::int32_t> ints_of(std::span<const std::byte> b, std::size_t from, std::size_t n) {
  std::vector<std::int32_t> v(n);
  if (n > 0) std::memcpy(v.data(), b.data() + from, n * 4);
  return v;
}

namespace {

// A count of record 1: at least 0 and no more than the file can hold at
// `bytes` an item.
void check_count(const XxxRead& r, std::string_view item, std::int32_t n, std::int64_t bytes) {
  const std::int64_t most = r.in.bytes() / bytes;
  if (n < 0 || n > most) refuse(r, item, n, ">= 0 and <= " + std::to_string(most));
}

// A count that may not fit the 4-byte integer of a list-directed line.
void print_count(std::string_view text, std::int64_t n) {
  if (n <= std::numeric_limits<std::int32_t>::max())
    list(console, text, static_cast<std::int32_t>(n));
  else
    list(console, text, n);
}

// Reads: records 1 and 2. Sets: the counts, ndim, node_base, nvrtx, ncell.
bool read_counts(XxxRead& r) {
  XxxGrid& x = r.x;
  std::int32_t version = 0;
  if (!r.in.need(x.ndim, x.nnods, x.nelem, x.xxx_nregion, r.data_count, version)) return false;
  check_count(r, "the node count", x.nnods, 12);
  check_count(r, "the element count", x.nelem, 5);
  check_count(r, "the region count", x.xxx_nregion, 44);
  r.g.nvrtx = x.nnods;
  r.g.ncell = x.nelem;
  list(console, " Dimension=", x.ndim, "  NODE number=", x.nnods);
  list(console, " Element number=", x.nelem, "  Total region=", x.xxx_nregion);
  list(console, " Total data=", r.data_count, "  Version ID=", version);
  if (!r.in.need(x.node_base)) return false;
  list(console, " First value of Node number=", x.node_base);
  return true;
}

// Reads: records 3 and 4. Sets: grid_cord, the kind codes, the groups,
// cell_shape, and prints the kinds' counts.
bool read_nodes_and_kinds(XxxRead& r) {
  GridArrays& g = r.g;
  XxxGrid& x = r.x;
  const auto cord = r.in.need_take(std::int64_t{12} * x.nnods);
  if (!cord) return false;
  g.grid_cord.allocate(3, x.nnods);
  const std::byte* p = cord->data();
  for (std::int32_t i = 1; i <= x.nnods; ++i)
    for (int k = 1; k <= 3; ++k, p += 4) {
      float v = 0.0f;
      std::memcpy(&v, p, 4);
      g.grid_cord(k, i) = v;
    }
  const auto kinds = r.in.need_take(std::int64_t{5} * x.nelem);
  if (!kinds) return false;
  x.elem_kind_code.allocate(x.nelem);
  r.group.assign(static_cast<std::size_t>(x.nelem), 0);
  g.cell_shape.allocate(x.nelem);
  std::int64_t count[4] = {};  // tetrahedra, pyramids, prisms, hexahedra
  for (std::int32_t e = 1; e <= x.nelem; ++e) {
    const std::byte* rec = kinds->data() + std::size_t{5} * static_cast<std::size_t>(e - 1);
    x.elem_kind_code(e) = static_cast<char>(rec[0]);
    std::memcpy(&r.group[static_cast<std::size_t>(e - 1)], rec + 1, 4);
    const XxxKind* k = xxx_kind(x.elem_kind_code(e));
    if (k == nullptr) abend_terminate(1, "!!!! Unknown element type !!!!!");
    g.cell_shape(e) = k->shape;
    ++count[k->code == kind_tet ? 0 : k->code == kind_pyr ? 1 : k->code == kind_prism ? 2 : 3];
  }
  list(console, "*********** ELEMENT ***********");
  list(console, "Tetrahedron=", static_cast<std::int32_t>(count[0]), "  Pyramid=", static_cast<std::int32_t>(count[1]));
  list(console, "Prism=", static_cast<std::int32_t>(count[2]), "  Hexahedron=", static_cast<std::int32_t>(count[3]));
  list(console, "Tet*4+Phr*5+Pri*6+Hex*8 = NDE");
  print_count("(NDE) should be...", 4 * count[0] + 5 * count[1] + 6 * count[2] + 8 * count[3]);
  list(console, "*******************************");
  return true;
}

// Reads: records 5 to 8 (the group table is dropped). Sets: NDE,
// elem_conn; refuses a list shorter than the kinds need.
bool read_connectivity(XxxRead& r) {
  XxxGrid& x = r.x;
  std::int32_t groups = 0;
  if (!r.in.need(groups)) return false;
  list(console, "Max Value of Group Numbers=", groups);
  if (!r.in.need_take(4 * (std::int64_t{groups} + 1 > 0 ? std::int64_t{groups} + 1 : 0))) return false;
  if (!r.in.need(x.NDE)) return false;
  r.start.assign(static_cast<std::size_t>(x.nelem) + 1, 0);
  for (std::int32_t e = 1; e <= x.nelem; ++e)
    r.start[static_cast<std::size_t>(e)] = r.start[static_cast<std::size_t>(e - 1)] + xxx_kind(x.elem_kind_code(e))->nodes;
  const std::int64_t needed = r.start.back();
  if (x.NDE < needed) refuse(r, "NDE", x.NDE, ">= " + std::to_string(needed) + ", the nodes of the element kinds");
  const auto conn = r.in.need_take(std::int64_t{4} * x.NDE);
  if (!conn) return false;
  list(console, " Total NODE number/cell (NDE)=", x.NDE);
  x.elem_conn.allocate(x.NDE);
  if (x.NDE > 0) std::memcpy(x.elem_conn.data(), conn->data(), static_cast<std::size_t>(x.NDE) * 4);
  return true;
}

// Sets: cell_mat and cell_vrtx (1-based nodes in the result key's slot
// order, -1 in empty slots); refuses a node number outside the grid.
void make_cells(XxxRead& r) {
  GridArrays& g = r.g;
  const XxxGrid& x = r.x;
  g.cell_mat.allocate(x.nelem);
  g.cell_vrtx.allocate(8, x.nelem);
  g.cell_vrtx.fill(-1);
  for (std::int32_t e = 1; e <= x.nelem; ++e) {
    const XxxKind& k = *xxx_kind(x.elem_kind_code(e));
    const std::int64_t from = r.start[static_cast<std::size_t>(e - 1)];
    std::int32_t c[8] = {};
    for (int i = 0; i < k.nodes; ++i) {
      const std::int32_t n = x.elem_conn(from + i + 1);
      const std::int64_t v = std::int64_t{n} - x.node_base + 1;
      if (v < 1 || v > x.nnods)
        refuse(r, "node " + std::to_string(i + 1) + " of element " + std::to_string(e), n,
               ">= " + std::to_string(x.node_base) + " and <= " + std::to_string(std::int64_t{x.node_base} + x.nnods - 1));
      c[i] = static_cast<std::int32_t>(v);
    }
    const std::array<int, 8>& order = xxx_slot_order(k, r.result_key);
    for (int s = 1; s <= k.nodes; ++s) g.cell_vrtx(s, e) = c[order[static_cast<std::size_t>(s - 1)] - 1];
    g.cell_mat(e) = static_cast<std::int32_t>(std::int64_t{r.group[static_cast<std::size_t>(e - 1)]} - 2);
  }
}

}  // namespace
}  // namespace xxx

void readXXXGrid(RecordIn& in, const runtime::fstr<2>& result_key, GridArrays& g, XxxGrid& x, int& failed) {
  runtime::units::list(runtime::units::console, " *** Reading XXX grid file ...");
  xxx::XxxRead r{in, result_key, g, x};
  if (!xxx::read_counts(r) || !xxx::read_nodes_and_kinds(r) || !xxx::read_connectivity(r)) {
    failed = 1;
    return;
  }
  xxx::make_cells(r);
  if (!xxx::read_regions(r)) {
    failed = 1;
    return;
  }
  xxx::place_faces(r);
}

}  // namespace viz
