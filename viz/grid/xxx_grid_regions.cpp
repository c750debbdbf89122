// The XXX grid reader's regions: each region's name, element list and
// local face list; the regions kept; their faces from the element kinds'
// face tables.
#include <cstring>

#include "runtime/units.hpp"
#include "viz/grid/xxx_grid_steps.hpp"

namespace viz::xxx {

using runtime::units::console;
using runtime::units::list;

namespace {

// A record of an int32 n and n int32 values, n from 0 to the data count.
bool read_list(XxxRead& r, std::string_view what, std::vector<std::int32_t>& v) {
  const auto rec = r.in.need_record();
  if (!rec) return false;
  std::int32_t n = 0;
  if (rec->size() >= 4) std::memcpy(&n, rec->data(), 4);
  if (rec->size() < 4 || (n > 0 && rec->size() < 4 + std::size_t{4} * static_cast<std::size_t>(n))) {
    r.in.report_short();
    return false;
  }
  if (n < 0 || n > r.data_count)
    refuse(r, std::string("the length of ") + std::string(what), n,
           ">= 0 and <= " + std::to_string(r.data_count) + ", the data count");
  v = ints_of(*rec, 4, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

// Reads: per declared region its name (12 characters), its elements and
// its local faces. A region whose first local face is node_base - 1 is
// left out; a region of no faces is tested with the first local face of
// the region read before it (-1 before any). Sets: the kept regions with
// 1-based element numbers, nregion, nbface.
bool read_regions(XxxRead& r) {
  const XxxGrid& x = r.x;
  std::int32_t first_face = -1;
  for (std::int32_t k = 1; k <= x.xxx_nregion; ++k) {
    runtime::fstr<12> name;
    if (!r.in.need(name)) return false;
    FileRegion reg;
    reg.name = name.view();
    if (!read_list(r, "an element list", reg.cells)) return false;
    for (std::int32_t& e : reg.cells) {
      const std::int64_t c = std::int64_t{e} - x.node_base + 1;
      if (c < 1 || c > x.nelem)
        refuse(r, "an element of region " + std::to_string(k), e,
               ">= " + std::to_string(x.node_base) + " and <= " + std::to_string(std::int64_t{x.node_base} + x.nelem - 1));
      e = static_cast<std::int32_t>(c);
    }
    if (!read_list(r, "a local face list", reg.faces)) return false;
    if (reg.faces.size() != reg.cells.size())
      refuse(r, "the length of a local face list", static_cast<std::int64_t>(reg.faces.size()),
             "= " + std::to_string(reg.cells.size()) + ", the length of the region's element list");
    if (!reg.faces.empty()) first_face = reg.faces.front();
    if (first_face == std::int64_t{x.node_base} - 1) continue;
    r.kept.push_back(std::move(reg));
  }
  GridArrays& g = r.g;
  g.nregion = static_cast<std::int32_t>(r.kept.size());
  std::int64_t total = 0;
  for (const FileRegion& reg : r.kept) total += static_cast<std::int64_t>(reg.cells.size());
  g.nbface = static_cast<std::int32_t>(total);  // no more than the file's bytes / 4
  return true;
}

// Sets: region_name, region_nface, bnd_face (0 where no face is stored),
// bnd_face_type (133 triangle, 134 quadrilateral, 0 none), region_nconn and
// bnd_face_cell of the kept regions. Face vertices are the cell_vrtx
// nodes of the element's own order in the file.
void place_faces(XxxRead& r) {
  GridArrays& g = r.g;
  XxxGrid& x = r.x;
  g.region_name.allocate(g.nregion);
  g.region_nface.allocate(g.nregion);
  for (std::int32_t k = 1; k <= g.nregion; ++k) {
    const FileRegion& reg = r.kept[static_cast<std::size_t>(k - 1)];
    g.region_name(k) = reg.name;
    g.region_nface(k) = static_cast<std::int32_t>(reg.cells.size());
  }
  g.bnd_faces.allocate(g.region_nface.span());
  g.bnd_face_types.allocate(g.region_nface.span());
  x.bnd_face_cells.allocate(g.region_nface.span());
  g.region_nconn.allocate(g.nregion);
  for (std::int32_t k = 1; k <= g.nregion; ++k)
    list(console, " Region No.", k, "= ", g.region_name(k).trim(), g.region_nface(k));
  for (std::int32_t k = 1; k <= g.nregion; ++k) {
    const FileRegion& reg = r.kept[static_cast<std::size_t>(k - 1)];
    for (std::int32_t j = 1; j <= g.region_nface(k); ++j) {
      const std::int32_t e = reg.cells[static_cast<std::size_t>(j - 1)];
      const std::int32_t f = reg.faces[static_cast<std::size_t>(j - 1)];
      x.bnd_face_cell(k, j) = e;
      const XxxKind& kind = *xxx_kind(x.elem_kind_code(e));
      if (f < 0 || f >= kind.nfaces) {
        if (kind.unexpected != nullptr) list(console, kind.unexpected, f);
        continue;
      }
      const std::array<int, 4>& face = kind.faces[static_cast<std::size_t>(f)];
      const std::int64_t from = r.start[static_cast<std::size_t>(e - 1)];
      const int n = face[3] == 0 ? 3 : 4;
      for (int v = 0; v < n; ++v)
        g.bnd_face(v + 1, j, k) = x.elem_conn(from + face[static_cast<std::size_t>(v)]) - x.node_base + 1;
      g.region_nconn(k) += n;
      g.bnd_face_type(k, j) = n == 3 ? 133 : 134;
    }
  }
}

}  // namespace viz::xxx
