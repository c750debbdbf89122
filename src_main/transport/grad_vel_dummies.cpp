/*
 * Fills the gradient tensor of the dummy control volumes from inner values, leaving the inner
 * tensors as they are. Each boundary position is handled on its own: a 3 by 3 copy is read from
 * cv_grad, turned, mirrored or passed on as it is according to the kind, and written back. The
 * inner gradients must therefore be final before the call, and what the dummies held is
 * overwritten.
 */
#include "src_main/transport/grad_vel_dummies.hpp"

#include <algorithm>
#include <array>

#include "control/module_boundary.hpp"
#include "src_main/boundary/boundary_walk.hpp"

namespace solver {

namespace {

using Tensor = std::array<std::array<double, 3>, 3>;  // [k][i]: d u_i / d x_k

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

// M G M^T (both indices turned by M), or M^T G M.
Tensor turn(const runtime::farray<double, 3>& m, int b, const Tensor& G, bool transpose) {
  // Swapping the subscripts gives the inverse of a rotation, so one routine serves both directions
  // of a periodic pair. With a quarter turn, M(1, 0) = 1 and M(0, 1) = -1, and only G[0][0] = 5,
  // the result has only t[1][1] = 5.
  const auto M = [&](int r, int c) { return transpose ? m(c + 1, r + 1, b) : m(r + 1, c + 1, b); };
  Tensor t{};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) {
      double s = 0.0;
      for (int p = 0; p < 3; ++p)
        for (int q = 0; q < 3; ++q) s += M(k, p) * M(i, q) * G[p][q];
      t[k][i] = s;
    }
  return t;
}

// G - 2 (H G + G H) + 4 (n.G n) H with H = n n^T.
Tensor mirror(const Tensor& G, const vec3& n) {
  double nGn = 0.0;
  for (int p = 0; p < 3; ++p)
    for (int q = 0; q < 3; ++q) nGn += n[p] * G[p][q] * n[q];
  Tensor t{};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) {
      double hg = 0.0, gh = 0.0;
      for (int p = 0; p < 3; ++p) {
        hg += n[k] * n[p] * G[p][i];
        gh += G[k][p] * n[p] * n[i];
      }
      // Needs a unit normal. For n = (1, 0, 0), G[0][0] stays, since 1 - 4 + 4 = 1, G[0][1]
      // changes sign and G[1][2] is untouched.
      t[k][i] = G[k][i] - 2.0 * (hg + gh) + 4.0 * nGn * n[k] * n[i];
    }
  return t;
}

}  // namespace

void grad_vel_dummies(const Geometry& g, const larr1& mat_cal, rarr3& cv_grad) {
  using namespace module_boundary;
  runtime::farray<double, 3> m(3, 3, std::max(NBCDOM, 1));
  set_rotmtrx(NBCDOM, m);
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const BoundaryFace s = own_face(g, j);
    switch (bc_kind_table(0, b)) {
      case kind_periodic: {
        const BoundaryFace p = partner_face(g, j);
        const Tensor inner = get(cv_grad, s.A);
        set(cv_grad, s.B, turn(m, b, get(cv_grad, p.A), false));
        set(cv_grad, p.B, turn(m, b, inner, true));
        break;
      }
      case kind_interface: {
        const BoundaryFace p = partner_face(g, j);
        set(cv_grad, s.B, get(cv_grad, s.A));
        set(cv_grad, p.B, get(cv_grad, p.A));
        break;
      }
      case kind_symmetric: set(cv_grad, s.B, mirror(get(cv_grad, s.A), normal(g, s.f))); break;
      default: set(cv_grad, s.B, get(cv_grad, s.A)); break;
    }
  });
}

}  // namespace solver
