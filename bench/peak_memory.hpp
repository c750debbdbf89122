// The process's peak resident memory, for the benchmarks' reports.
#pragma once

#include <sys/resource.h>

namespace bench {

inline double peak_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace bench
