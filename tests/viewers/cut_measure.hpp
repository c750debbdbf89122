// Measures of a cut for the tests: the area of its triangles and the range
// of a function over their corners.
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>

#include "viewers/cut/tetra_cut.hpp"

namespace cut_measure {

inline double Area(const CutTriangles& cut, std::size_t begin, std::size_t end) {
  double area = 0;
  for (std::size_t j = begin; j < end; ++j) {
    const auto& v = cut.vertexs[j];
    const double a[3] = {v[1][0] - v[0][0], v[1][1] - v[0][1], v[1][2] - v[0][2]};
    const double b[3] = {v[2][0] - v[0][0], v[2][1] - v[0][1], v[2][2] - v[0][2]};
    const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                         a[0] * b[1] - a[1] * b[0]};
    area += 0.5 * std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  }
  return area;
}

inline double Area(const CutTriangles& cut) { return Area(cut, 0, cut.vertexs.size()); }

// The largest |f(corner) - value| over the corners of the triangles.
inline double Deviation(const CutTriangles& cut, std::size_t begin, std::size_t end,
                        const std::function<double(const float*)>& f, double value) {
  double d = 0;
  for (std::size_t j = begin; j < end; ++j)
    for (const auto& corner : cut.vertexs[j]) d = std::fmax(d, std::fabs(f(corner.data()) - value));
  return d;
}

}  // namespace cut_measure
