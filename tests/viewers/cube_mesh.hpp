// The unit cube [0, 1]^3 as six tetrahedra round its diagonal from node 0 to
// node 6, its 12 edges as a wireframe, its 12 boundary triangles and the
// tetrahedra's face neighbours, as tables and as the text files that the
// viewers read; and grids of cubes whose tetrahedra meet face to face.
#pragma once

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "viewers/base/mesh_files.hpp"

namespace cube_mesh {

inline constexpr std::array<Coord3, 8> Corners = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                                   {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
inline constexpr std::array<std::array<std::int32_t, 4>, 6> Tetrahedra = {
    {{0, 1, 2, 5}, {0, 5, 2, 6}, {0, 5, 6, 4}, {0, 2, 3, 6}, {0, 4, 6, 7}, {0, 6, 3, 7}}};
inline constexpr std::array<std::array<std::int32_t, 2>, 12> Edges = {
    {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};
inline constexpr std::array<std::array<std::int32_t, 3>, 12> BoundaryTriangles = {
    {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
     {3, 2, 6}, {3, 6, 7}, {0, 3, 7}, {0, 7, 4}, {1, 2, 6}, {1, 6, 5}}};

// The cube moved up by lift.
inline NodeTable Nodes(double lift = 0.0) {
  NodeTable nodes;
  nodes.NNodes = 8;
  for (Coord3 p : Corners) {
    p[2] += lift;
    nodes.Node_coord.push_back(p);
  }
  return nodes;
}

inline TetrahedronTable Elements() {
  TetrahedronTable elements;
  elements.NElements = 6;
  elements.Element_nodeIds.assign(Tetrahedra.begin(), Tetrahedra.end());
  return elements;
}

// The six tetrahedra of a cube along the paths from corner 0 to corner 6,
// one axis at a time, positively oriented: neighbouring cubes cut their
// shared side along the same diagonal, so every inner face of a grid of
// them belongs to two tetrahedra (the split of the unit cube above does not
// match its neighbours across x and y).
inline constexpr std::array<std::array<std::int32_t, 4>, 6> GridTetrahedra = {
    {{0, 1, 2, 6}, {0, 1, 6, 5}, {0, 2, 3, 6}, {0, 3, 7, 6}, {0, 4, 5, 6}, {0, 7, 4, 6}}};

// nx x ny x nz cubes of sides size, each split as GridTetrahedra, node
// (i, j, k) at index i + (nx + 1) (j + (ny + 1) k).
struct Grid {
  NodeTable nodes;
  TetrahedronTable elements;
};
inline Grid CubeGrid(int nx, int ny, int nz, const Coord3& size = {1, 1, 1}) {
  Grid g;
  for (int k = 0; k <= nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i)
        g.nodes.Node_coord.push_back({i * size[0], j * size[1], k * size[2]});
  g.nodes.NNodes = static_cast<std::int32_t>(g.nodes.Node_coord.size());
  const auto id = [&](int i, int j, int k) { return i + (nx + 1) * (j + (ny + 1) * k); };
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        for (const auto& t : GridTetrahedra) {
          std::array<std::int32_t, 4> ids{};
          for (int c = 0; c < 4; ++c) {
            const Coord3& q = Corners[static_cast<std::size_t>(t[c])];
            ids[c] = id(i + static_cast<int>(q[0]), j + static_cast<int>(q[1]),
                        k + static_cast<int>(q[2]));
          }
          g.elements.Element_nodeIds.push_back(ids);
        }
  g.elements.NElements = static_cast<std::int32_t>(g.elements.Element_nodeIds.size());
  return g;
}

// Neighbour k of a tetrahedron shares the face opposite its corner k; -1
// where none does.
inline std::array<std::array<std::int32_t, 4>, 6> Neighbors() {
  std::array<std::array<std::int32_t, 4>, 6> neighbors{};
  for (std::size_t e = 0; e < 6; ++e)
    for (std::size_t k = 0; k < 4; ++k) {
      neighbors[e][k] = -1;
      for (std::size_t f = 0; f < 6; ++f) {
        int shared = 0;
        for (std::size_t j = 0; j < 4; ++j)
          if (j != k && std::count(Tetrahedra[f].begin(), Tetrahedra[f].end(), Tetrahedra[e][j]))
            ++shared;
        if (f != e && shared == 3) neighbors[e][k] = static_cast<std::int32_t>(f);
      }
    }
  return neighbors;
}

inline std::vector<double> Values(const NodeTable& nodes,
                                  const std::function<double(const Coord3&)>& f) {
  std::vector<double> values;
  for (const Coord3& p : nodes.Node_coord) values.push_back(f(p));
  return values;
}

inline std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string Line(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

inline std::string NodeFile(double lift = 0.0) {
  std::string text = "8\n";
  for (int i = 0; i < 8; ++i)
    text += Line("%d %f %f %f\n", i, Corners[i][0], Corners[i][1], Corners[i][2] + lift);
  return text;
}

inline std::string ElementFile() {
  std::string text = "6\n";
  for (int i = 0; i < 6; ++i) {
    text += Line("%d ", i);
    for (const std::int32_t id : Tetrahedra[i]) text += Line("%d ", id);
    text += "\n";
  }
  return text;
}

inline std::string TriangleFile() {
  std::string text = "12\n";
  for (int i = 0; i < 12; ++i) {
    const auto& t = BoundaryTriangles[i];
    text += Line("%d %d %d %d\n", i, t[0], t[1], t[2]);
  }
  return text;
}

inline std::string NeighborFile() {
  std::string text = "6\n";
  const auto neighbors = Neighbors();
  for (int i = 0; i < 6; ++i) {
    text += Line("%d ", i);
    for (const std::int32_t id : neighbors[i]) text += Line("%d ", id);
    text += "\n";
  }
  return text;
}

// The same vector v at every node.
inline std::string VectorFile(const Coord3& v) {
  std::string text = "8\n";
  for (int i = 0; i < 8; ++i) text += Line(" %8d%16.5f%16.5f%16.5f\n", i, v[0], v[1], v[2]);
  return text;
}

// Node value z (of the cube as it stands, lift included).
inline std::string ScalarFile(double lift = 0.0) {
  std::string text = "8\n";
  for (int i = 0; i < 8; ++i) text += Line(" %8d%16.5f\n", i, Corners[i][2] + lift);
  return text;
}

inline std::string WireframeFile(double lift = 0.0) {
  std::string text = "12\n";
  for (int i = 0; i < 12; ++i) {
    const Coord3& a = Corners[Edges[i][0]];
    const Coord3& b = Corners[Edges[i][1]];
    text += Line("%d %f %f %f %f %f %f\n", i, a[0], a[1], a[2] + lift, b[0], b[1], b[2] + lift);
  }
  return text;
}

}  // namespace cube_mesh
