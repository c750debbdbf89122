// Nearest-point search over a fixed set of points in three dimensions: a
// k-d tree that selects exactly what the exhaustive scan
//
//     best = bound; for i in 0..n-1: d = distance(p[i], q); if d < best: take i
//
// selects, ties included: among the points whose distance is below the
// bound, the one with the smallest distance, and of equally near points the
// first in the given order. Distances are computed by distance() below, in
// the same operations as the scan, so the chosen distance is the scan's to
// the last bit. Points and queries that are not finite are never chosen and
// find nothing (the scan's comparisons with them fail).
//
// The shell search selects what the exhaustive scan
//
//     for i in 0..n-1: if shell_hit(distance(p[i], q), radius, tol): take i
//
// selects, all of them in the given order.
//
// Build cost O(n log n), a nearest-point query about O(log n) for points
// spread over surfaces or volumes; a shell query visits the nodes whose
// boxes the shell meets (a radius of 0 finds the coincident points).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace runtime::spatial {

using Point3 = std::array<double, 3>;

// Euclidean distance, sqrt(dx*dx + dy*dy + dz*dz) with d = a - b, summed in
// the order x, y, z. The scan and the tree both use it.
double distance(const Point3& a, const Point3& b);

// The chosen point: its position in the given order (-1 when none), and its
// distance (the bound when none).
struct Nearest {
  std::int64_t index = -1;
  double distance = 0.0;
};

// |d - radius| < tol: the test of the shell search, in the scan's operations.
inline bool shell_hit(double d, double radius, double tol) { return std::abs(d - radius) < tol; }

class NearestIndex {
 public:
  // Keeps no reference to `points`: the coordinates are copied.
  explicit NearestIndex(std::span<const Point3> points);

  // The first of the nearest points to q whose distance is below `bound`.
  Nearest nearest(const Point3& q, double bound) const;

  // Appends to `hits`, in ascending position, every point p whose distance
  // d from q passes shell_hit(d, radius, tol).
  void within_shell(const Point3& q, double radius, double tol, std::vector<std::int64_t>& hits) const;

  std::int64_t size() const { return static_cast<std::int64_t>(points_.size()); }

 private:
  struct Node {
    Point3 lo, hi;             // bounding box of the node's points
    std::int64_t begin, end;   // its points: order_[begin..end)
    std::int64_t left, right;  // child nodes, -1 for a leaf
  };
  std::int64_t build(std::int64_t begin, std::int64_t end);
  void search(std::int64_t node, const Point3& q, Nearest& best) const;
  void shell(std::int64_t node, const Point3& q, double radius, double tol, std::vector<std::int64_t>& hits) const;

  std::vector<Point3> points_;
  std::vector<std::int64_t> order_;  // positions of the finite points, grouped by node
  std::vector<Node> nodes_;
};

}  // namespace runtime::spatial
