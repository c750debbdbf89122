#include "src_main/linear/utl_iccg.hpp"

#include <algorithm>
#include <cmath>
#include <new>

#include "control/error_stop.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/linear/linear_system.hpp"
#include "src_main/linear/sparse_rows.hpp"

namespace solver {

namespace {

using Vec = std::vector<double>;

// The solver's vectors, kept between calls; every call zeroes them first.
// push collects the contributions of lower rows to a row while a sweep
// runs and is back at 0 when it ends.
struct Work {
  Vec s, dinv, xs, r, z, p, q, push;
  ScaledRows a;
  void zero(std::int64_t n) {
    for (Vec* u : {&s, &dinv, &xs, &r, &z, &p, &q, &push}) u->assign(static_cast<std::size_t>(n), 0.0);
  }
};
Work& work() {
  static Work w;
  return w;
}

// Scaled upper rows (a'_ij = s_i a_ij s_j) of the solved control volumes.
void scale(const std::vector<SolvedRange>& dom, const iarr1& lin_nupper, const iarr2& lin_neib, const rarr2& lin_coef,
           Work& w, std::int64_t n) {
  w.a.shape(dom, n, [&](std::int64_t i) { return lin_nupper(i + 1); });
  for (const SolvedRange& r : dom)
    for (std::int64_t i = r.lo; i < r.hi; ++i) {
      std::int64_t e = w.a.start[static_cast<std::size_t>(i)];
      for (int k = 1; k <= lin_nupper(i + 1); ++k, ++e) {
        const int j = lin_neib(k, i + 1) - 1;
        w.a.col[static_cast<std::size_t>(e)] = j;
        w.a.val[static_cast<std::size_t>(e)] =
            lin_coef(k, i + 1) * w.s[static_cast<std::size_t>(i)] * w.s[static_cast<std::size_t>(j)];
      }
    }
}

// The solve of one material's rows lo..hi-1.
class Domain {
 public:
  Domain(const SolvedRange& r, Work& w)
      : lo_(r.lo), hi_(r.hi), st_(w.a.start.data()), col_(w.a.col.data()), val_(w.a.val.data()), w_(w) {
    std::fill(w.push.begin() + lo_, w.push.begin() + hi_, 0.0);
  }

  // Incomplete Cholesky pivots, inverted into dinv: each starts at 1 and
  // loses a'_ij^2 / pivot_i for every upper neighbour j of an earlier row i.
  void factor() {
    double* piv = w_.dinv.data();
    for (std::int64_t i = lo_; i < hi_; ++i) piv[i] = 1.0;
    for (std::int64_t i = lo_; i < hi_; ++i) {
      if (piv[i] <= 0.0) {
        runtime::units::list(6, "### interface error -2- (utl_iccg)");
        error_stop(1, "utl_iccg");
      }
      piv[i] = 1.0 / piv[i];
      for (std::int64_t k = st_[i]; k < st_[i + 1]; ++k) piv[col_[k]] -= val_[k] * val_[k] * piv[i];
    }
  }

  // out = a' u (unit diagonal, each upper entry used for both triangles);
  // returns the sum of u_i out_i.
  double multiply(const Vec& u, Vec& out) {
    double* push = w_.push.data();
    double dot = 0.0;
    for (std::int64_t i = lo_; i < hi_; ++i) {
      const double ui = u[static_cast<std::size_t>(i)];
      double sum = ui + push[i];
      push[i] = 0.0;
      for (std::int64_t k = st_[i]; k < st_[i + 1]; ++k) {
        sum += val_[k] * u[static_cast<std::size_t>(col_[k])];
        push[col_[k]] += val_[k] * ui;
      }
      out[static_cast<std::size_t>(i)] = sum;
      dot += ui * sum;
    }
    return dot;
  }

  // z = M^-1 r, M = (D + L) D^-1 (D + L^T), with z holding r on entry
  // (the passes that set r copy it): the forward sweep pushes each value to
  // its upper neighbours, the backward sweep pulls them. Returns the sum of
  // r_i z_i.
  double precondition() {
    const double* dinv = w_.dinv.data();
    double* z = w_.z.data();
    const double* r = w_.r.data();
    for (std::int64_t i = lo_; i < hi_; ++i) {
      z[i] *= dinv[i];
      for (std::int64_t k = st_[i]; k < st_[i + 1]; ++k) z[col_[k]] -= val_[k] * z[i];
    }
    double dot = 0.0;
    for (std::int64_t i = hi_ - 1; i >= lo_; --i) {
      double sum = 0.0;
      for (std::int64_t k = st_[i]; k < st_[i + 1]; ++k) sum += val_[k] * z[col_[k]];
      z[i] -= dinv[i] * sum;
      dot += r[i] * z[i];
    }
    return dot;
  }

  // r = b' - a' x'; returns max |r|.
  double residual(std::span<const double> b) {
    multiply(w_.xs, w_.r);
    for (std::int64_t i = lo_; i < hi_; ++i) {
      const auto k = static_cast<std::size_t>(i);
      w_.z[k] = w_.r[k] = b[k] - w_.r[k];
    }
    return absmax(w_.r.data(), lo_, hi_, 0.0);
  }

