/*
 * Tells whether the active reaction models have the k and epsilon scalars they need, listing each
 * reaction that lacks them and leaving the response to the caller.
 */
#include "src_main/transport/reac_sources.hpp"

#include "control/module_chemreac.hpp"
#include "control/module_model.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/scalar_positions.hpp"

namespace solver {

bool chk_reac_models() {
  namespace mc = module_chemreac;
  if (module_model::cal_reac != 1 || (k_position() > 0 && eps_position() > 0)) return true;
  bool ok = true;
  for (int e = 1; e <= mc::nreac; ++e) {
    if (mc::reac_model(e) != mc::model_eddybreakup) continue;
    runtime::units::list(control::err_unit, "### error : data error");
    runtime::units::list(control::err_unit, "eddybreakup model needs TRBMDL = KE (k and epsilon) in no.", e);
    // The scan goes on, so one call reports every such reaction.
    ok = false;
  }
  return ok;
}

}  // namespace solver
