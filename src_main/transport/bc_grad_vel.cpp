/*
 * Fills the gradient tensors on the dummy side of boundary faces from those on the inner side, as
 * the kind of the boundary domain demands: turned across from the partner for periodic pairs,
 * mirrored for symmetric faces, copied otherwise. The inner tensors are inputs, so they must be up
 * to date before the call.
 */
#include <algorithm>
#include <array>

#include "control/module_boundary.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/transport/momentum.hpp"

namespace solver {

namespace {

using Tensor = std::array<std::array<double, 3>, 3>;  // [k][i]: along k of component i

Tensor get(const rarr3& a, int c) {
  Tensor t{};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) t[k][i] = a(c, k + 1, i + 1);
  return t;
}
void set(rarr3& a, int c, const Tensor& t) {
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) a(c, k + 1, i + 1) = t[k][i];
}

// M G M^T (transpose false) or M^T G M, M = m(:, :, b), both indices turned.
Tensor turn(const runtime::farray<double, 3>& m, int b, const Tensor& G, bool transpose) {
  // Swapping the indices here lets one double sum serve both products; for a rotation matrix the
  // transpose is the inverse, so the two directions undo each other.
  const auto M = [&](int r, int c) { return transpose ? m(c + 1, r + 1, b) : m(r + 1, c + 1, b); };
  Tensor r{};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) {
      double s = 0.0;
      for (int p = 0; p < 3; ++p)
        for (int q = 0; q < 3; ++q) s += M(k, p) * M(i, q) * G[p][q];
      r[k][i] = s;
    }
  return r;
}

// The mirror image across the plane of normal n: G - 2 (H G + G H) + 4
// (n.G n) H, H = n n^T.
Tensor mirror(const Tensor& G, const vec3& n) {
  double nGn = 0.0;
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) nGn += n[k] * G[k][i] * n[i];
  Tensor r{};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) {
      double HG = 0.0, GH = 0.0;
      for (int p = 0; p < 3; ++p) {
        HG += n[k] * n[p] * G[p][i];
        GH += G[k][p] * n[p] * n[i];
      }
      // This is (I - 2H) G (I - 2H) multiplied out, a reflection only when n has unit length. With
      // n = (1, 0, 0), G[0][1] changes sign while G[0][0] and G[1][2] stay.
      r[k][i] = G[k][i] - 2.0 * (HG + GH) + 4.0 * nGn * n[k] * n[i];
    }
  return r;
}

}  // namespace

void bc_grad_vel(const Geometry& g, const larr1& mat_cal, rarr3& grad) {
  using namespace module_boundary;
  // The third extent stays at least 1 when there are no boundary domains.
  runtime::farray<double, 3> m(3, 3, std::max(NBCDOM, 1));
  set_rotmtrx(NBCDOM, m);
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const BoundaryFace s = own_face(g, j);
    switch (kind_row(0, b)) {
      case kind_periodic: {
        const BoundaryFace p = partner_face(g, j);
        const Tensor own = get(grad, s.A), other = get(grad, p.A);
        set(grad, s.B, turn(m, b, other, false));
        set(grad, p.B, turn(m, b, own, true));
        break;
      }
      case kind_interface: {
        const BoundaryFace p = partner_face(g, j);
        set(grad, s.B, get(grad, s.A));
        set(grad, p.B, get(grad, p.A));
        break;
      }
      case kind_symmetric: set(grad, s.B, mirror(get(grad, s.A), normal(g, s.f))); break;
      default: set(grad, s.B, get(grad, s.A)); break;
    }
  });
}

}  // namespace solver