  std::int64_t lo_, hi_;
  const std::int64_t* st_;
  const std::int32_t* col_;
  const double* val_;
  Work& w_;
};

// The inner test's tolerance: the smaller of those above 0 (0 when neither is).
double inner_tolerance(double aeps, double reps_r0) {
  if (aeps > 0.0 && reps_r0 > 0.0) return std::min(aeps, reps_r0);
  if (aeps > 0.0) return aeps;
  return reps_r0 > 0.0 ? reps_r0 : 0.0;
}

}  // namespace

// Reads: the upper rows of the solved control volumes, x (b). Sets x, aeps,
// reps, iter, ierr. Per material: s_i = 1 / sqrt(a_ii), a'_ij = s_i a_ij
// s_j, b' = s b; when max |b'| > aeps, conjugate gradients from x' = 0,
// restarted (with one preconditioned Richardson step) when r.z or p.q is 0;
// the restart test accepts max |r| <= max(aeps, reps r0), the inner test
// needs max |r| <= min(aeps, reps r0); x = s x'.
void utl_iccg(int NMAT, const iarr1& MAT_INIDX, const larr1& MAT_ACTIVE, const iarr1& lin_nupper,
              const iarr2& lin_neib, const rarr2& lin_coef, std::span<double> x, double& aeps, double& reps, int& iter,
              int& ierr) {
  const auto n = static_cast<std::int64_t>(x.size());
  const std::vector<SolvedRange> dom = solved_ranges(NMAT, MAT_INIDX, MAT_ACTIVE);
  for (const SolvedRange& r : dom) {
    double dmin = 1.0;
    for (std::int64_t i = r.lo; i < r.hi; ++i) dmin = std::min(dmin, lin_coef(0, i + 1));
    if (dmin <= 0.0) {
      runtime::units::list(6, "### interface error -1- (utl_iccg)", dmin);
      error_stop(1, "utl_iccg");
    }
  }
  Work& w = work();
  try {
    w.zero(n);
    for (const SolvedRange& r : dom)
      for (std::int64_t i = r.lo; i < r.hi; ++i) w.s[static_cast<std::size_t>(i)] = 1.0 / std::sqrt(lin_coef(0, i + 1));
    scale(dom, lin_nupper, lin_neib, lin_coef, w, n);
  } catch (const std::bad_alloc&) {
    runtime::units::list(control::err_unit, "allocating array error in utl_iccg");
    error_stop(1, "utl_iccg");
  }
  ierr = 0;
  const int itmax = iter;
  iter = 0;
  int count = 1;
  bool restart = false;
  std::vector<double> r0(dom.size(), 1.0), res(dom.size(), 0.0);
  for (std::size_t d = 0; d < dom.size(); ++d) {
    for (std::int64_t i = dom[d].lo; i < dom[d].hi; ++i) x[static_cast<std::size_t>(i)] *= w.s[static_cast<std::size_t>(i)];
    res[d] = absmax(x.data(), dom[d].lo, dom[d].hi, 0.0);
    if (!(res[d] <= aeps)) {
      r0[d] = res[d];
      Domain(dom[d], w).factor();
    }
  }
  const std::span<const double> b = x;
  for (std::size_t d = 0; d < dom.size() && ierr == 0; ++d) {
    if (res[d] <= aeps) continue;
    Domain s(dom[d], w);
    const double tol1 = std::max(aeps, reps * r0[d]);
    const double tol2 = inner_tolerance(aeps, reps * r0[d]);
    for (;;) {
      const double rmax0 = s.residual(b);
      if (rmax0 <= tol1) {
        res[d] = rmax0;
        break;
      }
      double rho = s.precondition();
      if (rho == 0.0 || restart) {
        for (std::int64_t i = s.lo_; i < s.hi_; ++i) w.xs[static_cast<std::size_t>(i)] += w.z[static_cast<std::size_t>(i)];
        restart = false;
        ++count;
        iter = count;
        if (count > itmax) {
          res[d] = rmax0;
          ierr = 1;
          break;
        }
        continue;
      }
      for (std::int64_t i = s.lo_; i < s.hi_; ++i) w.p[static_cast<std::size_t>(i)] = w.z[static_cast<std::size_t>(i)];
      bool done = false;
      for (;;) {
        const double pq = s.multiply(w.p, w.q);
        if (pq == 0.0) {
          iter = count;
          restart = true;
          break;
        }
        const double alpha = rho / pq;
        double rmax = 0.0;
        for (std::int64_t i = s.lo_; i < s.hi_; ++i) {
          const auto k = static_cast<std::size_t>(i);
          w.xs[k] += alpha * w.p[k];
          const double rk = w.z[k] = w.r[k] -= alpha * w.q[k];
          const double a = std::abs(rk);
          if (!(a <= rmax)) rmax = a;
        }
        if (rmax <= tol2) {
          iter = count;
          res[d] = rmax;
          done = true;
          break;
        }
        const double rho_new = s.precondition();
        if (rho_new == 0.0) {
          restart = true;
          break;
        }
        const double beta = rho_new / rho;
        for (std::int64_t i = s.lo_; i < s.hi_; ++i) {
          const auto k = static_cast<std::size_t>(i);
          w.p[k] = w.z[k] + beta * w.p[k];
        }
        rho = rho_new;
        ++count;
        if (count > itmax) {
          iter = count;
          res[d] = rmax;
          ierr = 1;
          done = true;
          break;
        }
      }
      if (done) break;
    }
  }
  for (std::size_t d = 0; d < dom.size(); ++d) {
    aeps = at_least(aeps, res[d]);
    reps = at_least(reps, res[d] / (r0[d] + 1.0e-25));
    for (std::int64_t i = dom[d].lo; i < dom[d].hi; ++i)
      x[static_cast<std::size_t>(i)] = w.xs[static_cast<std::size_t>(i)] * w.s[static_cast<std::size_t>(i)];
  }
}

}  // namespace solver
