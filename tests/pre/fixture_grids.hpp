// Fixture kit of the list, metric and geometry stages: small grids built in
// code (one tetrahedron, two hexahedra, a pyramid and a tetrahedron, a cube
// of six tetrahedra, blocks of hexahedra with a wall domain per side,
// periodic boxes, two-material grids, a randomly perturbed tetrahedral
// block, a sheared hexahedral block), a test base that installs one into
// the driver's records with its boundary domains and materials, runs the
// serial list stages in the driver's order and then the metric stage, and
// checks the invariants that every face and edge list and every control
// volume must keep.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "control/module_boundary.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/module_movegrid.hpp"
#include "pre/grid/grid_fixture.hpp"
#include "pre/grid/grid_regions.hpp"
#include "pre/lists/lists.hpp"
#include "pre/lists/material_store.hpp"
#include "pre/stages.hpp"

namespace testing_pre {

using module_boundary::kind_unset;

// A boundary domain: its NAME, kind code, vertex block and the condition
// codes of rows 1 to 4 (velocity, temperature, concentration, turbulence),
// all given unless set to kind_unset.
struct FixtureDomain {
  std::string name;
  std::int32_t kind = kind_unset;
  std::vector<std::int32_t> block;
  std::array<std::int32_t, 4> rows = {1, 2, 2, 2};
};

// A grid built in code: vertex coordinates, the vertex slots of every cell
// in the stages' local order, the material of every cell, the domains.
struct FixtureGrid {
  std::vector<std::array<double, 3>> points;
  std::vector<std::vector<std::int32_t>> cells;
  std::vector<std::int32_t> materials;
  std::vector<FixtureDomain> domains;

  std::int32_t add_cell(std::vector<std::int32_t> v, std::int32_t material = 1) {
    cells.push_back(std::move(v));
    materials.push_back(material);
    return static_cast<std::int32_t>(cells.size());
  }
  // The vertices (1-based) whose coordinate d (0, 1, 2) is x.
  std::vector<std::int32_t> vertices_at(int d, double x) const {
    std::vector<std::int32_t> v;
    for (std::size_t i = 0; i < points.size(); ++i)
      if (std::abs(points[i][static_cast<std::size_t>(d)] - x) < 1e-12) v.push_back(static_cast<std::int32_t>(i + 1));
    return v;
  }
  // A wall domain over every vertex: every boundary face qualifies.
  void wall_everywhere(const std::string& name = "outer") {
    FixtureDomain d{name, kind_unset, {}};
    for (std::size_t i = 1; i <= points.size(); ++i) d.block.push_back(static_cast<std::int32_t>(i));
    domains.push_back(d);
  }
};

// A tetrahedron is given as its four vertices; slot 4 is put on the side
// to which (x2 - x1) x (x3 - x1) points by swapping slots 2 and 3.
inline std::vector<std::int32_t> oriented_tet(const FixtureGrid& g, std::vector<std::int32_t> v) {
  auto p = [&](int k) { return g.points[static_cast<std::size_t>(v[static_cast<std::size_t>(k)] - 1)]; };
  double e[3][3];
  for (int k = 0; k < 3; ++k)
    for (int d = 0; d < 3; ++d) e[k][d] = p(k + 1)[static_cast<std::size_t>(d)] - p(0)[static_cast<std::size_t>(d)];
  const double vol = e[2][0] * (e[0][1] * e[1][2] - e[0][2] * e[1][1]) -
                     e[2][1] * (e[0][0] * e[1][2] - e[0][2] * e[1][0]) +
                     e[2][2] * (e[0][0] * e[1][1] - e[0][1] * e[1][0]);
  if (vol < 0) std::swap(v[1], v[2]);
  return v;
}

inline FixtureGrid one_tetrahedron() {
  FixtureGrid g;
  g.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  g.add_cell({1, 2, 3, 4});
  g.wall_everywhere();
  return g;
}

// nx x ny x nz unit hexahedra, vertex (i, j, k) numbered 1 + i + (nx+1)(j +
// (ny+1) k), cells with i fastest; a wall domain per side: "xmin", "xmax",
// "ymin", "ymax", "zmin", "zmax".
inline FixtureGrid hex_block(int nx, int ny, int nz) {
  FixtureGrid g;
  auto id = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
  for (int k = 0; k <= nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) g.points.push_back({double(i), double(j), double(k)});
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        g.add_cell({id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k), id(i, j, k + 1),
                    id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)});
  const int n[3] = {nx, ny, nz};
  const char* axis = "xyz";
  for (int d = 0; d < 3; ++d) {
    g.domains.push_back({std::string(1, axis[d]) + "min", kind_unset, g.vertices_at(d, 0)});
    g.domains.push_back({std::string(1, axis[d]) + "max", kind_unset, g.vertices_at(d, n[d])});
  }
  return g;
}

