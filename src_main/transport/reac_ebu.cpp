// The eddy break-up law: the rate of the turbulent mixing of fuel F and
// oxidiser O, limited by the scarcer of fuel, oxidiser and products.
// Reads reac_rate (F, O, CR1, CR2, R, the product offset), reac_coef,
// reac_wm, MASS_FRACTION and DENSITY (level 1), w.cv_k, w.cv_eps. Adds to
// cv_spcsrc; cv_gasconst is the rate scratch, cv_cp the product limit. On
// the vertex control volumes of computed fluids:
//   ylim = min(1e20, Y_s over the products nu''_s > 0)
//   w = min(Y_F, Y_O / R, CR2 ylim / (1 + R) + offset) rho CR1 eps / (k W_F nu'_F)
//   cv_spcsrc(s) += w (nu''_s - nu'_s) W_s                  (nu''_s != nu'_s)
#include <algorithm>
#include <cmath>

#include "control/module_chemreac.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/transport/reac_law.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace solver {

void reac_ebu(int e, const Geometry& g, const larr1& mat_cal, const Fields& f, Properties& p, const WorkArrays& w) {
  using module_chemreac::reac_coef;
  using module_chemreac::reac_rate;
  const int ncomp = module_dimension::NCOMP;
  const int F = static_cast<int>(std::lround(reac_rate(1, 1, e)));
  const int O = static_cast<int>(std::lround(reac_rate(2, 1, e)));
  const double CR1 = reac_rate(3, 1, e), CR2 = reac_rate(4, 1, e), R = reac_rate(5, 1, e);
  const double offset = reac_rate(6, 1, e);
  const double fuel_moles = p.reac_wm(F) * reac_coef(F, 1, e);
  rarr1& rate = p.cv_gasconst;
  rarr1& ylim = p.cv_cp;
  for_reacting_domains(g, mat_cal, [&](int first, int last) {
    for (int i = first; i <= last; ++i) ylim(i) = 1.0e20;
    for (int s = 1; s <= ncomp; ++s)
      if (reac_coef(s, 2, e) > 0.0)
        for (int i = first; i <= last; ++i) ylim(i) = std::min(ylim(i), f.MASS_FRACTION(i, s, 1));
    for (int i = first; i <= last; ++i) {
      const double limit = std::min({f.MASS_FRACTION(i, F, 1), f.MASS_FRACTION(i, O, 1) / R,
                                     CR2 * ylim(i) / (1.0 + R) + offset});
      rate(i) = limit * f.DENSITY(i, 1) * CR1 * w.cv_eps(i) / (w.cv_k(i) * fuel_moles);
    }
    add_reaction_sources(e, first, last, rate, p);
  });
}

}  // namespace solver
