// The KVR-Grid reader's five field bodies and the completeness check.
// Every body: version 1, its head records, its item records (each read
// with its own check), its end keyword.
#include <array>
#include <string>

#include "runtime/units.hpp"
#include "viz/failure/abend.hpp"
#include "viz/files/data_error.hpp"
#include "viz/grid/kvr_grid.hpp"
#include "viz/grid/kvr_grid_steps.hpp"

namespace viz::kvr {
namespace {

using runtime::units::console;
using runtime::units::list;

// The shape code of a cell of n used slots; 0 for no known shape.
std::int32_t shape_of(int n) {
  switch (n) {
    case 8: return shape_hex;
    case 6: return shape_prism;
    case 5: return shape_pyr;
    case 4: return shape_tet;
    default: return 0;
  }
}

// A field of counted items: version 1, a count n of 0..most (else
// count_fault), n item records, each read by `item` (its failure flag),
// then the end keyword.
template <class Item>
int counted_field(KvrRead& r, std::int32_t most, std::string_view count_fault, Item item, std::string_view end,
                  std::string_view abnormal) {
  if (check_version(r, "*** Ver.") != 0) return 1;
  std::int32_t n = 0;
  if (!r.in.need(n)) return 1;
  if (n < 0 || n > most) return fail(count_fault);
  for (std::int32_t i = 1; i <= n; ++i)
    if (item() != 0) return 1;
  return check_end(r, end, abnormal);
}

}  // namespace

// Reads: n <= the header's material count, then n (material id, name).
// The entries are checked and dropped.
int read_kvr_elemtype_field(KvrRead& r) {
  const auto item = [&] {
    std::int32_t id = 0;
    text80 name;
    if (!r.in.item(id, name)) return fail("*** line number of element type is wrong.");
    if (id == 0) return fail("*** Material ID number is ZERO.");
    return 0;
  };
  return counted_field(r, r.material_count, "*** Material number in element type field is wrong.", item,
                       elem_type_end, "*** Abnormal termination of element type field.");
}

// Reads: n <= nregion, then n (region id, unused, name, text).
// Sets: region_name(id).
int read_kvr_bndtype_field(KvrRead& r) {
  GridArrays& g = r.g;
  const auto item = [&] {
    std::int32_t id = 0, unused = 0;
    text80 name, text;
    if (!r.in.item(id, unused, name, text)) return fail("*** line number of boundary type is wrong.");
    if (id < 1 || id > g.nregion) return fail("*** Boundary ID number is wrong.");
    g.region_name(id) = name;
    return 0;
  };
  return counted_field(r, g.nregion, "*** Boundary number in boundary type field is wrong.", item, bndry_type_end,
                       "*** Abnormal termination of boundary type field.");
}

// Reads: n <= nvrtx, then n (node id, x, y, z). Sets: grid_cord(1:3, id)
// and the node's flag.
int read_kvr_vrtx_field(KvrRead& r) {
  GridArrays& g = r.g;
  const auto item = [&] {
    std::int32_t id = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    if (!r.in.item(id, x, y, z)) return fail("*** line number of vertex coordinate is wrong.");
    if (id < 1 || id > g.nvrtx) return fail("*** Vertex ID number is wrong.");
    g.grid_cord(1, id) = x;
    g.grid_cord(2, id) = y;
    g.grid_cord(3, id) = z;
    r.vertex_given[static_cast<std::size_t>(id)] = 1;
    return 0;
  };
  return counted_field(r, g.nvrtx, "*** Vertices number in vertex coordinate field is wrong.", item, vrtx_cord_end,
                       "*** Abnormal termination of vertices coordinates field.");
}

// Reads: unused, region r, (m <= region_nface(r), 4), then m (face id,
// four vertex ids). Sets: bnd_face(1:4, id, r), -1 (a triangle's absent
// fourth vertex) stored as 0, and the face's flag. A vertex 0 ends the
// run; any other id outside 1..nvrtx is refused.
int read_kvr_bndface_field(KvrRead& r) {
  GridArrays& g = r.g;
  if (check_version(r, "****Ver.") != 0) return 1;
  std::int32_t unused = 0, region = 0, m = 0, per_face = 0;
  if (!r.in.need(unused) || !r.in.need(region) || !r.in.need(m, per_face)) return 1;
  if (region < 1 || region > g.nregion) return fail("*** Boundary ID in boundary face field is wrong.");
  if (m < 0 || m > g.region_nface(region)) return fail("*** Face number in boundary face field is wrong.");
  if (per_face != 4) return fail("*** Vertices number in a face is wrong.");
  for (std::int32_t i = 1; i <= m; ++i) {
    std::int32_t id = 0;
    std::array<std::int32_t, 4> v{};
    if (!r.in.item(id, v[0], v[1], v[2], v[3])) return fail("*** line number of boundary face is wrong.");
    if (id < 1 || id > g.region_nface(region)) return fail("*** Face ID number is wrong.");
    for (const std::int32_t x : v)
      if (x == 0) {
        list(console, "Node list contains zero.");
        abend_terminate(1, "readFVGrids");
      }
    for (int k = 1; k <= 4; ++k) {
      const std::int32_t x = v[static_cast<std::size_t>(k - 1)];
      if ((x < 1 || x > g.nvrtx) && !(k == 4 && x == -1)) {
        record_data_error(r.in,
                       "vertex " + std::to_string(k) + " of face " + std::to_string(id) + " of region " +
                           std::to_string(region) + " in the boundary face field",
                       x, (k == 4 ? "-1 or " : "") + id_bound(g.nvrtx));
        return 1;
      }
      g.bnd_face(k, id, region) = x == -1 ? 0 : x;
    }
    r.face_given[static_cast<std::size_t>(g.bnd_faces.position(id, region))] = 1;
  }
  return check_end(r, bndry_face_end, "*** Abnormal termination of boundary face field.");
}

// Reads: n <= ncell, then n (cell id, eight slots, material, unused).
// Sets: cell_vrtx(1:8, id), cell_mat(id), both cell flags, and
// cell_shape(id) from the count of slots that are not 0 (8 hexahedron,
// 6 prism, 5 pyramid, 4 tetrahedron; any other count is refused). A slot
// that is not 0 must name a node 1..nvrtx.
int read_kvr_element_field(KvrRead& r) {
  GridArrays& g = r.g;
  const auto item = [&] {
    std::int32_t id = 0, material = 0, unused = 0;
    std::array<std::int32_t, 8> s{};
    if (!r.in.item(id, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], material, unused))
      return fail("*** line number of element is wrong.");
    if (id < 1 || id > g.ncell) return fail("*** Element ID number is wrong.");
    int used = 0;
    for (const std::int32_t x : s) used += x != 0 ? 1 : 0;
    const std::int32_t shape = shape_of(used);
    if (shape == 0) {
      list(console, "*** Undefined cell shape.");
      list(console, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
      return 1;
    }
    for (int k = 1; k <= 8; ++k) {
      const std::int32_t x = s[static_cast<std::size_t>(k - 1)];
      if (x != 0 && (x < 1 || x > g.nvrtx)) {
        record_data_error(r.in,
                       "slot " + std::to_string(k) + " of cell " + std::to_string(id) + " in the element field", x,
                       "0 or " + id_bound(g.nvrtx));
        return 1;
      }
      g.cell_vrtx(k, id) = x;
    }
    g.cell_mat(id) = material;
    g.cell_shape(id) = shape;
    r.material_given[static_cast<std::size_t>(id)] = 1;
    r.slots_given[static_cast<std::size_t>(id)] = 1;
    return 0;
  };
  return counted_field(r, g.ncell, "*** Element ID in element field is wrong.", item, elem_vrtx_end,
                       "*** Abnormal termination of element field.");
}

// Every node, every face of every region and every cell's material and
// vertices given, tested in that order; the flags are freed as their
// tests pass.
int check_kvr_grid(KvrRead& r) {
  const GridArrays& g = r.g;
  for (std::int32_t v = 1; v <= g.nvrtx; ++v)
    if (r.vertex_given[static_cast<std::size_t>(v)] == 0) {
      list(console, "*** Vertex", v, "is not defined.");
      return 1;
    }
  r.vertex_given = {};
  for (std::int32_t reg = 1; reg <= g.nregion; ++reg)
    for (std::int32_t j = 1; j <= g.region_nface(reg); ++j)
      if (r.face_given[static_cast<std::size_t>(g.bnd_faces.position(j, reg))] == 0) {
        list(console, "*** Boundary face", j, "of boundary", reg, "is not defined.");
        return 1;
      }
  r.face_given = {};
  for (std::int32_t c = 1; c <= g.ncell; ++c) {
    if (r.material_given[static_cast<std::size_t>(c)] == 0) {
      list(console, "*** Material ID of cell", c, "is not defined.");
      return 1;
    }
    if (r.slots_given[static_cast<std::size_t>(c)] == 0) {
      list(console, "*** Vertices ID of cell", c, "is not defined.");
      return 1;
    }
  }
  r.material_given = {};
  r.slots_given = {};
  return 0;
}

}  // namespace viz::kvr
