// The initial field: the starting mode by START and INITIAL, and the final
// steps that follow every mode.
#include <algorithm>

#include "control/module_Euler2ph.hpp"
#include "control/module_dimnsn.hpp"
#include "control/module_model.hpp"
#include "control/module_rans.hpp"
#include "control/module_scalar.hpp"
#include "control/module_usersub.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/files/file_stages.hpp"
#include "src_main/files/initial_field.hpp"
#include "src_main/files/nml_init.hpp"

namespace solver {

namespace {

// y = max(y, 0), then y / (sum + 1e-25), in every control volume and dummy
// of every domain.
void normalise(const Geometry& g, rarr3& y) {
  const int n = module_dimension::NCOMP;
  for (int d = 1; d <= g.NMAT; ++d)
    each_cv_of(g, d, [&](int i) {
      // Negatives are clipped before they are added, so they cannot lower the sum: -0.1, 0.3, 0.9
      // becomes 0, 0.3, 0.9 with sum 1.2, and then 0, 0.25, 0.75.
      double s = 0.0;
      for (int k = 1; k <= n; ++k) {
        y(i, k, 1) = std::max(y(i, k, 1), 0.0);
        s += y(i, k, 1);
      }
      // The small term keeps the division finite when all fractions are zero; they then stay zero.
      const double r = 1.0 / (s + 1.0e-25);
      for (int k = 1; k <= n; ++k) y(i, k, 1) = y(i, k, 1) * r;
    });
}

// The held velocity components (dimension group X, Y, Z) to 0 everywhere.
void hold_components(int nallcv, rarr3& v) {
  const bool off[3] = {module_dimnsn::dim_off_x, module_dimnsn::dim_off_y, module_dimnsn::dim_off_z};
  for (int k = 1; k <= 3; ++k)
    if (off[k - 1])
      for (int i = 1; i <= nallcv; ++i) v(i, k, 1) = 0.0;
}

}  // namespace

void final_steps(int START, const Geometry& g, Fields& f, SecondPhase& f2) {
  const bool two_phase = module_Euler2ph::EULER2PH == 1;
  // A fresh start arrives here with START already set to 0 by read_initial, so it is normalised as
  // well. Runs with START above 0 keep their fractions as they are.
  if (START <= 0) {
    normalise(g, f.MASS_FRACTION);
    if (two_phase) normalise(g, f2.MASS_FRACTION2);
  }
  if (module_model::flow_type == 2)
    for (int i = 1; i <= g.NALLCV; ++i) f.STATE_PRESSURE(i, 1) = f.PRESSURE(i, 1);
  hold_components(g.NALLCV, f.VELOCITY);
  if (two_phase) hold_components(g.NALLCV, f2.VELOCITY2);
  if (!module_scalar::scalar_on || module_model::turb_model != 1 || START > 0) return;
  // Bounded by both sizes, so neither the scalars nor the list of minima is read past its end.
  const int n = std::min<int>(module_dimension::NRANS, static_cast<int>(module_rans::rans_min.size()));
  for (int d = 1; d <= g.NMAT; ++d)
    each_cv_of(g, d, [&](int i) {
      for (int k = 1; k <= n; ++k) f.SCALARS(i, k, 1) = std::max(f.SCALARS(i, k, 1), module_rans::rans_min(k));
    });
}

void read_initial(int& START, double& time, const Geometry& g, const Metrics& m, const larr1& mat_cal, Fields& f,
                  FaceFluxes& faces, SecondPhase& f2, int& ierr) {
  ierr = 0;
  InitTable t;
  // Must precede nml_init, which writes only the domains that a group matches.
  preset_init_table(g.NMAT, module_dimension::NCOMP, module_dimension::NRANS, t);
  nml_init(g.MAT_NO, g.NMAT, t, ierr);
  bool ok = ierr == 0;
  // START -1 takes fresh_start; 0 takes user_start if usrsub_initial is 1; 0 without that switch,
  // or a positive START, takes file_start. Setting START to 0 inside the first branch cannot
  // trigger the second, as the chain is already decided.
  if (ok && START < 0) {
    START = 0;
    time = 0.0;
    fresh_start(g, t, f, f2);
  } else if (ok && START == 0 && module_usersub::usrsub_initial == 1) {
    time = 0.0;
    user_start(g, m, mat_cal, t, f, f2);
  } else if (ok) {
    ok = file_start(START, time, g, t, f, faces, f2);
  }
  if (!ok) {
    runtime::units::list(control::err_unit, "(read_initial)");
    ierr = 1;
    return;
  }
  final_steps(START, g, f, f2);
}

}  // namespace solver
