// Nearest-point index benchmark: the wall-distance search of a grid of
// n x n x n hexahedra with walls on every side, as the solver runs it:
// (n+1)^3 control-volume centres against the 6 (n+1)^2 wall sub-face
// centres. Times the build of the index and the queries, at n and n/2 (a
// search that grows faster than the grid shows as a rising time per query),
// and checks a sample of queries against the exhaustive scan.
//
//   nearest_bench [n]      (n = 100: one million cells)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/spatial/nearest_index.hpp"

namespace {

using runtime::spatial::NearestIndex;
using runtime::spatial::Point3;

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Timing {
  double build, query;
  long long queries;
  int mismatches;
};

Timing run(int n) {
  const double h = 1.0 / n;
  std::vector<Point3> walls, centres;
  for (int a = 0; a < 3; ++a)
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
          Point3 p{};
          p[a] = side;
          p[(a + 1) % 3] = i * h;
          p[(a + 2) % 3] = j * h;
          walls.push_back(p);
        }
  for (int k = 0; k <= n; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) centres.push_back({i * h, j * h, k * h});
  const double t0 = now();
  const NearestIndex index(walls);
  const double t1 = now();
  double sum = 0.0;
  for (const Point3& c : centres) sum += index.nearest(c, 1.0e25).distance;
  const double t2 = now();
  int bad = 0;
  for (std::size_t q = 0; q < centres.size(); q += centres.size() / 50 + 1) {
    double best = 1.0e25;
    long long pos = -1;
    for (std::size_t w = 0; w < walls.size(); ++w) {
      const double d = runtime::spatial::distance(walls[w], centres[q]);
      if (d < best) {
        best = d;
        pos = static_cast<long long>(w);
      }
    }
    bad += index.nearest(centres[q], 1.0e25).index != pos;
  }
  if (sum < 0) std::printf("%g\n", sum);
  return {t1 - t0, t2 - t1, static_cast<long long>(centres.size()), bad};
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const Timing half = run(n / 2);
  const Timing full = run(n);
  std::printf("n = %d: %lld queries against %d wall points\n", n, full.queries, 6 * (n + 1) * (n + 1));
  std::printf("build %.3f s, queries %.3f s (%.0f ns a query)\n", full.build, full.query,
              1e9 * full.query / static_cast<double>(full.queries));
  std::printf("n = %d: build %.3f s, queries %.3f s (%.0f ns a query)\n", n / 2, half.build, half.query,
              1e9 * half.query / static_cast<double>(half.queries));
  std::printf("time per query, n over n/2: %.2f\n",
              (full.query / static_cast<double>(full.queries)) / (half.query / static_cast<double>(half.queries)));
  std::printf("sampled queries unlike the exhaustive scan: %d\n", full.mismatches + half.mismatches);
  return full.mismatches + half.mismatches == 0 ? 0 : 1;
}
