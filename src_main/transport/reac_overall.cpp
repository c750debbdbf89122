// The Arrhenius law of the "overall" and "fire" equations, with the
// left-side coefficients as reaction orders.
// Reads reac_rate (A, ALPHA, BETA, E), reac_coef, cv_conc, reac_wm,
// TEMPERATURE and STATE_PRESSURE (level 1). Adds to cv_spcsrc; cv_gasconst
// is the rate scratch. On the vertex control volumes of computed fluids:
//   w = A T^ALPHA p^BETA exp(-E / (8.314 T)) prod_s C_s^nu'_s  (nu'_s > 0)
//   cv_spcsrc(s) += w W_s (nu''_s - nu'_s)                      (nu''_s != nu'_s)
#include <cmath>

#include "control/module_chemreac.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/transport/reac_law.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace solver {

void reac_overall(int e, const Geometry& g, const larr1& mat_cal, const Fields& f, Properties& p,
                  const WorkArrays&) {
  using module_chemreac::reac_coef;
  using module_chemreac::reac_rate;
  const int ncomp = module_dimension::NCOMP;
  const double A = reac_rate(1, 1, e), alpha = reac_rate(2, 1, e), beta = reac_rate(3, 1, e), E = reac_rate(4, 1, e);
  rarr1& w = p.cv_gasconst;
  for_reacting_domains(g, mat_cal, [&](int first, int last) {
    for (int i = first; i <= last; ++i) {
      const double T = f.TEMPERATURE(i, 1);
      w(i) = A * std::pow(T, alpha) * std::pow(f.STATE_PRESSURE(i, 1), beta) *
             std::exp(-E / (reac_gas_constant * T));
    }
    for (int s = 1; s <= ncomp; ++s) {
      const double order = reac_coef(s, 1, e);
      if (order > 0.0)
        for (int i = first; i <= last; ++i) w(i) *= std::pow(p.cv_conc(i, s), order);
    }
    add_reaction_sources(e, first, last, w, p);
  });
}

}  // namespace solver
