// Small systems for the solver tests: a dense matrix laid out as the
// linear systems hold their rows, and a dense Gaussian elimination to
// compare with.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "src_main/fields/field_sizes.hpp"

namespace testing_linear {

using Dense = std::vector<std::vector<double>>;

// Rows of a in the convection-diffusion layout: lin_count (2, n) lower and
// all entries, lin_neib (w, n), lin_coef (0:w, n); zeros are left out.
struct Rows {
  solver::iarr2 count, neib;
  solver::rarr2 coef;
};
inline Rows rows_of(const Dense& a) {
  const int n = static_cast<int>(a.size());
  Rows r;
  r.count.allocate(2, n);
  r.neib.allocate(std::max(n - 1, 1), n);
  r.coef.allocate(runtime::bounds(0, std::max(n - 1, 1)), n);
  for (int i = 1; i <= n; ++i) {
    r.coef(0, i) = a[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(i - 1)];
    int k = 0;
    for (int pass = 0; pass < 2; ++pass)
      for (int j = 1; j <= n; ++j) {
        const double v = a[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
        if (j == i || v == 0.0 || (pass == 0) != (j < i)) continue;
        ++k;
        r.neib(k, i) = j;
        r.coef(k, i) = v;
      }
    int lower = 0;
    for (int j = 1; j < i; ++j) lower += a[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] != 0.0;
    r.count(1, i) = lower;
    r.count(2, i) = k;
  }
  return r;
}

// x with a x = b, by elimination with partial pivoting.
inline std::vector<double> dense_solve(Dense a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t p = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::abs(a[r][c]) > std::abs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    std::swap(b[c], b[p]);
    for (std::size_t r = c + 1; r < n; ++r) {
      const double f = a[r][c] / a[c][c];
      if (f == 0.0) continue;
      for (std::size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  std::vector<double> x(n);
  for (std::size_t c = n; c-- > 0;) {
    double s = b[c];
    for (std::size_t k = c + 1; k < n; ++k) s -= a[c][k] * x[k];
    x[c] = s / a[c][c];
  }
  return x;
}

}  // namespace testing_linear
