#include "control/module_boundary.hpp"
#include "control/module_model.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/linear/linear_system.hpp"
#include "src_main/transport/grad_cell.hpp"
#include "src_main/transport/momentum.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace solver {

// Reads: PRESSURE, VELOCITY, DENSITY (level 1), the geometry,
// FACE_WEIGHT, the boundary domains and OPEN_AIR. Sets: FACE_MFLUX (level
// 1) of every face of the computed materials; w.cv_grad (slot 1) and
// w.RHOVEL (cv_rhou) are scratch.
//   cv_rhou = rho u + dt grad p, completed at the dummies by bc_rotvec;
//   F = A sum_k n_k (w rhou_k(c1) + (1 - w) rhou_k(c2) - dt n_k (p(c2) -
//   p(c1)) / dn), dn = |(C(c2) - C(c1)).n| + 1e-25;
// then by kind, with the upwind flux of A n.u: inlet and touch-inlet u(B),
// outlet u(A) (u(B) when open to the air); symmetric, wall and interface 0;
// periodic (F(f) - F(p)) / 2 on f, its negative on p; others keep F.
void cal_facevel(int /*istep*/, int /*iter*/, double dt, int /*ITER*/, const Geometry& g, const Metrics& m,
                 const DomainLists& /*d*/, const larr1& mat_cal, Fields& f, FaceFluxes& faces, WorkArrays& w,
                 int& /*ierr*/) {
  using namespace module_boundary;
  const ccols pr = level(f.PRESSURE);
  grad_cell1(g, mat_cal, m.FACE_WEIGHT, pr.span(), w.cv_grad.span(), pr.rows());
  correct_pressure_gradient(g, mat_cal, w.cv_grad);
  rarr2& rhou = w.RHOVEL;
  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d)) continue;
    for (int i = g.MAT_CVIDX(d - 1) + 1; i <= g.MAT_CVIDX(d); ++i)
      for (int k = 1; k <= 3; ++k) rhou(i, k) = f.DENSITY(i, 1) * f.VELOCITY(i, k, 1) + dt * w.cv_grad(i, k, 1);
  }
  bc_rotvec(1, g, mat_cal, rhou.span(), 1);

  rarr2& F = faces.FACE_MFLUX;
  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d)) continue;
    for (int fc = g.MAT_CFIDX(d - 1) + 1; fc <= g.MAT_CFIDX(d); ++fc) {
      const int c1 = g.LVEDGE(1, fc), c2 = g.LVEDGE(2, fc);
      const double wt = m.FACE_WEIGHT(fc), dn = face_distance(g, fc);
      const double dp = f.PRESSURE(c2, 1) - f.PRESSURE(c1, 1);
      double s = 0.0;
      for (int k = 1; k <= 3; ++k) {
        const double nk = g.SFAREA(k, fc);
        s += nk * (wt * rhou(c1, k) + (1.0 - wt) * rhou(c2, k) - dt * nk * dp / dn);
      }
      F(fc, 1) = g.SFAREA(4, fc) * s;
    }
  }

  const auto normal_flux = [&](const BoundaryFace& s, int at) {
    const vec3 u{f.VELOCITY(at, 1, 1), f.VELOCITY(at, 2, 1), f.VELOCITY(at, 3, 1)};
    return upwind_flux(area(g, s.f) * dot(normal(g, s.f), u), f.DENSITY(s.A, 1), f.DENSITY(s.B, 1));
  };
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const BoundaryFace s = own_face(g, j);
    switch (kind_row(0, b)) {
      case kind_inlet:
      case kind_touchinlet: F(s.f, 1) = normal_flux(s, s.B); break;
      case kind_outlet: F(s.f, 1) = normal_flux(s, open_air(b) ? s.B : s.A); break;
      case kind_symmetric:
      case kind_unset:
      case kind_interface: F(s.f, 1) = 0.0; break;
      case kind_periodic: {
        const int p = g.LCYCSF(j);
        const double half = (F(s.f, 1) - F(p, 1)) / 2.0;
        F(s.f, 1) = half;
        F(p, 1) = -half;
        break;
      }
      default: break;
    }
  });
}

}  // namespace solver
