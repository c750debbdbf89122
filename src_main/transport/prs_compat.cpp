#include <vector>

#include "control/module_model.hpp"
#include "src_main/transport/pressure_steps.hpp"

namespace solver {

void prs_compat(double dt, const Geometry& g, const DomainLists& d, const larr1& mat_cal, const Properties& p,
                Fields& f, rarr1& b, rarr1& drho, WorkArrays& w) {
  const auto closed = [&](int m) { return mat_cal(m) && g.MAT_NO(m) > 0 && d.MAT_PFLAG(m) == 1; };
  const auto compressibility = [&](int i) { return g.CVVOLM(i) / (p.cv_sound2(i) + 1.0e-25); };
  const double fdt = module_model::flow_type == 1 ? dt : 0.0;
  for (int m = 1; m <= g.NMAT; ++m) {
    const int lo = g.MAT_CVIDX(m - 1) + 1, hi = g.MAT_CVIDX(m);
    const bool flagged = d.MAT_PFLAG(m) == 1;
    w.prs_refflag(m) = flagged ? -1 : 0;
    w.prs_refcv(m) = flagged && hi >= lo ? lo : 0;
    if (!closed(m)) continue;
    double R = 0.0, S = 0.0;
    for (int i = lo; i <= hi; ++i) {
      R += compressibility(i);
      S += b(i);
    }
    const double ratio = S / R;
    for (int i = lo; i <= hi; ++i) b(i) = b(i) - ratio * compressibility(i);
    if (d.MAT_NOOUTLET(m) != 1) continue;
    for (int i = lo; i <= hi; ++i) {
      f.STATE_PRESSURE(i, 1) = f.STATE_PRESSURE(i, 1) + fdt * ratio;
      drho(i) = fdt * ratio / (p.cv_sound2(i) + 1.0e-25);
    }
  }
}

}  // namespace solver
