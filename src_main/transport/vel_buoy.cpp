/*
 * Adds the buoyancy force per unit volume to vel_src in the control volumes of each active
 * material with a positive MAT_NO. The force is G times a density difference, taken from
 * temperature through BETA when flow_type is 0 and from the density itself otherwise.
 */
#include "control/module_gravity.hpp"
#include "control/module_model.hpp"
#include "src_main/transport/momentum.hpp"

namespace solver {

void vel_buoy(const Geometry& g, const DomainLists& d, const larr1& mat_cal, const Fields& f, cols vel_src) {
  using module_gravity::G;
  const bool incompressible = module_model::flow_type == 0;
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m) || g.MAT_NO(m) <= 0) continue;
    const int lo = g.MAT_CVIDX(m - 1) + 1, hi = g.MAT_CVIDX(m);
    double rho_r = module_gravity::RHO, T_r = module_gravity::T;
    // Without an outlet the references are volume-weighted means, so the force rho - rho_r sums to
    // zero over the material: volumes 1 and 3 with densities 1 and 2 give rho_r = 1.75 and
    // contributions -0.75 and +0.75.
    if (d.MAT_NOOUTLET(m) == 1) {
      double sv = 0.0, srho = 0.0, sT = 0.0;
      for (int i = lo; i <= hi; ++i) {
        const double V = g.CVVOLM(i);
        sv += V;
        srho += V * f.DENSITY(i, 1);
        sT += V * f.TEMPERATURE(i, 1);
      }
      rho_r = T_r = 0.0;
      if (sv > 1.0e-25) {
        rho_r = srho / sv;
        T_r = sT / sv;
      }
    }
    for (int i = lo; i <= hi; ++i) {
      const double rho = f.DENSITY(i, 1);
      // A warmer fluid rises against G; a denser one sinks along it.
      const double s = incompressible ? -module_gravity::BETA * rho * (f.TEMPERATURE(i, 1) - T_r) : rho - rho_r;
      for (int k = 1; k <= 3; ++k) vel_src(i, k) += G[static_cast<std::size_t>(k - 1)] * s;
    }
  }
}

}  // namespace solver
