// Timing for the benchmarks: the best of five runs, since the machine's
// other work only ever adds time.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench {

inline double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double time_of(const std::function<void()>& f) {
  double best = 1e30;
  for (int i = 0; i < 5; ++i) {
    const double t = now();
    f();
    best = std::min(best, now() - t);
  }
  return best;
}

// A STREAM-like triad a(i) = b(i) + s c(i) over three arrays of 2^24
// doubles: the bytes it moves per second, the best of five runs.
inline double triad_bandwidth() {
  const std::size_t n = std::size_t{1} << 24;
  std::vector<double> a(n, 0.0), b(n, 1.0), c(n, 2.0);
  const double s = 3.0;
  const double t = time_of([&] {
    for (std::size_t i = 0; i < n; ++i) a[i] = b[i] + s * c[i];
  });
  if (a[n / 2] != 7.0) std::abort();
  return 24.0 * static_cast<double>(n) / t;
}

}  // namespace bench
