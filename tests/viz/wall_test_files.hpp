// The wall distance files of the u+ table for the tests, in their writers'
// layouts: the solver's "wall_dist" (1 and NCV; then DISALL(1:NCV) as
// float64, in the geometry's material order) and the preprocessor's
// "MAT_CVG" (NCV; then MAT_CV(1:NCV), the new-to-old control-volume
// numbering); and a box grid of many nodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvr_test_file.hpp"

namespace testing_viz {

inline Records wall_dist_records(const std::vector<double>& disall) {
  std::string d(reinterpret_cast<const char*>(disall.data()), disall.size() * 8);
  return {ints(1, disall.size()), d};
}

inline Records mat_cvg_records(const std::vector<std::int32_t>& mat_cv) {
  std::string m(reinterpret_cast<const char*>(mat_cv.data()), mat_cv.size() * 4);
  return {ints(mat_cv.size()), m};
}

// n x n x n nodes on the unit cube, node (i, j, k) numbered 1 + i + n j +
// n^2 k, in hexahedra of material 1; no regions.
inline TestGrid box_grid(int n) {
  TestGrid g;
  const double h = 1.0 / (n - 1);
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) g.nodes.push_back({h * i, h * j, h * k});
  const auto id = [n](int i, int j, int k) { return 1 + i + n * j + n * n * k; };
  for (int k = 0; k + 1 < n; ++k)
    for (int j = 0; j + 1 < n; ++j)
      for (int i = 0; i + 1 < n; ++i)
        g.cells.push_back({{id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k), id(i, j, k + 1),
                            id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)},
                           1});
  g.materials = {1};
  return g;
}

}  // namespace testing_viz
