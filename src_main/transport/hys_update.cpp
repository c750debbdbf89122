// The enthalpy and mass fractions from their increments, and the relative
// change of each.
#include <cmath>
#include <vector>

#include "control/module_material.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/transport/hys_step.hpp"

namespace solver {

void hys_update(const Geometry& g, const larr1& mat_cal, const HysArrays& a, Fields& f, SolveReport& ty) {
  const int ncomp = module_dimension::NCOMP;
  const bool t_on = temperature_on();
  std::vector<double> y(static_cast<std::size_t>(std::max(ncomp, 0)));
  // Sums of squared increments and of squared values: entry 0 the
  // enthalpy, k species k.
  std::vector<double> dd(static_cast<std::size_t>(ncomp) + 1, 0.0), vv(dd);
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    const double relax = module_material::mat_all(m).relax_t;
    for (int i = g.MAT_CVIDX(m - 1) + 1; i <= g.MAT_CVIDX(m); ++i) {
      if (t_on) {
        const double dh = a.rhs_h(i, 1);
        f.ENTHALPY(i, 1) += relax * dh;
        dd[0] += dh * dh;
      }
      vv[0] += f.ENTHALPY(i, 1) * f.ENTHALPY(i, 1);
      double sum = 0.0;
      for (int k = 1; k <= ncomp; ++k) {
        const double v = f.MASS_FRACTION(i, k, 1) + a.rhs_y(i, k);
        y[static_cast<std::size_t>(k - 1)] = v > 0.0 ? v : 0.0;  // a NaN clips to 0 too
        sum += y[static_cast<std::size_t>(k - 1)];
      }
      for (int k = 1; k <= ncomp; ++k) {
        if (sum > 0.0) f.MASS_FRACTION(i, k, 1) = y[static_cast<std::size_t>(k - 1)] / sum;
        const double Y = f.MASS_FRACTION(i, k, 1);
        dd[static_cast<std::size_t>(k)] += a.rhs_y(i, k) * a.rhs_y(i, k);
        vv[static_cast<std::size_t>(k)] += Y * Y;
      }
    }
  }
  for (int k = 0; k <= ncomp; ++k)
    ty.change(k) = std::sqrt(dd[static_cast<std::size_t>(k)]) / (1e-8 + std::sqrt(vv[static_cast<std::size_t>(k)]));
}

}  // namespace solver
