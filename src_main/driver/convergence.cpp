/*
 * Decides whether the inner iterations or the march in time have settled, by comparing the largest
 * of a set of changes with a tolerance. One test reads residuals already stored; the other sums
 * squared differences between two time levels and also hands back each relative change. Both use
 * the same maximum, which starts at 0, so a tolerance of 0 never passes.
 */
#include "src_main/driver/convergence.hpp"

#include <cmath>
#include <vector>

#include "control/module_scalar.hpp"
#include "control/module_simple.hpp"
#include "control/module_time.hpp"
#include "src_main/driver/module_dimension.hpp"

namespace solver {

namespace {

// The largest of 0 and the values seen; once a value that is not a number
// is seen, nothing is below any tolerance.
struct Largest {
  double v = 0.0;
  bool nan = false;
  // NaN needs its own flag, since x > v is false for it and the value would be dropped.
  void see(double x) {
    if (std::isnan(x)) nan = true;
    else if (x > v) v = x;
  }
  bool below(double tol) const { return !nan && v < tol; }
};

// Sums of squared differences and squared values of one quantity.
struct Sums {
  double diff = 0.0;
  double value = 0.0;
  void add(double now, double old) {
    diff += (old - now) * (old - now);
    value += now * now;
  }
  // Values 3, 4 now against 3, 3 before give sqrt(1) / sqrt(25) = 0.2; a quantity that is zero at
  // both levels gives 0 instead of 0 / 0.
  double change() const { return std::sqrt(diff) / (std::sqrt(value) + 1e-25); }
};

}  // namespace

bool chk_simpconv(int NCOMP, int NRANS, const InnerResiduals& r) {
  Largest m;
  for (int k = 0; k <= NCOMP; ++k) m.see(r.ty.change(k));
  for (int k = 1; k <= NRANS; ++k) m.see(r.rans.change(k));
  for (int k = 1; k <= 3; ++k) m.see(r.vel.change(k));
  m.see(r.prs.change(1));
  return m.below(module_simple::TOLSIMP);
}

bool cal_resid(SteadyChanges& c, const Geometry& g, const larr1& mat_cal, const Fields& f) {
  const int ncomp = module_dimension::NCOMP;
  const int nrans = module_scalar::scalar_on ? module_dimension::NRANS : 0;
  std::vector<Sums> ty(static_cast<std::size_t>(ncomp) + 1), rans(static_cast<std::size_t>(nrans)), vel(3);
  const auto at = [](std::vector<Sums>& v, int k) -> Sums& { return v[static_cast<std::size_t>(k)]; };
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    for (int i = g.MAT_CVIDX(m - 1) + 1; i <= g.MAT_CVIDX(m); ++i) {
      ty[0].add(f.TEMPERATURE(i, 1), f.TEMPERATURE(i, 2));
      for (int k = 1; k <= ncomp; ++k) at(ty, k).add(f.MASS_FRACTION(i, k, 1), f.MASS_FRACTION(i, k, 2));
      for (int k = 1; k <= nrans; ++k) at(rans, k - 1).add(f.SCALARS(i, k, 1), f.SCALARS(i, k, 2));
      for (int k = 1; k <= 3; ++k) at(vel, k - 1).add(f.VELOCITY(i, k, 1), f.VELOCITY(i, k, 2));
    }
  }
  // Entries beyond the current counts must read 0; vel needs no clearing, as its three components
  // are set below.
  c.ty.fill(0.0);
  c.rans.fill(0.0);
  Largest m;
  for (int k = 0; k <= ncomp; ++k) m.see(c.ty(k) = at(ty, k).change());
  for (int k = 1; k <= nrans; ++k) m.see(c.rans(k) = at(rans, k - 1).change());
  for (int k = 1; k <= 3; ++k) m.see(c.vel(k) = at(vel, k - 1).change());
  return m.below(module_time::TOLTIME);
}

}  // namespace solver
