/*
 * Lets the user hooks add momentum and mass sources to vel_src, for active materials with a
 * positive MAT_NO. Each control volume's state is handed to usr_velsrc, usr_source or both, as the
 * two usrsub switches select, and what the hooks return is added to the equation's right side.
 * With both switches off nothing is touched.
 */
#include <vector>

#include "control/module_usersub.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/transport/momentum_steps.hpp"
#include "src_main/user/user_hooks.hpp"

namespace solver {

void user_momentum_sources(int iphase, int istep, double dt, const Geometry& g, const Metrics& m,
                           const larr1& mat_cal, const Fields& f, const Properties& p, cols vel_src,
                           cols timecoef) {
  const bool velsrc = module_usersub::usrsub_source_uvw == 1, mass = module_usersub::usrsub_source_r == 1;
  if (!velsrc && !mass) return;
  const int ncomp = module_dimension::NCOMP;
  std::vector<double> ys(static_cast<std::size_t>(ncomp)), yb(static_cast<std::size_t>(ncomp));
  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d) || g.MAT_NO(d) <= 0) continue;
    const int imat = fluid_number(g, d);
    for (int i = g.MAT_CVIDX(d - 1) + 1; i <= g.MAT_CVIDX(d); ++i) {
      const double u = f.VELOCITY(i, 1, 1), v = f.VELOCITY(i, 2, 1), w = f.VELOCITY(i, 3, 1);
      const double rho = f.DENSITY(i, 1);
      if (velsrc) {
        const int wall = m.WALL_NEAREST(i);
        // Without a nearest wall face there is no index to look up, so the hook gets 1.0.
        const double ustar = wall > 0 ? p.bf_ustar(wall) : 1.0;
        // Preset to zero so that a hook which sets only one component leaves the others without a
        // source.
        double su = 0.0, sv = 0.0, sw = 0.0;
        usr_velsrc(dt, istep, g.MAT_CV(i), imat, iphase, u, v, w, rho, su, sv, sw, ustar);
        vel_src(i, 1) += su;
        vel_src(i, 2) += sv;
        vel_src(i, 3) += sw;
      }
      if (mass) {
        for (int k = 1; k <= ncomp; ++k) {
          ys[static_cast<std::size_t>(k - 1)] = f.MASS_FRACTION(i, k, 1);
          yb[static_cast<std::size_t>(k - 1)] = 0.0;
        }
        double a = 0.0, ub = 0.0, vb = 0.0, wb = 0.0, Tb = f.TEMPERATURE(i, 1);
        usr_source(dt, istep, g.MAT_CV(i), imat, iphase, ncomp, u, v, w, f.TEMPERATURE(i, 1), f.PRESSURE(i, 1), rho,
                   ys, g.CVVOLM(i), a, ub, vb, wb, Tb, yb);
        // Added mass brings its own velocity, while removed mass leaves with the cell's. For a =
        // -2 and u = 3 the source changes by -6 and timecoef becomes +2.
        if (a >= 0.0) {
          vel_src(i, 1) += a * ub;
          vel_src(i, 2) += a * vb;
          vel_src(i, 3) += a * wb;
        } else {
          vel_src(i, 1) += a * u;
          vel_src(i, 2) += a * v;
          vel_src(i, 3) += a * w;
          timecoef(i) = -a;
        }
      }
    }
  }
}

}  // namespace solver
