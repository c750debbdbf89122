// The nearest-point index against the exhaustive scan it stands for.
#include "runtime/spatial/nearest_index.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using runtime::spatial::distance;
using runtime::spatial::Nearest;
using runtime::spatial::NearestIndex;
using runtime::spatial::Point3;

// The scan: first strictly smaller distance wins, starting from the bound.
Nearest scan(const std::vector<Point3>& p, const Point3& q, double bound) {
  Nearest best{-1, bound};
  for (std::size_t i = 0; i < p.size(); ++i) {
    const double d = distance(p[i], q);
    if (d < best.distance) best = {static_cast<std::int64_t>(i), d};
  }
  return best;
}

void expect_same(const std::vector<Point3>& p, const std::vector<Point3>& queries, double bound) {
  const NearestIndex index(p);
  for (const Point3& q : queries) {
    const Nearest a = index.nearest(q, bound);
    const Nearest b = scan(p, q, bound);
    ASSERT_EQ(a.index, b.index) << q[0] << " " << q[1] << " " << q[2] << " of " << p.size();
    if (b.index >= 0) {
      ASSERT_EQ(a.distance, b.distance);
    }
  }
}

// A point of one of three kinds: continuous, on a coarse lattice, on a plane.
Point3 random_point(int kind, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> lattice(-2, 2);
  if (kind == 0) return Point3{u(rng), u(rng), u(rng)};
  if (kind == 1) return Point3{0.5 * lattice(rng), 0.5 * lattice(rng), 0.5 * lattice(rng)};
  return Point3{0.25 * lattice(rng), u(rng), 0.0};
}

// Random sets of every size up to a few leaves, three kinds of coordinates:
// continuous, on a coarse lattice (many exact ties and duplicate points),
// and on a plane (all of one coordinate equal, like a wall).
TEST(NearestIndex, SelectsWhatTheScanSelectsOnRandomSets) {
  std::mt19937_64 rng(20);
  for (int kind = 0; kind < 3; ++kind) {
    for (int n = 0; n <= 60; n += (n < 20 ? 1 : 7)) {
      const auto point = [&] { return random_point(kind, rng); };
      std::vector<Point3> p(static_cast<std::size_t>(n));
      for (Point3& x : p) x = point();
      std::vector<Point3> q(40);
      for (Point3& x : q) x = point();
      expect_same(p, q, 1.0e25);
      expect_same(p, q, 0.6);  // a bound that leaves some queries without a point
    }
  }
}

TEST(NearestIndex, TiesGoToTheFirstPointInTheOrder) {
  // Four points at the same distance from the origin, and a duplicate.
  const std::vector<Point3> p = {{2, 0, 0}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}};
  const NearestIndex index(p);
  const Nearest n = index.nearest({0, 0, 0}, 1.0e25);
  EXPECT_EQ(n.index, 1);
  EXPECT_EQ(n.distance, 1.0);
  EXPECT_EQ(index.nearest({0, 1, 0}, 1.0e25).index, 1);  // the duplicate at 5 loses
  // A distance equal to the bound is not below it.
  EXPECT_EQ(index.nearest({0, 0, 0}, 1.0).index, -1);
  EXPECT_EQ(index.nearest({0, 0, 0}, 1.0).distance, 1.0);
}

TEST(NearestIndex, PointsAndQueriesThatAreNotFiniteAreNeverChosen) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Point3> p = {{nan, 0, 0}, {inf, 0, 0}, {3, 0, 0}, {1e300, 0, 0}};
  expect_same(p, {{0, 0, 0}, {nan, 0, 0}, {inf, 0, 0}, {1e300, 0, 0}, {-1e300, 0, 0}}, 1.0e25);
  expect_same(p, {{0, 0, 0}, {1e300, 0, 0}}, inf);
  EXPECT_EQ(NearestIndex(std::vector<Point3>{}).nearest({0, 0, 0}, 1.0e25).index, -1);
}

