// The GB mesh reader's cells: each rebuilt as a tetrahedron from the
// first two faces that name it.
#include <array>
#include <string>

#include "runtime/units.hpp"
#include "viz/grid/gb_steps.hpp"

namespace viz::gb {
namespace {

using runtime::units::console;
using runtime::units::list;

// Every cell field 0..ncell and every vertex 1..nvrtx.
bool faces_fit(const GbRead& r) {
  const GridArrays& g = r.g;
  for (const Face& f : r.faces) {
    for (const std::int32_t c : f.cell)
      if (c < 0 || c > g.ncell) {
        data_error("the cell of a face = " + std::to_string(c) + " in line " + std::to_string(f.line) + " of " +
                   r.in.name() + ", it must be 0 or " + id_bound(g.ncell));
        return false;
      }
    for (const std::int32_t v : f.v)
      if (v < 1 || v > g.nvrtx) {
        data_error("a vertex of a face = " + std::to_string(v) + " in line " + std::to_string(f.line) + " of " +
                   r.in.name() + ", it must be " + id_bound(g.nvrtx));
        return false;
      }
  }
  return true;
}

}  // namespace

// Per cell: its first face (and the side it lies on: "r" for the face's
// first cell field, "l" for the second) and its second face, in face
// order. Slots 1..4: the apex (the last vertex of the second face that is
// not on the first), then the first face's vertices, reversed on side "r".
bool rebuild_cells(GbRead& r) {
  GridArrays& g = r.g;
  if (!faces_fit(r)) return false;
  const auto n = static_cast<std::size_t>(g.ncell) + 1;
  std::vector<std::int64_t> first(n, -1), second(n, -1);
  std::vector<char> side(n, ' ');
  for (std::size_t i = 0; i < r.faces.size(); ++i)
    for (int k = 0; k < 2; ++k) {
      const auto c = static_cast<std::size_t>(r.faces[i].cell[k]);
      if (c == 0) continue;
      if (first[c] < 0) {
        first[c] = static_cast<std::int64_t>(i);
        side[c] = k == 0 ? 'r' : 'l';
      } else if (second[c] < 0) {
        second[c] = static_cast<std::int64_t>(i);
      }
    }
  g.cell_mat.allocate(g.ncell);
  g.cell_vrtx.allocate(8, g.ncell);
  g.cell_vrtx.fill(-1);
  g.cell_shape.allocate(g.ncell);
  bool complete = true;
  for (std::int32_t c = 1; c <= g.ncell; ++c) {
    const auto cc = static_cast<std::size_t>(c);
    g.cell_shape(c) = shape_tet;
    const int nfaces = (first[cc] >= 0 ? 1 : 0) + (second[cc] >= 0 ? 1 : 0);
    if (nfaces < 2) {
      data_error("the faces of cell " + std::to_string(c) + " = " + std::to_string(nfaces) + ", it must be >= 2");
      complete = false;
    }
    std::array<std::int32_t, 4> s{-1, -1, -1, -1};
    if (first[cc] >= 0) {
      const std::array<std::int32_t, 3>& a = r.faces[static_cast<std::size_t>(first[cc])].v;
      s[1] = side[cc] == 'r' ? a[2] : a[0];
      s[2] = a[1];
      s[3] = side[cc] == 'r' ? a[0] : a[2];
      if (second[cc] >= 0)
        for (const std::int32_t v : r.faces[static_cast<std::size_t>(second[cc])].v)
          if (v != a[0] && v != a[1] && v != a[2]) s[0] = v;
    }
    for (int k = 1; k <= 4; ++k) {
      g.cell_vrtx(k, c) = s[static_cast<std::size_t>(k - 1)];
      if (s[static_cast<std::size_t>(k - 1)] == -1) {
        list(console, "ERR" + std::to_string(k) + ":nc=", c);
        complete = false;
      }
    }
    g.cell_mat(c) = 1;
  }
  return complete;
}

}  // namespace viz::gb
