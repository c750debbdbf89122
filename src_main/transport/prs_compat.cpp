#include <vector>

#include <vector>

#include "control/module_boundary.hpp"
#include "control/module_model.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/transport/pressure_steps.hpp"

namespace solver {

namespace {

// Per material position: 1 when a computed boundary domain of it holds a
// static pressure on some face.
std::vector<char> static_pressure_domains(const Geometry& g, const larr1& mat_cal) {
  std::vector<char> has(static_cast<std::size_t>(g.NMAT) + 1, 0);
  for_computed_domains(mat_cal, [&](int b, int first, int last) {
    if (kind_row(0, b) == module_boundary::kind_static && last >= first)
      has[static_cast<std::size_t>(module_boundary::BC_MATIDX(b, 1))] = 1;
  });
  return has;
}

}  // namespace

void prs_compat(double dt, const Geometry& g, const DomainLists& d, const larr1& mat_cal, const Properties& p,
                Fields& f, rarr1& b, rarr1& drho, WorkArrays& w) {
  // A fluid whose faces hold a static pressure is not closed: its system
  // has a level of its own, and its right-hand side stays as it is.
  const std::vector<char> open = static_pressure_domains(g, mat_cal);
  const auto flagged = [&](int m) { return d.MAT_PFLAG(m) == 1 && open[static_cast<std::size_t>(m)] == 0; };
  const auto closed = [&](int m) { return mat_cal(m) && g.MAT_NO(m) > 0 && flagged(m); };
  const auto compressibility = [&](int i) { return g.CVVOLM(i) / (p.cv_sound2(i) + 1.0e-25); };
  const double fdt = module_model::flow_type == 1 ? dt : 0.0;
  for (int m = 1; m <= g.NMAT; ++m) {
    const int lo = g.MAT_CVIDX(m - 1) + 1, hi = g.MAT_CVIDX(m);
    w.prs_refflag(m) = flagged(m) ? -1 : 0;
    w.prs_refcv(m) = flagged(m) && hi >= lo ? lo : 0;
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
