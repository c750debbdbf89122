#include "src_main/linear/utl_bcgstb.hpp"

#include <cmath>
#include <new>

#include "control/error_stop.hpp"
#include "control/parallel_context.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/linear/linear_system.hpp"
#include "src_main/linear/sparse_rows.hpp"

namespace solver {

namespace {

using Vec = std::vector<double>;

// The solver's vectors, kept between calls so that a solve does not touch
// fresh memory; every call zeroes them first.
// The scaled matrix is held as its two triangles, so that each sweep of
// the preconditioner streams only its own.
struct Work {
  Vec q, xs, r, t, dinv, p, ph, s, v, rh, sh;
  ScaledRows lower, upper;
  void zero(std::int64_t n) {
    for (Vec* u : {&q, &xs, &r, &t, &dinv, &p, &ph, &s, &v, &rh, &sh}) u->assign(static_cast<std::size_t>(n), 0.0);
  }
};
Work& work() {
  static Work w;
  return w;
}

class Solver {
 public:
  Solver(const std::vector<SolvedRange>& dom, Work& w) : dom_(dom), w_(w), lo_(w.lower), up_(w.upper) {}

  // Reads: lin_count, lin_neib, lin_coef, q (the scale of each row). The
  // solved rows of a' = sgn_i q_i a_ij q_j, lower and upper triangle.
  void scale(const iarr2& lin_count, const iarr2& lin_neib, const rarr2& lin_coef, std::int64_t n) {
    lo_.shape(dom_, n, [&](std::int64_t i) { return lin_count(1, i + 1); });
    up_.shape(dom_, n, [&](std::int64_t i) { return lin_count(2, i + 1) - lin_count(1, i + 1); });
    for (const SolvedRange& r : dom_)
      for (std::int64_t i = r.lo; i < r.hi; ++i) {
        const double sgn = lin_coef(0, i + 1) >= 0.0 ? 1.0 : -1.0;
        const double qi = w_.q[static_cast<std::size_t>(i)];
        const int nl = lin_count(1, i + 1);
        for (int k = 1; k <= lin_count(2, i + 1); ++k) {
          ScaledRows& t = k <= nl ? lo_ : up_;
          const auto e = static_cast<std::size_t>(t.start[static_cast<std::size_t>(i)] + (k <= nl ? k - 1 : k - 1 - nl));
          const int j = lin_neib(k, i + 1) - 1;
          t.col[e] = j;
          t.val[e] = lin_coef(k, i + 1) * qi * w_.q[static_cast<std::size_t>(j)] * sgn;
        }
      }
  }

  // Sets dinv: the inverse pivots of the diagonal incomplete LU
  // factorisation of a'. Returns the last non-positive pivot met in the
  // last active material (0 when none).
  double factor() {
    for (const SolvedRange& r : dom_)
      for (std::int64_t i = r.lo; i < r.hi; ++i) w_.dinv[static_cast<std::size_t>(i)] = 1.0;
    double last = 0.0;
    for (const SolvedRange& r : dom_) {
      last = 0.0;
      for (std::int64_t i = r.lo; i < r.hi; ++i) {
        double& di = w_.dinv[static_cast<std::size_t>(i)];
        if (di <= 0.0) last = di;
        di = 1.0 / (di + 1.0e-25);
        for (std::int64_t k = up_.start[static_cast<std::size_t>(i)]; k < up_.start[static_cast<std::size_t>(i) + 1]; ++k) {
          const auto j = static_cast<std::size_t>(up_.col[static_cast<std::size_t>(k)]);
          bool found = false;
          double ajm = 0.0;
          for (std::int64_t m = lo_.start[j]; m < lo_.start[j + 1]; ++m)
            if (lo_.col[static_cast<std::size_t>(m)] == i) {
              found = true;
              ajm = lo_.val[static_cast<std::size_t>(m)];
            }
          if (found) w_.dinv[j] -= (di * ajm) * up_.val[static_cast<std::size_t>(k)];
        }
      }
    }
    return last;
  }

