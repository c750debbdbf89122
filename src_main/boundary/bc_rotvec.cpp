// A vector field completed at the dummy control volumes: turned across
// periodic and touch-inlet pairs, mirrored at symmetry faces, copied
// elsewhere.
#include <algorithm>

#include "control/module_boundary.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/boundary/boundary_walk.hpp"

namespace solver {

namespace {

using namespace module_boundary;

// The field's vectors: component c of control volume i at
// (c - 1) * stride + i - 1.
class VectorField {
 public:
  explicit VectorField(std::span<double> v) : v_(v), stride_(v.size() / 3) {}
  vec3 get(int i) const { return {at(i, 1), at(i, 2), at(i, 3)}; }
  void set(int i, const vec3& u) {
    for (int c = 1; c <= 3; ++c) at(i, c) = u[static_cast<std::size_t>(c - 1)];
  }

 private:
  double& at(int i, int c) const {
    return v_[static_cast<std::size_t>(c - 1) * stride_ + static_cast<std::size_t>(i - 1)];
  }
  std::span<double> v_;
  std::size_t stride_;
};

// M u, or its transpose M^T u, with M = m(1:3, 1:3, b).
vec3 turn(const runtime::farray<double, 3>& m, int b, const vec3& u, bool transpose) {
  vec3 r{};
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 3; ++k)
      r[static_cast<std::size_t>(i - 1)] += (transpose ? m(k, i, b) : m(i, k, b)) * u[static_cast<std::size_t>(k - 1)];
  return r;
}

}  // namespace

void bc_rotvec(int /*first*/, const Geometry& g, const larr1& mat_cal, std::span<double> field, int /*last*/) {
  runtime::farray<double, 3> m(3, 3, std::max(NBCDOM, 1));
  set_rotmtrx(NBCDOM, m);
  VectorField u(field);
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const BoundaryFace s = own_face(g, j);
    switch (bc_kind_table(0, b)) {
      case kind_periodic: {
        const BoundaryFace p = partner_face(g, j);
        const vec3 inner = u.get(s.A);
        u.set(s.B, turn(m, b, u.get(p.A), false));
        u.set(p.B, turn(m, b, inner, true));
        break;
      }
      case kind_symmetric: {
        const vec3 n = normal(g, s.f);
        vec3 a = u.get(s.A);
        const double un = dot(n, a);
        for (int c = 0; c < 3; ++c) a[static_cast<std::size_t>(c)] -= 2.0 * un * n[static_cast<std::size_t>(c)];
        u.set(s.B, a);
        break;
      }
      case kind_interface:
        u.set(s.B, u.get(s.A));
        u.set(partner_face(g, j).B, u.get(partner_face(g, j).A));
        break;
      default: u.set(s.B, u.get(s.A)); break;
    }
  });
  for_boundary_positions(mat_cal, [&](int b, int j) {
    if (bc_kind_table(0, b) == kind_touchinlet) u.set(own_face(g, j).B, turn(m, b, u.get(partner_face(g, j).A), false));
  });
}

}  // namespace solver