inline FixtureGrid two_hexahedra() { return hex_block(2, 1, 1); }

// A pyramid on the unit square with its apex above the centre, and a
// tetrahedron on its triangle at x = 1.
inline FixtureGrid pyramid_and_tetrahedron() {
  FixtureGrid g;
  g.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}, {1.5, 0.5, 0.5}};
  g.add_cell({1, 2, 3, 4, 5});
  g.add_cell(oriented_tet(g, {2, 3, 5, 6}));
  g.wall_everywhere();
  return g;
}

// The unit cube cut into six tetrahedra around its diagonal (0,0,0)-(1,1,1).
inline FixtureGrid cube_of_six_tetrahedra() {
  FixtureGrid g = hex_block(1, 1, 1);
  g.cells.clear();
  g.materials.clear();
  // Vertices: 1 (0,0,0), 2 (1,0,0), 3 (0,1,0), 4 (1,1,0), 5..8 the same at z = 1.
  const std::int32_t paths[6][2] = {{2, 4}, {2, 6}, {3, 4}, {3, 7}, {5, 6}, {5, 7}};
  for (const auto& p : paths) g.add_cell(oriented_tet(g, {1, p[0], p[1], 8}));
  g.domains.clear();
  g.wall_everywhere();
  return g;
}

// An n x n x n block whose sides across each axis in `axes` ("x", "xz",
// "xyz") are one periodic domain each (named after the axis, side A the
// lower side in increasing vertex order, side B the partner of each); the
// other sides are walls.
inline FixtureGrid periodic_box(int n, const std::string& axes) {
  FixtureGrid g = hex_block(n, n, n);
  std::vector<FixtureDomain> domains;
  for (int d = 0; d < 3; ++d) {
    const char a = "xyz"[d];
    if (axes.find(a) == std::string::npos) {
      domains.push_back(g.domains[static_cast<std::size_t>(2 * d)]);
      domains.push_back(g.domains[static_cast<std::size_t>(2 * d + 1)]);
      continue;
    }
    FixtureDomain p{std::string(1, a),
                    module_boundary::kind_periodic,
                    g.vertices_at(d, 0),
                    {kind_unset, kind_unset, kind_unset, kind_unset}};
    const std::int32_t shift = d == 0 ? n : d == 1 ? n * (n + 1) : n * (n + 1) * (n + 1);
    const std::size_t h = p.block.size();
    for (std::size_t i = 0; i < h; ++i) p.block.push_back(p.block[i] + shift);
    domains.push_back(p);
  }
  g.domains = domains;
  return g;
}

// Two hexahedra of materials 1 and -1 (or the given pair) sharing the face
// x = 1; walls on every boundary face and, when asked, an interface domain
// over the shared face.
inline FixtureGrid two_materials(bool interface, std::int32_t m1 = 1, std::int32_t m2 = -1) {
  FixtureGrid g = hex_block(2, 1, 1);
  g.materials = {m1, m2};
  g.domains.clear();
  g.wall_everywhere();
  if (interface) g.domains.push_back({"between", module_boundary::kind_interface, g.vertices_at(0, 1)});
  return g;
}

