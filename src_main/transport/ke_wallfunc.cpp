/*
 * Replaces the k and epsilon sources beside log-law walls by very large ones that force the wall
 * values. For each wall face, pin takes the tangential velocity difference and wall distance, gets
 * u* from cal_ustar and overwrites Sk, Seps and Ai. It must therefore run after ke_source, which
 * assigns the same entries.
 */
#include <cmath>

#include "control/module_boundary.hpp"
#include "control/module_rans.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/transport/cal_ustar.hpp"
#include "src_main/transport/ke_terms.hpp"

namespace solver {

namespace {

constexpr int tk_loglaw = 3;

}  // namespace

void ke_wallfunc(double BIG, const Geometry& g, const larr1& mat_cal, const Fields& f, const Properties& p,
                 ccols k, ccols eps, cols Sk, cols Seps, cols Ai) {
  const double sqrt_cmu = std::sqrt(module_rans::CMU);
  const auto pin = [&](const BoundaryFace& s, int mode) {
    const vec3 n = normal(g, s.f);
    vec3 d{}, r{};
    for (int i = 0; i < 3; ++i) {
      d[i] = f.VELOCITY(s.A, i + 1, 1) - f.VELOCITY(s.B, i + 1, 1);
      r[i] = g.SFCENT(i + 1, s.f) - g.CVCENT(i + 1, s.A);
    }
    const double un = dot(d, n);
    const vec3 t{d[0] - un * n[0], d[1] - un * n[1], d[2] - un * n[2]};
    const double ut = std::sqrt(dot(t, t));
    const double dy = std::abs(dot(n, r));
    const double rho = f.DENSITY(s.A, 1);
    const double nu = p.cv_lamvisc(s.A) / rho;
    double ustar = 0.0;
    cal_ustar(dy, nu, wall_kappa, wall_b, ut, ustar, mode);
    const double kw = ustar * ustar / sqrt_cmu;
    const double ew = ustar * ustar * ustar / (wall_kappa * dy + 1.0e-25);
    Sk(s.A) = (kw - k(s.A)) * BIG;
    Seps(s.A) = (ew - eps(s.A)) * BIG;
    // Sk / (rho Ai) is then kw - k whatever BIG is: with k = 2 and kw = 5 the increment is 3,
    // which lands on kw.
    Ai(s.A) = BIG / rho;
  };
  for_computed_domains(mat_cal, [&](int b, int first, int last) {
    // This return skips one boundary domain only; the walk goes on with the next.
    if (kind_row(4, b) != tk_loglaw) return;
    for (int j = first; j <= last; ++j) pin(own_face(g, j), 1);
    if (kind_row(0, b) == module_boundary::kind_interface)
      for (int j = first; j <= last; ++j) pin(partner_face(g, j), 2);
  });
}

}  // namespace solver
