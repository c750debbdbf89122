/*
 * Prepares molar weights and concentrations from the current density and mass fractions, then lets
 * each equation's law add its share to the common species sources.
 */
#include "src_main/transport/reac_sources.hpp"

#include "control/module_chemreac.hpp"
#include "control/module_species.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace solver {

void reac_sources(const Geometry& g, const larr1& mat_cal, const Fields& f, Properties& p, const WorkArrays& w) {
  namespace mc = module_chemreac;
  const int ncomp = module_dimension::NCOMP;
  // The laws only add to this array, so skipping the reset would carry over the previous call's
  // sources.
  p.cv_spcsrc.fill(0.0);
  p.reac_wm(0) = module_species::gas_constant;
  for (int k = 1; k <= ncomp; ++k) p.reac_wm(k) = module_species::spec_wm(k);
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    // Density 1.2, mass fraction 0.5 and weight 0.03 give 1.2 * 0.5 / 0.03 = 20.
    for (int i = g.MAT_NCVIDX(m - 1) + 1; i <= g.MAT_NCVIDX(m); ++i)
      for (int k = 1; k <= ncomp; ++k)
        p.cv_conc(i, k) = f.DENSITY(i, 1) * f.MASS_FRACTION(i, k, 1) / module_species::spec_wm(k);
  }
  bool elementary_done = false;
  for (int e = 1; e <= mc::nreac; ++e) {
    switch (mc::reac_model(e)) {
      case mc::model_overall:
      case mc::model_fire: reac_overall(e, g, mat_cal, f, p, w); break;
      case mc::model_eddybreakup: reac_ebu(e, g, mat_cal, f, p, w); break;
      case mc::model_elementary:
        // One call loops over all elementary equations itself; a second would count their sources
        // twice.
        if (!elementary_done) reac_elementary(e, mc::nreac, g, mat_cal, f, p, w);
        elementary_done = true;
        break;
      default: break;
    }
  }
}

}  // namespace solver
