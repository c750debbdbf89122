#include "src_main/transport/grad_cell.hpp"

#include <algorithm>

namespace solver {

// For every field i, computed material, direction k and face f (c1, c2,
// weight w, area A, normal n) in order: phi_f = w phi(c1) + (1 - w)
// phi(c2), grad(c1, k, i) += (phi_f A) n_k, grad(c2, k, i) -= the same;
// then grad(c, k, i) /= V(c) + 1e-25 over the materials' inner control
// volumes.
void grad_cell(int n, const Geometry& g, const larr1& mat_cal, const rarr1& face_weight, std::span<const double> phi,
               std::span<double> grad, std::int64_t ld) {
  if (n <= 0) return;
  std::ranges::fill(grad.first(static_cast<std::size_t>(3 * n * ld)), 0.0);
  for (int i = 0; i < n; ++i) {
    const std::span<const double> p = phi.subspan(static_cast<std::size_t>(i * ld), static_cast<std::size_t>(ld));
    for (int m = 1; m <= g.NMAT; ++m) {
      if (!mat_cal(m)) continue;
      for (int k = 1; k <= 3; ++k) {
        const std::span<double> gk = column(grad, 3 * i + k - 1, ld);
        for (int f = g.MAT_CFIDX(m - 1) + 1; f <= g.MAT_CFIDX(m); ++f) {
          const int c1 = g.LVEDGE(1, f), c2 = g.LVEDGE(2, f);
          const double w = face_weight(f);
          const double pf = w * p[c1 - 1] + (1.0 - w) * p[c2 - 1];
          const double s = (pf * g.SFAREA(4, f)) * g.SFAREA(k, f);
          gk[c1 - 1] += s;
          gk[c2 - 1] -= s;
        }
      }
    }
    for (int m = 1; m <= g.NMAT; ++m) {
      if (!mat_cal(m)) continue;
      for (int k = 1; k <= 3; ++k) {
        const std::span<double> gk = column(grad, 3 * i + k - 1, ld);
        for (int c = g.MAT_CVIDX(m - 1) + 1; c <= g.MAT_CVIDX(m); ++c) gk[c - 1] /= g.CVVOLM(c) + 1.0e-25;
      }
    }
  }
}

}  // namespace solver
