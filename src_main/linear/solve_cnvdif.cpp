#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "control/error_stop.hpp"
#include "control/module_cgsolver.hpp"
#include "control/module_flags.hpp"
#include "control/units.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"
#include "src_main/linear/linear_solvers.hpp"
#include "src_main/linear/linear_system.hpp"
#include "src_main/linear/utl_bcgstb.hpp"

namespace solver {

namespace {

// Calls f(i) for every control volume and every dummy of the computed
// materials.
template <class F>
void each_cv_and_dummy(const Geometry& g, const larr1& mat_cal, F&& f) {
  each_inner_cv(g, mat_cal, [&](int, int i) { f(i); });
  for (int m = 1; m <= g.NMAT; ++m)
    if (mat_cal(m))
      for (int i = g.MAT_DCIDX(m - 1) + 1; i <= g.MAT_DCIDX(m); ++i) f(i);
}

// Reads code, integ_vv, the step. The weight of the face terms: 5/12
// ("moultons") or 0.5 ("cranknic") for the velocity after its first step,
// else 1.
double time_weight(char code, int istep) {
  if (code != 'v' || istep == 1) return 1.0;
  if (module_flags::integ_vv == 3) return 5.0 / 12.0;
  if (module_flags::integ_vv == 4) return 0.5;
  return 1.0;
}

// Row i's entries reordered: neighbours below i first, then those above,
// each group in assembly order; lin_count(1, i) = the lower ones, (2, i)
// all. An entry that refers to row i itself is a program error.
void sort_row(LinearSystem& s, int i, std::vector<int>& nb, std::vector<double>& cf) {
  const int n = s.lin_count(1, i);
  nb.clear();
  cf.clear();
  for (int k = 1; k <= n; ++k)
    if (s.lin_neib(k, i) < i) {
      nb.push_back(s.lin_neib(k, i));
      cf.push_back(s.lin_coef(k, i));
    }
  const int lower = static_cast<int>(nb.size());
  for (int k = 1; k <= n; ++k)
    if (s.lin_neib(k, i) > i) {
      nb.push_back(s.lin_neib(k, i));
      cf.push_back(s.lin_coef(k, i));
    }
  if (static_cast<int>(nb.size()) < n) {
    runtime::units::list(6, "### program error -1- (solve_cnvdif)");
    error_stop(1, "solve_cnvdif");
  }
  for (int k = 1; k <= n; ++k) {
    s.lin_neib(k, i) = nb[static_cast<std::size_t>(k - 1)];
    s.lin_coef(k, i) = cf[static_cast<std::size_t>(k - 1)];
  }
  s.lin_count(1, i) = lower;
  s.lin_count(2, i) = n;
}

// The line of a component that did not converge, on the log unit, and the
// two error lines.
void report(char code, int nvar, int k, int iter, double reps, double aeps) {
  using runtime::fmt::I;
  using runtime::fmt::PE;
  std::string name(1, code);
  if (nvar > 1) name += I(k, 10);
  std::erase(name, ' ');
  runtime::units::write(control::log_unit, "*** bicg/" + name + " : iterations=" + I(iter, 10) +
                                               " / maximul r.&a. error=" + PE(reps, 15, 7, 1) + " &" +
                                               PE(aeps, 15, 7, 1) + " / return code=" + I(1, 5));
  runtime::units::list(control::err_unit, "### error : bicgstab not converged");
  runtime::units::list(control::err_unit, "(solve_cnvdif)");
}

}  // namespace

// Reads: g, mat_cal, the periodic domains, integ_vv, AEPSBCG, REPSBCG,
// ITERBCG and the arguments. Sets: linear_system (assembled afresh), rhs
// at the control volumes of the computed materials, iter, reps, aeps, ierr.
// Per face f (mask < 99) with CVs i1, i2, area A, normal n, time weight w_t:
// g = A / (|(C(i2) - C(i1)) . n| + 1e-25) (0 for mask 2); D =
// max(max(Gmax(i1), Gmax(i2)) g, A c(i2)); Dmin = min(Gmin(i1), Gmin(i2)) g;
// m+ = max(m, 0), m- = min(m, 0), cmax = max(c1, -c2). A face of mask 0
// whose second control volume maps to an inner row J: a(I,I) += w_t (D - m-
// + cmax), a(J,J) += w_t (D + m+ + cmax), a(I,J) = w_t w(i2) (c2 - Dmin +
// m-), a(J,I) = w_t w(i2) (-(Dmin + c1) - m+). Any other face: a(i1,i1) +=
// w_t (D - m- + cmax). Dummy rows (and solid rows when `solid`) are
// identity rows; each component is solved by utl_bcgstb for its increment.
void solve_cnvdif(bool solid, int ncomp, int nvar, char code, const Geometry& g, const larr1& mat_cal,
                  const iarr1& face_mask, const rarr2& FACE_MFLUX, const rarr2& face_coef, const rarr2& diffusivity,
                  const rarr1& diag, const rarr1& offdiag_weight, const rarr1& floor_coef, rarr2& rhs,
                  std::span<std::int32_t> iter, std::span<double> reps, std::span<double> aeps, int istep,
                  int& ierr) {
  LinearSystem& s = linear_system;
  ierr = 0;
  s.lin_count.fill(0);
  std::vector<double> gmax(static_cast<std::size_t>(g.NALLCV) + 1, 0.0);
  std::vector<double> gmin(gmax);
  const double wt = time_weight(code, istep);

  each_cv_and_dummy(g, mat_cal, [&](int i) {
    if (ncomp < 1) return;
    double hi = diffusivity(i, 1), lo = hi;
    for (int k = 2; k <= ncomp; ++k) {
      hi = std::max(hi, diffusivity(i, k));
      lo = std::min(lo, diffusivity(i, k));
    }
    gmax[static_cast<std::size_t>(i)] = hi;
    gmin[static_cast<std::size_t>(i)] = lo;
  });
  periodic_rowmap(g, mat_cal, s.cv_rowmap);
  each_cv_and_dummy(g, mat_cal, [&](int i) {
    s.lin_coef(0, i) = diag(i);
    for (int k = 1; k <= s.MAXIE; ++k) {
      s.lin_coef(k, i) = 0.0;
      s.lin_neib(k, i) = 0;
    }
  });

  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    for (int f = g.MAT_CFIDX(m - 1) + 1; f <= g.MAT_CFIDX(m); ++f) {
      const int mask = face_mask(f);
      if (mask >= 99) continue;
      const int i1 = g.LVEDGE(1, f), i2 = g.LVEDGE(2, f);
      const double A = g.SFAREA(4, f);
      const double geo = mask == 2 ? 0.0 : A / face_distance(g, f);
      const double D = std::max(std::max(gmax[static_cast<std::size_t>(i1)], gmax[static_cast<std::size_t>(i2)]) * geo,
                                A * floor_coef(i2));
      const double Dmin = std::min(gmin[static_cast<std::size_t>(i1)], gmin[static_cast<std::size_t>(i2)]) * geo;
      const double mf = FACE_MFLUX(f, 1);
      const double mp = std::max(mf, 0.0), mm = std::min(mf, 0.0);
      const double c1 = face_coef(f, 1), c2 = face_coef(f, 2);
      const double cmax = std::max(c1, -c2);
      const int J = mask == 0 ? s.cv_rowmap(i2) : 0;
      if (J < 1 || J > g.NCV) {  // a boundary face, or one whose dummy has no inner row
        s.lin_coef(0, i1) += wt * (D - mm + cmax);
        continue;
      }
      const int I = s.cv_rowmap(i1);
      const double w = offdiag_weight(i2);
      s.lin_coef(0, I) += wt * (D - mm + cmax);
      s.lin_coef(0, J) += wt * (D + mp + cmax);
      const int nI = ++s.lin_count(1, I);
      s.lin_neib(nI, I) = J;
      s.lin_coef(nI, I) = wt * w * (c2 - Dmin + mm);
      const int nJ = ++s.lin_count(1, J);
      s.lin_neib(nJ, J) = I;
      s.lin_coef(nJ, J) = wt * w * (-(Dmin + c1) - mp);
    }
  }
  for (int i = g.NCV + 1; i <= g.NALLCV; ++i) {
    s.lin_coef(0, i) = 1.0;
    s.lin_count(1, i) = 0;
  }
  if (solid)
    for (int m = 1; m <= g.NMAT; ++m) {
      if (g.MAT_NO(m) >= 0) continue;
      for (int i = g.MAT_CVIDX(m - 1) + 1; i <= g.MAT_CVIDX(m); ++i) {
        s.lin_coef(0, i) = 1.0;
        s.lin_count(1, i) = 0;
      }
    }
  {
    std::vector<int> nb;
    std::vector<double> cf;
    each_inner_cv(g, mat_cal, [&](int, int i) { sort_row(s, i, nb, cf); });
  }

  const std::span<double> x(s.x.data(), static_cast<std::size_t>(g.NCV));
  std::fill(x.begin(), x.end(), 0.0);
  for (int k = 1; k <= nvar; ++k) {
    each_inner_cv(g, mat_cal, [&](int, int i) { x[static_cast<std::size_t>(i - 1)] = rhs(i, k); });
    double ae = module_cgsolver::AEPSBCG, re = module_cgsolver::REPSBCG;
    int it = module_cgsolver::ITERBCG, err = 0;
    utl_bcgstb(g.NMAT, s.lin_count, s.lin_neib, s.lin_coef, g.MAT_CVIDX, mat_cal, x, ae, re, it, err);
    const auto c = static_cast<std::size_t>(k - 1);
    iter[c] = it;
    reps[c] = re;
    aeps[c] = ae;
    each_inner_cv(g, mat_cal, [&](int, int i) { rhs(i, k) = x[static_cast<std::size_t>(i - 1)]; });
    if (err != 0) {
      report(code, nvar, k, it, re, ae);
      ierr = 1;
      return;
    }
  }
}

}  // namespace solver