  // z = M^-1 y: forward over the lower entries, CVs ascending; backward
  // over the upper entries, materials ascending, CVs descending. y(d, i)
  // gives y_i (d the material's place) as the forward sweep reaches it, so
  // that a vector update can ride on the sweep.
  template <class Y>
  void sweep(Y&& y, Vec& z) const {
    const double* dinv = w_.dinv.data();
    {
      const std::int64_t* st = lo_.start.data();
      const std::int32_t* col = lo_.col.data();
      const double* val = lo_.val.data();
      for (std::size_t d = 0; d < dom_.size(); ++d)
        for (std::int64_t i = dom_[d].lo; i < dom_[d].hi; ++i) {
          double sum = 0.0;
          for (std::int64_t k = st[i]; k < st[i + 1]; ++k) sum += val[k] * z[static_cast<std::size_t>(col[k])];
          z[static_cast<std::size_t>(i)] = (y(d, i) - sum) * dinv[i];
        }
    }
    const std::int64_t* st = up_.start.data();
    const std::int32_t* col = up_.col.data();
    const double* val = up_.val.data();
    for (const SolvedRange& r : dom_)
      for (std::int64_t i = r.hi - 1; i >= r.lo; --i) {
        double sum = 0.0;
        for (std::int64_t k = st[i]; k < st[i + 1]; ++k) sum += val[k] * z[static_cast<std::size_t>(col[k])];
        z[static_cast<std::size_t>(i)] -= dinv[i] * sum;
      }
  }
  void precondition(const Vec& y, Vec& z) const {
    sweep([&](std::size_t, std::int64_t i) { return y[static_cast<std::size_t>(i)]; }, z);
  }

  // out = a' u over the solved rows (unit diagonal); with dot, per
  // material dot(d) = sum of a_i * out_i and, with dot2, dot2(d) = sum of
  // out_i * out_i.
  void multiply(const Vec& u, Vec& out, const Vec* a, std::vector<double>* dot, std::vector<double>* dot2) const {
    const std::int64_t *ls = lo_.start.data(), *us = up_.start.data();
    const std::int32_t *lc = lo_.col.data(), *uc = up_.col.data();
    const double *lv = lo_.val.data(), *uv = up_.val.data();
    for (std::size_t d = 0; d < dom_.size(); ++d) {
      double s1 = 0.0, s2 = 0.0;
      for (std::int64_t i = dom_[d].lo; i < dom_[d].hi; ++i) {
        double sum = u[static_cast<std::size_t>(i)];
        for (std::int64_t k = ls[i]; k < ls[i + 1]; ++k) sum += lv[k] * u[static_cast<std::size_t>(lc[k])];
        for (std::int64_t k = us[i]; k < us[i + 1]; ++k) sum += uv[k] * u[static_cast<std::size_t>(uc[k])];
        out[static_cast<std::size_t>(i)] = sum;
        if (a != nullptr) s1 += (*a)[static_cast<std::size_t>(i)] * sum;
        s2 += sum * sum;
      }
      if (dot != nullptr) (*dot)[d] = s1;
      if (dot2 != nullptr) (*dot2)[d] = s2;
    }
  }

  // Per material, the sum of a_i * b_i.
  void dot(const Vec& a, const Vec& b, std::vector<double>& out) const {
    for (std::size_t d = 0; d < dom_.size(); ++d) {
      double s = 0.0;
      for (std::int64_t i = dom_[d].lo; i < dom_[d].hi; ++i) s += a[static_cast<std::size_t>(i)] * b[static_cast<std::size_t>(i)];
      out[d] = s;
    }
  }

  double absmax_of(const Vec& v) const {
    double m = 0.0;
    for (const SolvedRange& r : dom_) m = absmax(v.data(), r.lo, r.hi, m);
    return m;
  }

  // r = b' - a' x'; returns max |r|.
  double residual(std::span<const double> b) {
    multiply(w_.xs, w_.r, nullptr, nullptr, nullptr);
    for (const SolvedRange& r : dom_)
      for (std::int64_t i = r.lo; i < r.hi; ++i)
        w_.r[static_cast<std::size_t>(i)] = b[static_cast<std::size_t>(i)] - w_.r[static_cast<std::size_t>(i)];
    return absmax_of(w_.r);
  }

