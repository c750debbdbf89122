// KVR-Grid files for the tests, record by record: a small grid described
// by its nodes, cells and regions, written with its fields in any order,
// and record lists that a test changes before saving them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testing_viz {

// The records of a record file, each as its bytes.
using Records = std::vector<std::string>;

inline std::string text(std::string_view s) { return std::string(s) + std::string(80 - s.size(), ' '); }
template <class... T>
std::string ints(T... v) {
  std::string b;
  for (const std::int32_t x : {static_cast<std::int32_t>(v)...}) b.append(reinterpret_cast<const char*>(&x), 4);
  return b;
}
inline std::string vertex(std::int32_t id, const std::array<double, 3>& x) {
  std::string b = ints(id);
  for (const double v : x) b.append(reinterpret_cast<const char*>(&v), 8);
  return b;
}

inline void save(const std::string& path, const Records& r) {
  std::string b;
  for (const std::string& x : r) {
    const auto n = static_cast<std::int32_t>(x.size());
    b.append(reinterpret_cast<const char*>(&n), 4).append(x).append(reinterpret_cast<const char*>(&n), 4);
  }
  std::ofstream(path, std::ios::binary) << b;
}

struct TestGrid {
  struct Cell {
    std::array<std::int32_t, 8> slots;
    std::int32_t material;
  };
  struct Region {
    std::string name;
    std::vector<std::array<std::int32_t, 4>> faces;  // -1 in slot 4 for a triangle
  };
  std::vector<std::array<double, 3>> nodes;
  std::vector<Cell> cells;
  std::vector<Region> regions;
  std::vector<std::int32_t> materials;
};

// The unit cube in one cell of each kind: the hexahedron on x <= 0.5, a
// prism, and a second prism cut into a pyramid and a tetrahedron on
// x >= 0.5; materials 1 and 2; regions "side" (the four vertical sides),
// "lid" (z = 1) and "floor" (z = 0), the last two with triangles.
inline TestGrid unit_cube() {
  TestGrid g;
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) g.nodes.push_back({0.5 * i, 1.0 * j, 1.0 * k});
  g.cells = {{{1, 2, 5, 4, 7, 8, 11, 10}, 1},
             {{2, 3, 6, 8, 9, 12, 0, 0}, 1},
             {{12, 11, 5, 6, 2, 0, 0, 0}, 2},
             {{2, 8, 12, 11, 0, 0, 0, 0}, 2}};
  g.regions = {{"side", {{1, 4, 10, 7}, {3, 6, 12, 9}, {1, 2, 8, 7}, {2, 3, 9, 8}, {4, 5, 11, 10}, {5, 6, 12, 11}}},
               {"lid", {{7, 8, 11, 10}, {8, 9, 12, -1}, {8, 12, 11, -1}}},
               {"floor", {{1, 2, 5, 4}, {2, 3, 6, -1}, {2, 6, 5, -1}}}};
  g.materials = {1, 2};
  return g;
}

enum class Field { types, regions, vertices, faces, cells };

// The five frame records of a field.
inline void frame(Records& r, std::string_view comment, std::string_view keyword) {
  r.insert(r.end(), {text("#CUSTOM_DATA"), text("KVR_GRID_FIELD"), text(comment), ints(0), text(keyword)});
}

// The file of grid g: file header, set head, header field, then the
// fields in the given order (faces: one field per region, the regions in
// the given order, 1-based), then "#ENDFILE".
inline Records kvr_records(const TestGrid& g, const std::vector<Field>& order,
                           std::vector<int> region_order = {}) {
  if (region_order.empty())
    for (std::size_t r = 1; r <= g.regions.size(); ++r) region_order.push_back(static_cast<int>(r));
  Records r{text("#U_GF_V2"), text("#NEW_SET"), text("test grid")};
  frame(r, "KVR Grid header field", "#KVR_GRID_HEADER");
  r.insert(r.end(), {ints(1), ints(g.nodes.size()), ints(g.cells.size()), ints(g.materials.size()),
                     ints(g.regions.size())});
  for (std::size_t k = 0; k < g.regions.size(); ++k) r.push_back(ints(k + 1, g.regions[k].faces.size()));
  r.push_back(text("#KVR_GRID_HEADER_END"));
  for (const Field f : order) {
    switch (f) {
      case Field::types:
        frame(r, "KVR Grid element type field", "#ELEM_TYPE_LIST");
        r.insert(r.end(), {ints(1), ints(g.materials.size())});
        for (const std::int32_t m : g.materials) r.push_back(ints(m) + text(" MAT" + std::to_string(m)));
        r.push_back(text("#ELEM_TYPE_LIST_END"));
        break;
      case Field::regions:
        frame(r, "KVR Grid boundary type field", "#BNDRY_TYPE_LIST");
        r.insert(r.end(), {ints(1), ints(g.regions.size())});
        for (std::size_t k = 0; k < g.regions.size(); ++k)
          r.push_back(ints(k + 1, 0) + text(g.regions[k].name) + text(""));
        r.push_back(text("#BNDRY_TYPE_LIST_END"));
        break;
      case Field::vertices:
        frame(r, "KVR Grid vertices coordinate field", "#VRTX_CORD");
        r.insert(r.end(), {ints(1), ints(g.nodes.size())});
        for (std::size_t i = 0; i < g.nodes.size(); ++i) r.push_back(vertex(static_cast<std::int32_t>(i + 1), g.nodes[i]));
        r.push_back(text("#VRTX_CORD_END"));
        break;
      case Field::faces:
        for (const int k : region_order) {
          const TestGrid::Region& reg = g.regions[static_cast<std::size_t>(k - 1)];
          frame(r, "KVR Grid Boundary Face field", "#BNDRY_FACE");
          r.insert(r.end(), {ints(1), ints(0), ints(k), ints(reg.faces.size(), 4)});
          for (std::size_t j = 0; j < reg.faces.size(); ++j) {
            const auto& v = reg.faces[j];
            r.push_back(ints(j + 1, v[0], v[1], v[2], v[3]));
          }
          r.push_back(text("#BNDRY_FACE_END"));
        }
        break;
      case Field::cells:
        frame(r, "KVR Grid Element field", "#ELEM_VRTX");
        r.insert(r.end(), {ints(1), ints(g.cells.size())});
        for (std::size_t c = 0; c < g.cells.size(); ++c) {
          const auto& s = g.cells[c].slots;
          r.push_back(ints(c + 1, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], g.cells[c].material, 1));
        }
        r.push_back(text("#ELEM_VRTX_END"));
        break;
    }
  }
  r.push_back(text("#ENDFILE"));
  return r;
}

// The order in which the preprocessor writes the fields.
inline const std::vector<Field> written_order{Field::types, Field::regions, Field::vertices, Field::faces,
                                              Field::cells};

// Position of the first record equal to `rec` at or after `from`
// (records.size() when there is none).
inline std::size_t find(const Records& rs, const std::string& rec, std::size_t from = 0) {
  for (std::size_t i = from; i < rs.size(); ++i)
    if (rs[i] == rec) return i;
  return rs.size();
}

}  // namespace testing_viz
