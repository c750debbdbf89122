/*
 * Blends the momentum source in place with the levels of cv_mom_hist, and gives vel_admin the step
 * number for its implicit solve.
 */
#include <algorithm>

#include "control/module_flags.hpp"
#include "src_main/transport/momentum_steps.hpp"

namespace solver {

void combine_time_levels(int istep, int iter, const Geometry& g, const larr1& mat_cal, rarr3& cv_mom_hist,
                         cols vel_src) {
  const int code = module_flags::integ_vv;
  if (code < 2 || code > 4) return;
  const auto each = [&](auto fn) {
    for (int d = 1; d <= g.NMAT; ++d)
      if (mat_cal(d))
        for (int i = g.MAT_CVIDX(d - 1) + 1; i <= g.MAT_CVIDX(d); ++i)
          for (int k = 1; k <= 3; ++k) fn(i, k);
  };
  // Must precede the blending, which overwrites vel_src; later iterations reuse this level.
  if (iter == 1) each([&](int i, int k) { cv_mom_hist(i, k, 1) = vel_src(i, k); });
  if (first_step_without_history(istep)) return;
  each([&](int i, int k) {
    // Each scheme's weights sum to one, so equal levels pass unchanged: code 3 gives (5 + 8 - 1) /
    // 12.
    const double S = vel_src(i, k), H1 = cv_mom_hist(i, k, 1), H2 = cv_mom_hist(i, k, 2);
    if (code == 2) vel_src(i, k) = 1.5 * S - 0.5 * H2;
    else if (code == 3) vel_src(i, k) = (1.0 / 12.0) * (5.0 * S + 8.0 * H1 - H2);
    else vel_src(i, k) = 0.5 * (S + H1);
  });
}

// With history available, step 1 counts as 2.
int matrix_weight_step(int istep) { return first_step_without_history(istep) ? 1 : std::max(istep, 2); }

}  // namespace solver
