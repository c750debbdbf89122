// Three-vectors of the metric stages. Every operation works component by
// component in the order written (sums left to right), so that an
// expression gives the same last bits as the formula it spells out.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "pre/grid_arrays.hpp"

namespace pre {

struct Vec3 {
  std::array<double, 3> x{0.0, 0.0, 0.0};
  double operator[](int i) const { return x[static_cast<std::size_t>(i)]; }
  double& operator[](int i) { return x[static_cast<std::size_t>(i)]; }
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {{a[0] + b[0], a[1] + b[1], a[2] + b[2]}}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {{a[0] - b[0], a[1] - b[1], a[2] - b[2]}}; }
inline Vec3 operator-(const Vec3& a) { return {{-a[0], -a[1], -a[2]}}; }
inline Vec3 operator*(double s, const Vec3& a) { return {{s * a[0], s * a[1], s * a[2]}}; }
inline Vec3 operator/(const Vec3& a, double s) { return {{a[0] / s, a[1] / s, a[2] / s}}; }
inline Vec3& operator+=(Vec3& a, const Vec3& b) { return a = a + b; }

inline double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double norm(const Vec3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}};
}

// Column j of a (3, n) array, and the store into it.
inline Vec3 col3(const rarr2& a, std::int64_t j) { return {{a(1, j), a(2, j), a(3, j)}}; }
inline void set_col3(rarr2& a, std::int64_t j, const Vec3& v) {
  for (int i = 0; i < 3; ++i) a(i + 1, j) = v[i];
}

}  // namespace pre
