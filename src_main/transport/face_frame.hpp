// The geometry of one control-volume face as the face-gradient formulas
// of the scalar and k-epsilon transport use it.
#pragma once

#include <array>
#include <cmath>

#include "src_main/geometry/geometry.hpp"

namespace solver {

struct FaceFrame {
  int A, B;                 // its two control volumes
  double w;                 // interpolation weight of A
  double area;              // its area
  std::array<double, 3> n;  // unit normal from A to B
  std::array<double, 3> e;  // d / sqrt(dx^2 + 1e-25 + dy^2 + dz^2), d = x_B - x_A
  double dn;                // n.d (signed)
};

inline FaceFrame face_frame(const Geometry& g, const rarr1& face_weight, int f) {
  FaceFrame r{g.LVEDGE(1, f), g.LVEDGE(2, f), face_weight(f), g.SFAREA(4, f), {}, {}, 0.0};
  std::array<double, 3> d{};
  for (int i = 0; i < 3; ++i) {
    r.n[i] = g.SFAREA(i + 1, f);
    d[i] = g.CVCENT(i + 1, r.B) - g.CVCENT(i + 1, r.A);
  }
  const double len = std::sqrt(d[0] * d[0] + 1.0e-25 + d[1] * d[1] + d[2] * d[2]);
  for (int i = 0; i < 3; ++i) r.e[i] = d[i] / len;
  r.dn = r.n[0] * d[0] + r.n[1] * d[1] + r.n[2] * d[2];
  return r;
}

}  // namespace solver