// A 2 x 2 x 2 block with one fluid cell (cell 1, at the origin) and seven
// solid cells; the interface domain holds the vertices of its three inner
// faces. The far solid cell touches the interface only at the centre vertex.
inline FixtureGrid corner_fluid_block() {
  FixtureGrid g = hex_block(2, 2, 2);
  g.materials.assign(8, -1);
  g.materials[0] = 1;
  g.domains.clear();
  g.wall_everywhere();
  FixtureDomain in{"between", module_boundary::kind_interface, {}};
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    const auto& p = g.points[i];
    const bool on = (p[0] == 1 && p[1] <= 1 && p[2] <= 1) || (p[1] == 1 && p[0] <= 1 && p[2] <= 1) ||
                    (p[2] == 1 && p[0] <= 1 && p[1] <= 1);
    if (on) in.block.push_back(static_cast<std::int32_t>(i + 1));
  }
  g.domains.push_back(in);
  return g;
}

// An n x n x n block of unit cubes, each cut into six tetrahedra around its
// diagonal from its lowest to its highest corner (neighbouring cubes cut
// their common faces alike), every vertex moved by up to `amplitude` in
// each coordinate along which it is not on the block's boundary, so the
// block keeps its shape: volume n^3, boundary area 6 n^2. Walls on every
// side ("xmin" .. "zmax").
inline FixtureGrid perturbed_tetrahedra(int n, double amplitude = 0.1, unsigned seed = 7) {
  FixtureGrid g = hex_block(n, n, n);
  const std::vector<std::vector<std::int32_t>> cubes = g.cells;
  g.cells.clear();
  g.materials.clear();
  // Corners of a cube in hex_block's slot order: 1 (0,0,0), 2 (1,0,0),
  // 3 (1,1,0), 4 (0,1,0), 5..8 the same at z + 1; paths 1 - a - b - 7.
  const int paths[6][2] = {{2, 3}, {2, 6}, {4, 3}, {4, 8}, {5, 6}, {5, 8}};
  for (const auto& cube : cubes)
    for (const auto& p : paths)
      g.add_cell(oriented_tet(g, {cube[0], cube[static_cast<std::size_t>(p[0] - 1)],
                                  cube[static_cast<std::size_t>(p[1] - 1)], cube[6]}));
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> shift(-amplitude, amplitude);
  for (auto& x : g.points)
    for (double& xd : x) {
      const double dx = shift(random);
      if (xd > 0 && xd < n) xd += dx;
    }
  return g;
}

// An nx x ny x nz block of hexahedra under the affine map x' = x + 0.3 y +
// 0.2 z, y' = y + 0.1 z, z' = 1.5 z: planar faces, volume 1.5 nx ny nz.
// Walls on every side.
inline FixtureGrid sheared_hexahedra(int nx, int ny, int nz) {
  FixtureGrid g = hex_block(nx, ny, nz);
  for (auto& x : g.points) x = {x[0] + 0.3 * x[1] + 0.2 * x[2], x[1] + 0.1 * x[2], 1.5 * x[2]};
  return g;
}

// The local face table of the cell kinds, by vertex count.
inline const std::vector<std::vector<int>>& local_faces(int nvert) {
  static const std::map<int, std::vector<std::vector<int>>> table = {
      {4, {{1, 3, 2}, {2, 3, 4}, {3, 1, 4}, {4, 1, 2}}},
      {5, {{1, 4, 3, 2}, {1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}}},
      {6, {{1, 2, 5, 4}, {2, 3, 6, 5}, {3, 1, 4, 6}, {1, 3, 2}, {4, 5, 6}}},
      {8, {{1, 5, 8, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 4, 8, 7}, {1, 4, 3, 2}, {5, 6, 7, 8}}}};
  return table.at(nvert);
}

