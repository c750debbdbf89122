// Walks of the boundary-face positions that the boundary stages share, and
// the two faces of a position: its own face and its partner's.
#pragma once

#include <array>

#include "control/module_boundary.hpp"
#include "src_main/fields/field_sizes.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

// Calls fn(b, first, last) for every boundary domain b whose material
// BC_MATIDX(b, 1) is computed, in order, with its positions first..last (a
// domain without faces has material 0, which is never computed).
template <class Fn>
void for_computed_domains(const larr1& mat_cal, Fn fn) {
  using namespace module_boundary;
  for (int b = 1; b <= NBCDOM; ++b)
    if (mat_cal(BC_MATIDX(b, 1))) fn(b, BC_SSFIDX(b - 1) + 1, BC_SSFIDX(b));
}
// Calls fn(b, j) for every position j of those domains, in order.
template <class Fn>
void for_boundary_positions(const larr1& mat_cal, Fn fn) {
  for_computed_domains(mat_cal, [&](int b, int first, int last) {
    for (int j = first; j <= last; ++j) fn(b, j);
  });
}

// A boundary face f with its inner control volume A = LVEDGE(1, f) and
// its dummy B = LVEDGE(2, f).
struct BoundaryFace {
  int f, A, B;
};
inline BoundaryFace face_of(const Geometry& g, int f) { return {f, g.LVEDGE(1, f), g.LVEDGE(2, f)}; }
// The face of position j, and its partner face LCYCSF(j) (paired kinds only:
// the start-up check makes it a boundary sub-face).
inline BoundaryFace own_face(const Geometry& g, int j) { return face_of(g, g.LBC_SSF(j)); }
inline BoundaryFace partner_face(const Geometry& g, int j) { return face_of(g, g.LCYCSF(j)); }

using vec3 = std::array<double, 3>;

// The unit normal SFAREA(1:3, f) and the area SFAREA(4, f).
inline vec3 normal(const Geometry& g, int f) { return {g.SFAREA(1, f), g.SFAREA(2, f), g.SFAREA(3, f)}; }
inline double area(const Geometry& g, int f) { return g.SFAREA(4, f); }

inline double dot(const vec3& a, const vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Row `r` of the kind table of domain b.
inline int kind_row(int r, int b) { return module_boundary::bc_kind_table(r, b); }
// A temperature or concentration kind "Dirichlet" (1) or "transfer" (3).
inline bool prescribed(int code) { return code == 1 || code == 3; }
inline bool open_air(int b) { return module_boundary::bc_open_air(b) == 1; }

}  // namespace solver
