/*
 * Builds the turbulence production from the stresses on the faces instead of from squared
 * gradients in the control volumes. The velocity gradient is formed and completed at the dummies
 * first, because the face loop blends the values of both sides. That loop gives the traction and
 * its work to the two control volumes of a face with opposite signs, and the last loop turns the
 * sums into a value per unit volume.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "src_main/transport/face_frame.hpp"
#include "src_main/transport/grad_cell.hpp"
#include "src_main/transport/momentum.hpp"
#include "src_main/transport/ke_terms.hpp"
#include "src_main/transport/work_alloc.hpp"

namespace solver {

void ke_production(const Geometry& g, const larr1& mat_cal, const rarr1& face_weight, ccols velocity,
                   ccols turbvisc, ccols rhok, rarr3& cv_grad, cols Q, cols P) {
  const std::int64_t ld = cv_grad.extent(1);
  grad_cell(3, g, mat_cal, face_weight, velocity.span(), cv_grad.span(), ld);
  bc_grad_vel(g, mat_cal, cv_grad);
  std::vector<double> wk;
  acquire_work("ke_production", [&] { wk.assign(static_cast<std::size_t>(g.NALLCV) + 1, 0.0); });
  for (int c = 1; c <= 3; ++c)
    for (int i = 1; i <= g.NALLCV; ++i) Q(i, c) = 0.0;
  const rarr3& G = cv_grad;
  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d)) continue;
    for (int f = g.MAT_CFIDX(d - 1) + 1; f <= g.MAT_CFIDX(d); ++f) {
      const FaceFrame fr = face_frame(g, face_weight, f);
      const int A = fr.A, B = fr.B;
      const double w = fr.w;
      const std::array<double, 3>& n = fr.n;
      const std::array<double, 3>& e = fr.e;
      const double dn = fr.dn;
      const double ma = turbvisc(A), mb = turbvisc(B);
      // With w = 0.5, ma = 1 and mb = 3 this gives 3 / 2 = 1.5, below the plain mean 2. A zero on
      // either side makes it 0, and 1e-25 avoids 0 / 0 when both are zero.
      const double muf = ma * mb / (w * ma + (1.0 - w) * mb + 1.0e-25);
      double T[3][3];  // [i][c]: derivative along i of component c at the face
      for (int c = 0; c < 3; ++c) {
        const double q = (velocity(B, c + 1) - velocity(A, c + 1)) / dn;
        // Where n and e coincide the averaged gradient drops out and the two-point difference q
        // stands alone.
        for (int i = 0; i < 3; ++i)
          T[i][c] = (w * G(A, i + 1, c + 1) + (1.0 - w) * G(B, i + 1, c + 1)) * (n[i] - e[i]) + n[i] * q;
      }
      const double rk = 2.0 / 3.0 * (w * rhok(A) + (1.0 - w) * rhok(B));
      double tau[3][3], uf[3];
      for (int i = 0; i < 3; ++i) {
        uf[i] = w * velocity(A, i + 1) + (1.0 - w) * velocity(B, i + 1);
        for (int j = 0; j < 3; ++j) tau[i][j] = i == j ? muf * 2.0 * T[i][i] - rk : muf * (T[i][j] + T[j][i]);
      }
      double work = 0.0;
      for (int i = 0; i < 3; ++i) {
        const double fi = (tau[i][0] * n[0] + tau[i][1] * n[1] + tau[i][2] * n[2]) * fr.area;
        Q(A, i + 1) += fi;
        Q(B, i + 1) -= fi;
        for (int j = 0; j < 3; ++j) work += n[i] * tau[i][j] * uf[j];
      }
      work *= fr.area;
      wk[static_cast<std::size_t>(A)] += work;
      wk[static_cast<std::size_t>(B)] -= work;
    }
  }
  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d)) continue;
    for (int c = g.MAT_CVIDX(d - 1) + 1; c <= g.MAT_CVIDX(d); ++c) {
      double uq = 0.0;
      for (int i = 1; i <= 3; ++i) uq += velocity(c, i) * Q(c, i);
      // A uniform velocity gives 0, since its surface work equals u.Q. Negative results are cut:
      // work 5 against u.Q = 7 gives 0, not -2.
      P(c) = std::max(wk[static_cast<std::size_t>(c)] - uq, 0.0) / g.CVVOLM(c);
    }
  }
}

}  // namespace solver
