// Timing for the benchmarks: the best of five runs, since the machine's
// other work only ever adds time.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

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

}  // namespace bench