// Test base: the driver's records s, c, g with a grid installed.
class ListTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    module_material::strdata_release();
    // The moving-grid table as its reader leaves it without a group.
    module_movegrid::TIME(2) = -1.0;
  }
  void TearDown() override {
    module_material::strdata_release();
    GridTest::TearDown();
  }

  // Sizes with room for every count a fixture can reach, the metric
  // stage's sub-faces before their merge included (at most eight for each
  // of a cell's faces).
  static pre::GridSizes ample(const FixtureGrid& f) {
    const auto nc = static_cast<std::int32_t>(f.cells.size()), nv = static_cast<std::int32_t>(f.points.size());
    return {.MCELL = 9 * nc + 8,
            .MVRTX = 3 * nv + 60 * nc + 8,
            .MFACE = 14 * nc + 8,
            .MEDGE = 90 * nc + 8,
            .MSSFBC = 60 * nc + 8};
  }

  // The grid in the records as the grid input leaves it, the domains in the
  // boundary module and the boundary check's vertex blocks, one fluid group
  // per positive material and one solid group per negative one.
  void install(const FixtureGrid& f, const pre::GridSizes& sizes) {
    s = sizes;
    c = pre::GridCounts{};
    c.NCELL = static_cast<std::int32_t>(f.cells.size());
    c.NVRTX = static_cast<std::int32_t>(f.points.size());
    g = pre::GridArrays{};
    pre::allocate_grid_arrays(s, g);
    module_material::strdata_release();
    for (std::int32_t v = 1; v <= c.NVRTX; ++v)
      for (int d = 1; d <= 3; ++d)
        g.cord(d, v) = f.points[static_cast<std::size_t>(v - 1)][static_cast<std::size_t>(d - 1)];
    for (std::int32_t i = 1; i <= c.NCELL; ++i) {
      const auto& cell = f.cells[static_cast<std::size_t>(i - 1)];
      for (std::size_t k = 0; k < cell.size(); ++k) g.lvcell(static_cast<std::int64_t>(k + 1), i) = cell[k];
      g.lacell(i) = f.materials[static_cast<std::size_t>(i - 1)];
    }
    install_domains(f.domains);
    std::vector<std::int32_t> fluids, solids;
    for (const std::int32_t m : f.materials) {
      std::vector<std::int32_t>& to = m > 0 ? fluids : solids;
      if (m != 0 && std::find(to.begin(), to.end(), m) == to.end()) to.push_back(m);
    }
    std::sort(fluids.begin(), fluids.end());
    std::sort(solids.begin(), solids.end(), std::greater<>());
    set_materials(fluids, solids);
  }
  void install(const FixtureGrid& f) { install(f, ample(f)); }

  static void install_domains(const std::vector<FixtureDomain>& d) {
    using namespace module_boundary;
    const auto n = static_cast<std::int64_t>(d.size());
    bc_count = static_cast<std::int32_t>(n);
    bc_no.allocate(n);
    bc_name.allocate(n, 2);
    bc_axis.allocate(n);
    bc_offset.allocate(n, 3);
    bc_kind_table.allocate(runtime::bounds(0, 4), n);
    bc_kind_table.fill(kind_unset);
    // Current values: rows 1 to 9 the identity, as the reader leaves a
    // paired domain without a rotation.
    bc_nval = 9;
    bc_value_now.allocate(runtime::bounds(0, bc_nval), n);
    for (std::int64_t t = 1; t <= n; ++t)
      for (int r = 1; r <= 9; r += 4) bc_value_now(r, t) = 1.0;
    counter = 1;
    pre::bnd_domain_vidx.allocate(runtime::bounds(0, n));
    std::int64_t total = 0;
    for (const FixtureDomain& x : d) total += static_cast<std::int64_t>(x.block.size());
    pre::bnd_domain_vrtx.allocate(total);
    std::int64_t at = 0;
    for (std::int64_t t = 1; t <= n; ++t) {
      const FixtureDomain& x = d[static_cast<std::size_t>(t - 1)];
      bc_no(t) = static_cast<std::int32_t>(10 * t);
      bc_name(t, 1) = x.name;
      bc_kind_table(0, t) = x.kind;
      for (int r = 1; r <= 4; ++r) bc_kind_table(r, t) = x.rows[static_cast<std::size_t>(r - 1)];
      for (const std::int32_t v : x.block) pre::bnd_domain_vrtx(++at) = v;
      pre::bnd_domain_vidx(t) = static_cast<std::int32_t>(at);
    }
  }

  // The fluid and solid groups of the control file, in reading order; the
  // material reader counted as run.
  static void set_materials(const std::vector<std::int32_t>& fluids, const std::vector<std::int32_t>& solids) {
    using namespace module_material;
    nflud = static_cast<std::int32_t>(fluids.size());
    nsold = static_cast<std::int32_t>(solids.size());
    fluid_mat.allocate(std::max(nflud, 1));
    solid_mat.allocate(std::max(nsold, 1));
    for (std::int32_t p = 1; p <= nflud; ++p) fluid_mat(p).imat_u = fluids[static_cast<std::size_t>(p - 1)];
    for (std::int32_t p = 1; p <= nsold; ++p) solid_mat(p).imat_u = solids[static_cast<std::size_t>(p - 1)];
    counter = 1;
  }

  // The serial list stages in the driver's order, from the face list up to
  // and with `last`; the flag of the first that fails (0 when none does).
  enum Stage { face, facepr, facebc, facein, edge, facechk, bccheck, solid, fluid };
  int run_lists(Stage last = fluid) {
    int ierr = 0;
    const std::function<void()> stage[] = {
        [&] { ::list_face(s, c, g, ierr); },    [&] { ::list_facepr(s, c, g, ierr); },
        [&] { ::list_facebc(s, c, g); },        [&] { ::list_facein(s, c, g, ierr); },
        [&] { ::LIST_EDGE(s, c, g, ierr); },    [&] { ::list_facechk(s, c, g, ierr); },
        [&] { ::bc_check(s, c, g, ierr); },     [&] { ::list_solid(s, c, g, ierr); },
        [&] { ::list_fluid(s, c, g, ierr); }};
    for (int st = face; st <= last; ++st) {
      stage[st]();
      if (ierr != 0) return ierr;
    }
    return 0;
  }

  // The list stages, then the metric stage as the driver calls it (time 0,
  // time increment -1); the flag of the first that fails.
  int run_metrics() {
    if (const int ierr = run_lists(); ierr != 0) return ierr;
    int ierr = 0;
    ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr);
    return ierr;
  }

  // The largest closure defect of the control volumes 1..NCV: the length
  // of the sum of the area vectors of its faces (inner faces with their
  // sign, boundary sub-faces outwards) over the sum of their areas.
  double worst_closure() const {
    std::vector<std::array<double, 4>> sum(static_cast<std::size_t>(c.NCV) + 1, {0, 0, 0, 0});
    auto add = [&](std::int32_t cv, std::int32_t f, double sign) {
      if (cv > c.NCV) return;
      auto& x = sum[static_cast<std::size_t>(cv)];
      for (int d = 0; d < 3; ++d) x[static_cast<std::size_t>(d)] += sign * g.SFAREA(4, f) * g.SFAREA(d + 1, f);
      x[3] += g.SFAREA(4, f);
    };
    for (std::int32_t f = 1; f <= c.NCVFAC; ++f) {
      add(g.LVEDGE(1, f), f, 1.0);
      add(g.LVEDGE(2, f), f, -1.0);
    }
    double worst = 0;
    for (std::int32_t cv = 1; cv <= c.NCV; ++cv) {
      const auto& x = sum[static_cast<std::size_t>(cv)];
      worst = std::max(worst, std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]) / x[3]);
    }
    return worst;
  }
  double control_volume_total() const {
    double v = 0;
    for (std::int32_t cv = 1; cv <= c.NCV; ++cv) v += g.CVVOLM(cv);
    return v;
  }
  double subface_area() const {
    double a = 0;
    for (std::int32_t f = c.NEDGE + 1; f <= c.NCVFAC; ++f) a += g.SFAREA(4, f);
    return a;
  }
  // The area of the faces with a boundary domain (Newell's sum, exact for
  // planar faces), from the coordinates alone.
  double boundary_area() const {
    double a = 0;
    for (std::int32_t f = 1; f <= c.NFACE; ++f) {
      if (g.lbface(1, f) == 0) continue;
      const std::vector<std::int32_t> v = face_vertices(f);
      double n[3] = {0, 0, 0};
      for (std::size_t i = 0; i < v.size(); ++i) {
        const std::int32_t p = v[i], q = v[(i + 1) % v.size()];
        for (int d = 0; d < 3; ++d) {
          const int d1 = (d + 1) % 3 + 1, d2 = (d + 2) % 3 + 1;
          n[d] += (g.cord(d1, p) - g.cord(d1, q)) * (g.cord(d2, p) + g.cord(d2, q)) / 2;
        }
      }
      a += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    }
    return a;
  }

  // Vertices of face f, in its cyclic order.
  std::vector<std::int32_t> face_vertices(std::int32_t f) const {
    std::vector<std::int32_t> v;
    for (int k = 1; k <= 4; ++k)
      if (g.lvface(k, f) > 0) v.push_back(g.lvface(k, f));
    return v;
  }
  // The vertices of local face t of cell c, through the local face table.
  std::vector<std::int32_t> local_face(std::int32_t cell, int t) const {
    int n = 8;
    while (n > 0 && g.lvcell(n, cell) <= 0) --n;
    std::vector<std::int32_t> v;
    for (const int at : local_faces(n)[static_cast<std::size_t>(t - 1)]) v.push_back(g.lvcell(at, cell));
    return v;
  }
  static bool same_cycle(std::vector<std::int32_t> a, const std::vector<std::int32_t>& b, bool reversed) {
    if (a.size() != b.size()) return false;
    if (reversed) std::reverse(a.begin(), a.end());
    for (std::size_t s0 = 0; s0 < a.size(); ++s0) {
      bool same = true;
      for (std::size_t i = 0; i < a.size() && same; ++i) same = a[(s0 + i) % a.size()] == b[i];
      if (same) return true;
    }
    return false;
  }

  // Faults of the face and edge lists (empty when there is none):
  // - every face stands in the face list of its first cell, an inner face
  //   also in that of its second; the first cell of an inner face is the
  //   lower; dummy cells are NCELL+1.. in boundary-face order after the
  //   NIFACE inner faces;
  // - the two cells of an inner face list it in opposite cyclic orders, and
  //   its normal (right-hand rule on its vertex order) points out of its
  //   first cell;
  // - every edge joins two different control volumes, lower first, the
  //   first entries never decreasing, no edge twice; the edges of a face are
  //   the pairs of its consecutive corners; every edge lies on two faces or
  //   more.
  std::vector<std::string> list_faults() const {
    std::vector<std::string> out;
    auto fault = [&out](const std::string& what, std::int64_t i) { out.push_back(what + " " + std::to_string(i)); };
    auto local_of = [&](std::int32_t cell, std::int32_t f) {
      for (int t = 1; t <= g.lfcell(7, cell); ++t)
        if (g.lfcell(t, cell) == f) return t;
      return 0;
    };
    for (std::int32_t f = 1; f <= c.NFACE; ++f) {
      const std::int32_t c1 = g.lcface(1, f), c2 = g.lcface(2, f);
      const int t1 = local_of(c1, f);
      if (t1 == 0) {
        fault("face not in its first cell's list:", f);
        continue;
      }
      if (!same_cycle(local_face(c1, t1), face_vertices(f), false)) fault("face not in its first cell's order:", f);
      if (!points_out(f, c1)) fault("face normal not out of its first cell:", f);
      if (c2 <= c.NCELL) {
        const int t2 = local_of(c2, f);
        if (f > c.NIFACE) fault("inner face numbered after the boundary faces:", f);
        if (c1 >= c2) fault("inner face's first cell not the lower:", f);
        if (t2 == 0 || !same_cycle(local_face(c2, t2), face_vertices(f), true))
          fault("inner face not in opposite order in its second cell:", f);
      } else if (f <= c.NIFACE || c2 != c.NCELL + (f - c.NIFACE)) {
        fault("boundary face's dummy cell out of order:", f);
      }
    }
    if (c.NCELB != c.NCELL + c.NFACE - c.NIFACE) fault("NCELB not NCELL plus the boundary faces:", c.NCELB);
    std::vector<int> on_faces(static_cast<std::size_t>(c.NEDGE) + 1, 0);
    std::set<std::pair<std::int32_t, std::int32_t>> seen;
    for (std::int32_t e = 1; e <= c.NEDGE; ++e) {
      const std::int32_t a = g.LVEDGE(1, e), b = g.LVEDGE(2, e);
      if (a >= b) fault("edge not lower first:", e);
      if (e > 1 && a < g.LVEDGE(1, e - 1)) fault("edge's first entry decreases:", e);
      if (!seen.insert({std::min(a, b), std::max(a, b)}).second) fault("edge twice:", e);
    }
    for (std::int32_t f = 1; f <= c.NFACE; ++f) {
      const int n = g.LEFACE(5, f);
      if (n != static_cast<int>(face_vertices(f).size())) fault("face's edge count wrong:", f);
      for (int j = 1; j <= n; ++j) {
        const std::int32_t e = g.LEFACE(j, f);
        if (e < 1 || e > c.NEDGE) {
          fault("face without edge number:", f);
          continue;
        }
        ++on_faces[static_cast<std::size_t>(e)];
        const std::int32_t p = g.LCVFAC(j, f), q = g.LCVFAC(j % n + 1, f);
        if (std::min(p, q) != g.LVEDGE(1, e) || std::max(p, q) != g.LVEDGE(2, e))
          fault("face edge not its corners:", f);
      }
    }
    for (std::int32_t e = 1; e <= c.NEDGE; ++e)
      if (on_faces[static_cast<std::size_t>(e)] < 2) fault("edge on fewer than two faces:", e);
    return out;
  }

  // The normal of face f (Newell's sum over its vertex order) points away
  // from the centroid of cell `cell`.
  bool points_out(std::int32_t f, std::int32_t cell) const {
    const std::vector<std::int32_t> v = face_vertices(f);
    double n[3] = {0, 0, 0}, fc[3] = {0, 0, 0}, cc[3] = {0, 0, 0};
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::int32_t a = v[i], b = v[(i + 1) % v.size()];
      n[0] += (g.cord(2, a) - g.cord(2, b)) * (g.cord(3, a) + g.cord(3, b));
      n[1] += (g.cord(3, a) - g.cord(3, b)) * (g.cord(1, a) + g.cord(1, b));
      n[2] += (g.cord(1, a) - g.cord(1, b)) * (g.cord(2, a) + g.cord(2, b));
      for (int d = 0; d < 3; ++d) fc[d] += g.cord(d + 1, a) / static_cast<double>(v.size());
    }
    int nv = 0;
    for (int k = 1; k <= 8; ++k)
      if (g.lvcell(k, cell) > 0) ++nv;
    for (int k = 1; k <= nv; ++k)
      for (int d = 0; d < 3; ++d) cc[d] += g.cord(d + 1, g.lvcell(k, cell)) / nv;
    return n[0] * (fc[0] - cc[0]) + n[1] * (fc[1] - cc[1]) + n[2] * (fc[2] - cc[2]) > 0;
  }

  // vertices - edges + faces - cells (1 for a grid of one material that
  // fills a ball).
  std::int64_t euler_number() const { return std::int64_t{c.NVRTX} - c.NEDGE + c.NFACE - c.NCELL; }

  pre::GridSizes s;
  pre::GridCounts c;
  pre::GridArrays g;
};

}  // namespace testing_pre
