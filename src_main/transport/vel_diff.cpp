/*
 * Adds the viscous force to vel_src, face by face. Cell gradients and the effective viscosity come
 * first, then vel_wall's first pass adjusts mueff at walls, the face loop turns both into
 * face_stress, vel_wall's second pass replaces the stress on wall faces, and the last loop hands
 * the result to the cells. Each stage reads what the one before left in cv_grad, mueff or
 * face_stress, so the order is fixed.
 */
#include <array>
#include <cmath>

#include "control/module_boundary.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/driver/boundary_walk.hpp"
#include "src_main/transport/face_frame.hpp"
#include "src_main/transport/grad_cell.hpp"
#include "src_main/transport/momentum.hpp"

namespace solver {

void vel_diff(const Geometry& g, const Metrics& m, const larr1& mat_cal, const Fields& f, const Properties& p,
              rarr3& cv_grad, rarr2& face_stress, cols vel_src, cols mueff) {
  using namespace module_boundary;
  const ccols uo = level(f.VELOCITY, 2);
  grad_cell(3, g, mat_cal, m.FACE_WEIGHT, uo.span(), cv_grad.span(), uo.rows());
  bc_grad_vel(g, mat_cal, cv_grad);

  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d) || g.MAT_NO(d) < 0) continue;
    for (int i = g.MAT_CVIDX(d - 1) + 1; i <= g.MAT_CVIDX(d); ++i) mueff(i) = p.cv_lamvisc(i) + p.cv_turbvisc(i);
    for (int i = g.MAT_DCIDX(d - 1) + 1; i <= g.MAT_DCIDX(d); ++i) mueff(i) = p.cv_lamvisc(i) + p.cv_turbvisc(i);
  }
  // Has to precede vel_wall's first pass, which writes its own viscosity on both sides of a wall
  // face.
  copy_to_dummies(g, mat_cal, [&](int i) -> double& { return mueff(i); });
  vel_wall(1, g, m, mat_cal, f, p, face_stress, mueff);

  const ccols u = level(f.VELOCITY);
  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d)) continue;
    for (int fc = g.MAT_CFIDX(d - 1) + 1; fc <= g.MAT_CFIDX(d); ++fc) {
      const FaceFrame fr = face_frame(g, m.FACE_WEIGHT, fc);
      const int c1 = fr.A, c2 = fr.B;
      const double w = fr.w;
      const double m1 = mueff(c1), m2 = mueff(c2);
      // Harmonic mean, 1/muf = (1-w)/m1 + w/m2: viscosities 1 and 3 with w = 0.5 give 1.5, not 2.
      // The small term keeps two zero viscosities from dividing by zero.
      const double muf = m1 * m2 / (m2 * (1.0 - w) + m1 * w + 1.0e-25);
      const std::array<double, 3>& nv = fr.n;
      const std::array<double, 3>& e = fr.e;
      const double dn = std::abs(fr.dn) + 1.0e-25;
      double D[3][3];  // [j][i]: along j of component i
      for (int i = 0; i < 3; ++i) {
        const double du = (u(c2, i + 1) - u(c1, i + 1)) / dn;
        for (int j = 0; j < 3; ++j) {
          const double G = w * cv_grad(c1, j + 1, i + 1) + (1.0 - w) * cv_grad(c2, j + 1, i + 1);
          // Where e equals nv the interpolated gradient drops out and only the two-point
          // difference du remains.
          D[j][i] = G * (nv[j] - e[j]) + nv[j] * du;
        }
      }
      for (int i = 0; i < 3; ++i) {
        double s = 0.0;
        for (int j = 0; j < 3; ++j) s += (D[j][i] + D[i][j]) * nv[j];
        face_stress(fc, i + 1) = muf * s;
      }
    }
  }
  vel_wall(2, g, m, mat_cal, f, p, face_stress, mueff);

  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d)) continue;
    for (int fc = g.MAT_CFIDX(d - 1) + 1; fc <= g.MAT_CFIDX(d); ++fc) {
      const int c1 = g.LVEDGE(1, fc), c2 = g.LVEDGE(2, fc);
      const double A = g.SFAREA(4, fc);
      for (int i = 1; i <= 3; ++i) {
        // The two cells get equal and opposite amounts, so a face moves momentum between them
        // without creating any.
        vel_src(c1, i) += A * face_stress(fc, i);
        vel_src(c2, i) -= A * face_stress(fc, i);
      }
    }
  }
}

}  // namespace solver
