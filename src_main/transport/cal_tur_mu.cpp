// Friction velocities of the wall faces and the turbulent viscosity of the
// turbulence model, with the dummies' copies.
#include <cmath>

#include "control/module_boundary.hpp"
#include "control/module_les.hpp"
#include "control/module_model.hpp"
#include "control/module_rans.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/driver/boundary_walk.hpp"
#include "src_main/geometry/wall_faces.hpp"
#include "src_main/transport/cal_ustar.hpp"
#include "src_main/transport/grad_cell.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace solver {

namespace {

// Velocity of control volume i (level 1).
vec3 velocity(const Fields& f, int i) { return {f.VELOCITY(i, 1, 1), f.VELOCITY(i, 2, 1), f.VELOCITY(i, 3, 1)}; }

// The tangential speed |t| of the fluid relative to the wall, t = d - (d.n)
// n, d = u(A) - u(B) (the dummy holds the wall velocity).
double tangential_speed(const Geometry& g, const Fields& f, const BoundaryFace& s) {
  const vec3 n = normal(g, s.f);
  const vec3 a = velocity(f, s.A), b = velocity(f, s.B);
  const vec3 d{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  const double dn = dot(d, n);
  const vec3 t{d[0] - dn * n[0], d[1] - dn * n[1], d[2] - dn * n[2]};
  return std::sqrt(dot(t, t));
}

// Reads: the velocity kinds, VELOCITY, DENSITY, cv_lamvisc, BC_DISTANCE.
// Sets bf_ustar at the positions of no-slip walls,
//   u* = sqrt(ut nu / dy) + 1e-25,
// and of log-law walls, cal_ustar mode 2; ut = |t| + 1e-25.
void friction_velocities(const Geometry& g, const Metrics& m, const larr1& mat_cal, const Fields& f,
                         Properties& p) {
  for_boundary_positions(mat_cal, [&](int b, int j) {
    if (!is_wall_domain(b)) return;
    const int kv = kind_row(1, b);
    const BoundaryFace s = own_face(g, j);
    const double ut = tangential_speed(g, f, s) + 1.0e-25;
    const double nu = p.cv_lamvisc(s.A) / f.DENSITY(s.A, 1);
    const double dy = m.BC_DISTANCE(j);
    if (kv == 3) cal_ustar(dy, nu, wall_kappa, wall_b, ut, p.bf_ustar(j), 2);
    else p.bf_ustar(j) = std::sqrt(ut * nu / dy) + 1.0e-25;
  });
}

// 2 S:S of the velocity gradient at control volume c, G(d, v) = cv_grad(c, d, v).
double shear_rate2(const rarr3& G, int c) {
  const auto s = [&](int a, int b) { return G(c, a, b) + G(c, b, a); };
  return 2.0 * (G(c, 1, 1) * G(c, 1, 1) + G(c, 2, 2) * G(c, 2, 2) + G(c, 3, 3) * G(c, 3, 3)) + s(1, 2) * s(1, 2) +
         s(1, 3) * s(1, 3) + s(2, 3) * s(2, 3);
}

}  // namespace

// Reads: turb_model, CMU, CS; VELOCITY, DENSITY, cv_lamvisc, w.cv_k,
// w.cv_eps, DISALL, WALL_NEAREST, BC_DISTANCE. Sets bf_ustar(0) = 1 and
// the wall positions' friction velocities (every model); then, unless the
// model is "no", cv_turbvisc on the computed fluids' control volumes,
//   "KE"   mu_t = CMU rho k^2 / (eps + 1e-25),
//   "SLES" mu_t = rho (Cs V^(1/3) (1 - exp(-y+/26)))^2 sqrt(2 S:S),
//          y+ = u*(nearest wall face) DISALL / nu,
// other models keeping theirs, and the dummies' copies (periodic and
// interface pairs crosswise). w.cv_grad: the velocity gradient.
void cal_tur_mu(const Geometry& g, const Metrics& m, const larr1& mat_cal, const Fields& f, Properties& p,
                WorkArrays& w) {
  p.bf_ustar(0) = 1.0;
  friction_velocities(g, m, mat_cal, f, p);
  const int model = module_model::turb_model;
  if (model == 0) return;
  const std::int64_t ld = w.cv_grad.extent(1);
  grad_cell(3, g, mat_cal, m.FACE_WEIGHT, f.VELOCITY.span().first(static_cast<std::size_t>(3 * ld)),
            w.cv_grad.span(), ld);
  const double cmu = module_rans::CMU;
  const double cs = module_les::les_cs;
  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d) || g.MAT_NO(d) <= 0) continue;
    for (int c = g.MAT_CVIDX(d - 1) + 1; c <= g.MAT_CVIDX(d); ++c) {
      const double rho = f.DENSITY(c, 1);
      if (model == 1) {
        const double k = w.cv_k(c);
        p.cv_turbvisc(c) = cmu * rho * k * k / (w.cv_eps(c) + 1.0e-25);
      } else if (model == 2) {
        const double nu = p.cv_lamvisc(c) / rho;
        const double yplus = p.bf_ustar(m.WALL_NEAREST(c)) * m.DISALL(c) / nu;
        const double l = cs * std::pow(g.CVVOLM(c), 1.0 / 3.0) * (1.0 - std::exp(-yplus / 26.0));
        p.cv_turbvisc(c) = rho * l * l * std::sqrt(shear_rate2(w.cv_grad, c));
      }
    }
  }
  copy_to_dummies(g, mat_cal, [&](int i) -> double& { return p.cv_turbvisc(i); });
}

}  // namespace solver