// Many points in one place (more than a leaf holds) and a spread of
// magnitudes, where rounding of the box bound matters.
TEST(NearestIndex, CoincidentPointsAndWideMagnitudes) {
  std::vector<Point3> p(50, Point3{1, 1, 1});
  p.push_back({1, 1, 1 + 1e-15});
  p.push_back({1e-170, 0, 0});
  p.push_back({0, 1e-170, 0});
  for (int k = 0; k < 30; ++k) p.push_back({std::ldexp(1.0, k - 15), 0.1 * k, 1e8});
  std::vector<Point3> q = {{1, 1, 1}, {1, 1, 1 + 2e-15}, {0, 0, 0}, {1e-171, 1e-171, 0}, {0.3, 0.2, 1e8}};
  expect_same(p, q, 1.0e25);
}

// The shell scan: every point whose distance passes the shell test, in
// order.
std::vector<std::int64_t> shell_scan(const std::vector<Point3>& p, const Point3& q, double radius, double tol) {
  std::vector<std::int64_t> hits;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (runtime::spatial::shell_hit(distance(p[i], q), radius, tol)) hits.push_back(static_cast<std::int64_t>(i));
  return hits;
}

void expect_same_shell(const std::vector<Point3>& p, const std::vector<Point3>& queries, double radius, double tol) {
  const NearestIndex index(p);
  for (const Point3& q : queries) {
    std::vector<std::int64_t> hits = {-7};  // appended to, not replaced
    index.within_shell(q, radius, tol, hits);
    std::vector<std::int64_t> want = shell_scan(p, q, radius, tol);
    want.insert(want.begin(), -7);
    ASSERT_EQ(hits, want) << q[0] << " " << q[1] << " " << q[2] << " radius " << radius << " of " << p.size();
  }
}

// Shells of the pairings: the coincident points (radius 0), a translated
// copy at its offset's length (one hit per point, or several on a
// lattice), shells just wider and narrower than a point's distance, and
// the points that are not finite.
TEST(NearestIndex, ShellSelectsWhatTheScanSelects) {
  std::mt19937_64 rng(21);
  for (int kind = 0; kind < 3; ++kind)
    for (int n = 0; n <= 60; n += (n < 20 ? 1 : 7)) {
      const auto point = [&] { return random_point(kind, rng); };
      std::vector<Point3> p(static_cast<std::size_t>(n));
      for (Point3& x : p) x = point();
      std::vector<Point3> q;
      for (const Point3& x : p) q.push_back({x[0] + 3.0, x[1], x[2]});
      for (Point3 x : p) q.push_back(x);
      for (int k = 0; k < 20; ++k) q.push_back(point());
      expect_same_shell(p, q, 0.0, 1e-7);
      expect_same_shell(p, q, 3.0, 1e-7);
      expect_same_shell(p, q, 0.5, 0.3);
      expect_same_shell(p, q, 1.0, 1e-6);
    }
  // A point exactly at the radius, and the shell's edges a rounding away.
  const std::vector<Point3> p = {{3, 0, 0}, {0, 4, 0}, {3, 4, 0}, {3, 4, 1e-8}};
  expect_same_shell(p, {{0, 0, 0}}, 5.0, 1e-7);
  expect_same_shell(p, {{0, 0, 0}}, 5.0 + 1e-7, 1e-7);
  expect_same_shell(p, {{0, 0, 0}}, 5.0 - 1e-7, 1e-7);
  expect_same_shell(p, {{0, 0, 0}}, 3.0, 0.0);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const std::vector<Point3> odd = {{nan, 0, 0}, {inf, 0, 0}, {1, 0, 0}, {1e300, 0, 0}};
  for (const double r : {0.0, 1.0, 1e300, inf, nan})
    expect_same_shell(odd, {{0, 0, 0}, {nan, 0, 0}, {inf, 0, 0}, {-1e300, 0, 0}}, r, 1e-7);
}

}  // namespace
