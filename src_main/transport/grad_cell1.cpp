#include <algorithm>

#include "src_main/transport/grad_cell.hpp"

namespace solver {

// For every computed material and face f (c1, c2, weight w, area A, normal
// n) in order: phi_f = w phi(c1) + (1 - w) phi(c2), F = phi_f A, for k =
// 1..3 grad(c1, k) += F n_k, grad(c2, k) -= F n_k; then grad(c, k) /= V(c)
// + 1e-25 over the materials' inner control volumes. Each element takes its
// terms in grad_cell's order and rounding.
void grad_cell1(const Geometry& g, const larr1& mat_cal, const rarr1& face_weight, std::span<const double> phi,
                std::span<double> grad, std::int64_t ld) {
  std::ranges::fill(grad.first(static_cast<std::size_t>(3 * ld)), 0.0);
  const std::span<const double> p = phi.first(static_cast<std::size_t>(ld));
  const std::span<double> gk[3] = {column(grad, 0, ld), column(grad, 1, ld), column(grad, 2, ld)};
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    for (int f = g.MAT_CFIDX(m - 1) + 1; f <= g.MAT_CFIDX(m); ++f) {
      const int c1 = g.LVEDGE(1, f), c2 = g.LVEDGE(2, f);
      const double w = face_weight(f);
      const double F = (w * p[c1 - 1] + (1.0 - w) * p[c2 - 1]) * g.SFAREA(4, f);
      for (int k = 0; k < 3; ++k) {
        gk[k][c1 - 1] += F * g.SFAREA(k + 1, f);
        gk[k][c2 - 1] -= F * g.SFAREA(k + 1, f);
      }
    }
  }
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    for (int k = 0; k < 3; ++k)
      for (int c = g.MAT_CVIDX(m - 1) + 1; c <= g.MAT_CVIDX(m); ++c) gk[k][c - 1] /= g.CVVOLM(c) + 1.0e-25;
  }
}

}  // namespace solver
