/*
 * Turns the production and the buoyancy term into the sources of k and epsilon and the coefficient
 * Ai of the epsilon destruction. It fills rho k, lets ke_production work out P, then reuses
 * cv_grad for the temperature gradient before one loop combines everything per control volume.
 */
#include <algorithm>
#include <vector>

#include "control/module_gravity.hpp"
#include "control/module_rans.hpp"
#include "src_main/transport/grad_cell.hpp"
#include "src_main/transport/ke_terms.hpp"
#include "src_main/transport/work_alloc.hpp"

namespace solver {

void ke_source(const Geometry& g, const larr1& mat_cal, const rarr1& face_weight, const Fields& f,
               const Properties& p, ccols k, ccols eps, rarr3& cv_grad, cols Q, cols Sk, cols Seps, cols Ai) {
  const std::int64_t n = g.NALLCV;
  std::vector<double> rhok, prod;
  acquire_work("ke_source", [&] {
    rhok.assign(static_cast<std::size_t>(n), 0.0);
    prod.assign(static_cast<std::size_t>(n), 0.0);
  });
  const cols rk(rhok, n, 1), P(prod, n, 1);
  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d)) continue;
    for (int i = g.MAT_CVIDX(d - 1) + 1; i <= g.MAT_CVIDX(d); ++i) rk(i) = f.DENSITY(i, 1) * k(i);
    // The dummies need rho k too, as ke_production reads both sides of a boundary face.
    for (int i = g.MAT_DCIDX(d - 1) + 1; i <= g.MAT_DCIDX(d); ++i) rk(i) = f.DENSITY(i, 1) * k(i);
  }
  const ccols turbvisc = whole(p.cv_turbvisc);
  ke_production(g, mat_cal, face_weight, level(f.VELOCITY), turbvisc, rk, cv_grad, Q, P);
  const bool buoyancy = module_gravity::gravity_on == 1;
  if (buoyancy) {
    const std::int64_t ld = cv_grad.extent(1);
    // This overwrites the velocity gradient, so it has to follow ke_production.
    grad_cell(1, g, mat_cal, face_weight, level(f.TEMPERATURE).span(), cv_grad.span(), ld);
  }
  const auto& G = module_gravity::G;
  using namespace module_rans;
  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d)) continue;
    for (int i = g.MAT_CVIDX(d - 1) + 1; i <= g.MAT_CVIDX(d); ++i) {
      double gb = 0.0;
      if (buoyancy) {
        const double gT = G[0] * cv_grad(i, 1, 1) + G[1] * cv_grad(i, 2, 1) + G[2] * cv_grad(i, 3, 1);
        gb = turbvisc(i) * gT / (0.9 * f.TEMPERATURE(i, 1));
      }
      const double rho = f.DENSITY(i, 1);
      const double e = eps(i);
      const double ratio = e / (k(i) + 1.0e-10);
      Sk(i) = P(i) + gb - rho * e;
      // A negative gb still lowers Sk in full but leaves Seps unchanged.
      Seps(i) = ratio * (CEP1 * P(i) + CEP3 * std::max(gb, 0.0) - CEP2 * rho * e);
      // The destruction CEP2 rho eps^2 / k has this derivative with respect to rho eps, hence the
      // factor 2: k = 2 and eps = 4 give 4 CEP2.
      Ai(i) = 2.0 * CEP2 * ratio;
    }
  }
}

}  // namespace solver
