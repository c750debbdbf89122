#include "time_table.hpp"

#include <cmath>

namespace control {

void time_table_step(int ndom, int nval, const runtime::farray<std::int32_t, 1>& idx,
                     const runtime::farray<double, 2>& tab, runtime::farray<double, 2>& now, double t) {
  for (int d = 1; d <= ndom; ++d) {
    const int k0 = idx(d - 1) + 1;
    const int k1 = idx(d);
    if (k1 < k0 + 1) continue;
    const auto time = [&](int k) { return tab(0, k); };
    const double c = now(0, d);
    double tf = t;
    int kmax = k1 - 1;
    if (c > 0.0) {
      // One period that starts at the first time point, in both directions.
      const double n = std::trunc((t - time(k0)) / c);
      double r = (t - time(k0)) - n * c;
      if (r < 0.0) r += c;
      tf = time(k0) + r;
      kmax = k1;
    }
    int k = k0;
    for (int j = k0 + 1; j <= kmax; ++j)
      if (tf > time(j)) k = j;
    // Past the last point (with a cycle only): back to the first point, one
    // period later.
    const int kn = k < k1 ? k + 1 : k0;
    const double tn = k < k1 ? time(kn) : time(k0) + c;
    double w = (tf - time(k)) / (tn - time(k));
    if (w > 1.0) w = 1.0;
    if (w < 0.0) w = 0.0;
    for (int m = 1; m <= nval; ++m) now(m, d) = (1.0 - w) * tab(m, k) + w * tab(m, kn);
  }
}

}  // namespace control
