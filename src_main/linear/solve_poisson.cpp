#include <cmath>
#include <span>

#include "control/module_cgsolver.hpp"
#include "control/units.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"
#include "src_main/linear/linear_solvers.hpp"
#include "src_main/linear/linear_system.hpp"
#include "src_main/linear/utl_iccg.hpp"

namespace solver {

// Reads: g, mat_cal, the periodic domains, AEPSCG, REPSCG, ITERCG and the
// arguments. Sets: linear_system (assembled afresh), b at the inner control
// volumes of the computed materials (p'), iter, reps, aeps, ierr.
// Per face f of code m < 2 with CVs c1, c2: a = dt A / (|(C(c2) - C(c1)) .
// n| + 1e-25). Code 1, or code 0 when c2 maps to no inner row (the dummy
// side held at p' = 0): a(c1,c1) += a. Code 0 otherwise, I, J the rows of
// c1 and c2: a(I,I) += a, a(J,J) += a, a(min,max) = -a (upper triangle).
// The rows start at the compressibility diagonal; solid rows and each
// flagged reference CV become identity rows with p' = 0.
void solve_poisson(int /*istep*/, double dt, const Geometry& g, const larr1& mat_cal, const iarr1& prs_refcv,
                   const iarr1& prs_refflag, const iarr1& face_bckind_prs, const rarr1& diag, rarr1& b, int& iter,
                   double& reps, double& aeps, int& ierr) {
  LinearSystem& s = linear_system;
  ierr = 0;
  periodic_rowmap(g, mat_cal, s.cv_rowmap);
  const std::span<double> x(s.x.data(), static_cast<std::size_t>(g.NCV));
  for (double& v : x) v = 0.0;
  s.lin_nupper.fill(0);
  s.lin_nlower.fill(0);
  s.lin_neib.fill(0);
  s.IAU.fill(0);
  for (std::int64_t i = 1; i <= s.lin_coef.ubound(2); ++i)
    for (int k = 1; k <= s.MAXIE; ++k) s.lin_coef(k, i) = 0.0;
  each_inner_cv(g, mat_cal, [&](int, int i) { s.lin_coef(0, i) = diag(i); });

  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    for (int f = g.MAT_CFIDX(m - 1) + 1; f <= g.MAT_CFIDX(m); ++f) {
      const int code = face_bckind_prs(f);
      if (code >= 2) continue;
      const int c1 = g.LVEDGE(1, f), c2 = g.LVEDGE(2, f);
      const double a = dt * g.SFAREA(4, f) / face_distance(g, f);
      const int J = code == 1 ? 0 : s.cv_rowmap(c2);
      if (J < 1 || J > g.NCV) {
        s.lin_coef(0, c1) += a;
        continue;
      }
      const int I = s.cv_rowmap(c1);
      s.lin_coef(0, I) += a;
      s.lin_coef(0, J) += a;
      const int lo = std::min(I, J), hi = std::max(I, J);
      const int k = ++s.lin_nupper(lo);
      s.lin_neib(k, lo) = hi;
      s.lin_coef(k, lo) = -a;
      s.IAU(++s.lin_nlower(hi), hi) = lo;
    }
  }
  each_inner_cv(g, mat_cal, [&](int m, int j) {
    if (g.MAT_NO(m) < 1) {
      x[static_cast<std::size_t>(j - 1)] = 0.0;
      s.lin_coef(0, j) = 1.0;
      s.lin_nupper(j) = 0;
    } else {
      x[static_cast<std::size_t>(j - 1)] = b(j);
    }
  });
  for (int m = 1; m <= g.NMAT; ++m) {
    const int r = prs_refcv(m);
    if (!mat_cal(m) || (prs_refflag(m) & 1) == 0 || r <= 0) continue;
    x[static_cast<std::size_t>(r - 1)] = 0.0;
    s.lin_coef(0, r) = 1.0;
    s.lin_nupper(r) = 0;
    for (int l = 1; l <= s.lin_nlower(r); ++l) {
      const int lo = s.IAU(l, r);
      for (int k = 1; k <= s.lin_nupper(lo); ++k)
        if (s.lin_neib(k, lo) == r) s.lin_coef(k, lo) = 0.0;
    }
  }

  aeps = module_cgsolver::AEPSCG;
  reps = module_cgsolver::REPSCG;
  iter = module_cgsolver::ITERCG;
  int err = 0;
  utl_iccg(g.NMAT, g.MAT_CVIDX, mat_cal, s.lin_nupper, s.lin_neib, s.lin_coef, x, aeps, reps, iter, err);
  each_inner_cv(g, mat_cal, [&](int, int i) { b(i) = x[static_cast<std::size_t>(i - 1)]; });
  if (err != 0) {
    using runtime::fmt::I;
    using runtime::fmt::PE;
    runtime::units::write(control::log_unit, "*** iccg : iterations=" + I(iter, 10) + " / maximul r.&a. error=" +
                                                 PE(reps, 15, 7, 1) + " &" + PE(aeps, 15, 7, 1) +
                                                 " / return code=" + I(err, 5));
    runtime::units::list(control::err_unit, "### error : iccg not converged");
    runtime::units::list(control::err_unit, "(solve_poisson)");
    ierr = 1;
  }
}

}  // namespace solver