  const std::vector<SolvedRange>& dom_;
  Work& w_;
  ScaledRows& lo_;
  ScaledRows& up_;
};

double sum_abs(const std::vector<double>& v) {
  double s = 0.0;
  for (const double x : v) s += std::abs(x);
  return s;
}

}  // namespace

// Reads: the sorted rows of the solved control volumes, x (b). Sets x, aeps,
// reps, iter, ierr. Scaling q_i = 1 / (sqrt|a_ii| + 1e-25), a'_ij =
// sgn(a_ii) q_i a_ij q_j, b' = sgn(a_ii) q_i b; BiCGSTAB from x' = 0 with
// the D-ILU preconditioner, per-material scalars, a preconditioned
// Richardson step after every breakdown (sums below 1e-20); converged when
// max |b' - a' x'| <= max(aeps, reps max |b'|); x = q x'.
void utl_bcgstb(int NMAT, const iarr2& lin_count, const iarr2& lin_neib, const rarr2& lin_coef,
                const iarr1& MAT_INIDX, const larr1& MAT_ACTIVE, std::span<double> x, double& aeps, double& reps,
                int& iter, int& ierr) {
  using runtime::units::list;
  const auto n = static_cast<std::int64_t>(x.size());
  const std::vector<SolvedRange> dom = solved_ranges(NMAT, MAT_INIDX, MAT_ACTIVE);
  Work& w = work();
  try {
    w.zero(n);
  } catch (const std::bad_alloc&) {
    list(control::err_unit, "allocating array error in utl_bcgstb");
    error_stop(1, "utl_bcgstb");
  }
  for (const SolvedRange& r : dom)
    for (std::int64_t i = r.lo; i < r.hi; ++i) {
      if (lin_coef(0, i + 1) != 0.0) continue;
      list(control::err_unit, "### error : zero diagonal in utl_bcgstb");
      list(control::err_unit, "CV = ", static_cast<int>(i + 1));
      for (const SolvedRange& z : dom)
        for (std::int64_t k = z.lo; k < z.hi; ++k) x[static_cast<std::size_t>(k)] = 0.0;
      iter = 0;
      ierr = 1;
      return;
    }
  ierr = 0;
  const int limit = iter;
  iter = 0;

  Solver s(dom, w);
  for (const SolvedRange& r : dom)
    for (std::int64_t i = r.lo; i < r.hi; ++i) {
      const double a = lin_coef(0, i + 1);
      w.q[static_cast<std::size_t>(i)] = 1.0 / (std::sqrt(std::abs(a)) + 1.0e-25);
    }
  try {
    s.scale(lin_count, lin_neib, lin_coef, n);
  } catch (const std::bad_alloc&) {
    list(control::err_unit, "allocating array error in utl_bcgstb");
    error_stop(1, "utl_bcgstb");
  }
  for (const SolvedRange& r : dom)
    for (std::int64_t i = r.lo; i < r.hi; ++i) {
      const double sgn = lin_coef(0, i + 1) >= 0.0 ? 1.0 : -1.0;
      x[static_cast<std::size_t>(i)] *= w.q[static_cast<std::size_t>(i)] * sgn;
    }
  const std::span<const double> b = x;
  double res0 = 0.0;
  for (const SolvedRange& r : dom) res0 = absmax(x.data(), r.lo, r.hi, res0);
  double res = res0;
  double initial = res0;

  const std::size_t nd = dom.size();
  std::vector<double> rho(nd), rho_new(nd), sigma(nd), alpha(nd), ts(nd), tt(nd), omega(nd), beta(nd);

  if (res0 <= aeps) {
    initial = 0.0;
  } else {
    const double pivot = s.factor();
    if (pivot < 0.0) {
      list(6, "### CPU NUMBER MY_RANK= ", parallel_context::my_rank);
      list(6, "### interface error -2- (utl_bcgstb)", pivot);
      error_stop(1, "utl_bcgstb");
    }
    const double tol = std::max(aeps, reps * res0);
    int it = 1;
    bool restart = false;
    for (;;) {
      res = s.residual(b);
      if (res <= tol) break;
      for (const SolvedRange& r : dom)
        for (std::int64_t i = r.lo; i < r.hi; ++i) {
          const double ri = w.r[static_cast<std::size_t>(i)];
          w.rh[static_cast<std::size_t>(i)] = ri >= 0.0 ? std::max(ri, 1.0) : -std::max(-ri, 1.0);
          w.p[static_cast<std::size_t>(i)] = ri;
        }
      s.dot(w.r, w.rh, rho);
      if (sum_abs(rho) < 1.0e-20 || restart) {
        s.precondition(w.r, w.ph);
        for (const SolvedRange& r : dom)
          for (std::int64_t i = r.lo; i < r.hi; ++i) w.xs[static_cast<std::size_t>(i)] += w.ph[static_cast<std::size_t>(i)];
        restart = false;
        ++it;
        iter = it;
        if (it > limit) {
          ierr = 1;
          break;
        }
        continue;
      }
      bool done = false;
      bool update_p = false;  // p = r + beta (p - omega v) still to come, in the next sweep
      for (;;) {
        s.sweep(
            [&](std::size_t d, std::int64_t i) {
              const auto k = static_cast<std::size_t>(i);
              if (update_p) w.p[k] = w.r[k] + beta[d] * (w.p[k] - omega[d] * w.v[k]);
              return w.p[k];
            },
            w.ph);
        update_p = false;
        s.multiply(w.ph, w.v, &w.rh, &sigma, nullptr);
        if (sum_abs(sigma) < 1.0e-20) {
          restart = true;
          iter = it;
          break;
        }
        for (std::size_t d = 0; d < nd; ++d) alpha[d] = rho[d] / (sigma[d] + 1.0e-25);
        s.sweep(
            [&](std::size_t d, std::int64_t i) {
              const auto k = static_cast<std::size_t>(i);
              return w.s[k] = w.r[k] - alpha[d] * w.v[k];
            },
            w.sh);
        s.multiply(w.sh, w.t, &w.s, &ts, &tt);
        if (sum_abs(tt) < 1.0e-20) {
          // s = 0 (a diagonal system, or an exact step): x' + alpha p^ is
          // the solution when s is within the tolerance.
          const double rs = s.absmax_of(w.s);
          if (rs <= tol) {
            for (std::size_t d = 0; d < nd; ++d)
              for (std::int64_t i = dom[d].lo; i < dom[d].hi; ++i)
                w.xs[static_cast<std::size_t>(i)] += alpha[d] * w.ph[static_cast<std::size_t>(i)];
            res = rs;
            iter = it;
            done = true;
            break;
          }
          restart = true;
          iter = it;
          break;
        }
        double rmax = 0.0;
        for (std::size_t d = 0; d < nd; ++d) {
          omega[d] = ts[d] / (tt[d] + 1.0e-25);
          double rr = 0.0;
          for (std::int64_t i = dom[d].lo; i < dom[d].hi; ++i) {
            const auto k = static_cast<std::size_t>(i);
            w.xs[k] += alpha[d] * w.ph[k] + omega[d] * w.sh[k];
            const double rk = w.r[k] = w.s[k] - omega[d] * w.t[k];
            rr += w.rh[k] * rk;
            const double a = std::abs(rk);
            if (!(a <= rmax)) rmax = a;
          }
          rho_new[d] = rr;
        }
        res = rmax;
        if (res <= tol) {
          iter = it;
          done = true;
          break;
        }
        double rw = 0.0;
        for (std::size_t d = 0; d < nd; ++d) rw += std::abs(rho[d] * omega[d]);
        if (rw < 1.0e-20) {
          restart = true;
          iter = it;
          break;
        }
        for (std::size_t d = 0; d < nd; ++d) {
          beta[d] = (rho_new[d] * alpha[d]) / (rho[d] * omega[d] + 1.0e-25);
          rho[d] = rho_new[d];
        }
        update_p = true;
        ++it;
        if (it > limit) {
          iter = it;
          ierr = 1;
          done = true;
          break;
        }
      }
      if (done) break;
    }
  }
  aeps = at_least(aeps, res);
  reps = at_least(reps, res / (initial + 1.0e-25));
  for (const SolvedRange& r : dom)
    for (std::int64_t i = r.lo; i < r.hi; ++i)
      x[static_cast<std::size_t>(i)] = w.xs[static_cast<std::size_t>(i)] * w.q[static_cast<std::size_t>(i)];
}

}  // namespace solver
