// XXX grid files for the tests, record by record: counts, first node
// number, coordinates, element kinds and groups, the group table, the
// connectivity list, and per region its name, elements and local faces.
// Node and element numbers are given 1-based and written in the file's
// numbering (plus node_base - 1).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kvr_test_file.hpp"

namespace testing_viz {

inline std::string floats(const std::vector<float>& v) {
  return {reinterpret_cast<const char*>(v.data()), v.size() * 4};
}

struct XxxTestGrid {
  std::int32_t ndim = 3, node_base = 1, version = 7;
  std::vector<std::array<float, 3>> nodes;
  struct Element {
    char kind;  // '"' tetrahedron, '#' pyramid, '$' prism, '&' hexahedron
    std::int32_t group;
    std::vector<std::int32_t> nodes;  // in the file's order
  };
  std::vector<Element> elements;
  struct Region {
    std::string name;
    std::vector<std::int32_t> cells;  // 1-based elements
    std::vector<std::int32_t> faces;  // local faces, as written
  };
  std::vector<Region> regions;
  std::int32_t groups = 3;                // the largest group number
  std::optional<std::int32_t> data_count;  // default: the longest region list
  std::optional<std::int32_t> nde;         // default: the connectivity list's length

  Records records() const {
    const std::int32_t shift = node_base - 1;
    std::int32_t longest = 0;
    for (const Region& r : regions) longest = std::max(longest, static_cast<std::int32_t>(r.cells.size()));
    Records rs{ints(ndim, nodes.size(), elements.size(), regions.size(), data_count.value_or(longest), version),
               ints(node_base)};
    std::vector<float> xyz;
    for (const auto& n : nodes) xyz.insert(xyz.end(), n.begin(), n.end());
    rs.push_back(floats(xyz));
    std::string kinds;
    std::vector<std::int32_t> conn;
    for (const Element& e : elements) {
      kinds += e.kind;
      kinds += ints(e.group);
      for (const std::int32_t v : e.nodes) conn.push_back(v + shift);
    }
    rs.push_back(kinds);
    rs.push_back(ints(groups));
    std::string table;
    for (std::int32_t g = 0; g <= groups; ++g) table += ints(g);
    rs.push_back(table);
    rs.push_back(ints(nde.value_or(static_cast<std::int32_t>(conn.size()))));
    rs.push_back(list_of(conn, 0, false));
    for (const Region& r : regions) {
      rs.push_back((r.name + std::string(12, ' ')).substr(0, 12));
      rs.push_back(list_of(r.cells, shift, true));
      rs.push_back(list_of(r.faces, 0, true));
    }
    return rs;
  }

  void save(const std::string& path) const { testing_viz::save(path, records()); }

 private:
  static std::string list_of(const std::vector<std::int32_t>& v, std::int32_t shift, bool counted) {
    std::string b = counted ? ints(v.size()) : std::string();
    for (const std::int32_t x : v) b += ints(x + shift);
    return b;
  }
};

// The unit cube of one element of each kind (as the KVR-Grid fixture):
// 1 hexahedron, 2 prism, 3 pyramid, 4 tetrahedron, groups 3, 3, 4, 4;
// regions "lid" (z = 1: two triangles, a quadrilateral), "inner" (its
// first local face node_base - 1, so the reader leaves it out) and
// "walls" (quadrilaterals at x = 0 and y = 1, triangles at z = 0).
inline XxxTestGrid xxx_cube(std::int32_t node_base = 1) {
  XxxTestGrid g;
  g.node_base = node_base;
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) g.nodes.push_back({0.5f * static_cast<float>(i), 1.0f * static_cast<float>(j), 1.0f * static_cast<float>(k)});
  g.elements = {{'&', 3, {1, 2, 5, 4, 7, 8, 11, 10}},
                {'$', 3, {2, 3, 6, 8, 9, 12}},
                {'#', 4, {12, 11, 5, 6, 2}},
                {'"', 4, {2, 8, 12, 11}}};
  g.regions = {{"lid", {1, 2, 4}, {5, 4, 0}},
               {"inner", {1, 2}, {node_base - 1, 1}},
               {"walls", {3, 1, 3, 2}, {4, 3, 2, 3}}};
  return g;
}

}  // namespace testing_viz
