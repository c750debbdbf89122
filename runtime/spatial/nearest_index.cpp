#include "runtime/spatial/nearest_index.hpp"

#include <algorithm>
#include <cmath>

namespace runtime::spatial {
namespace {

constexpr std::int64_t leaf_size = 8;

bool finite(const Point3& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// Distance from q to the box [lo, hi]. For every point p of the box it is
// not above distance(p, q) as computed: each gap is a rounded difference
// with the same q and a box face at least as close as p, rounding is
// monotone, and the squares, the sum (same order) and the root keep the
// order. A box is passed over only when this bound exceeds the best
// distance, so no point at or below it is ever missed.
double box_distance(const Point3& lo, const Point3& hi, const Point3& q) {
  double g[3];
  for (int k = 0; k < 3; ++k) g[k] = q[k] < lo[k] ? lo[k] - q[k] : (q[k] > hi[k] ? q[k] - hi[k] : 0.0);
  return std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
}

// Distance from q to the farthest point of the box [lo, hi]: for every
// point p of the box it is not below distance(p, q) as computed, since each
// rounded gap |p - q| is at most the rounded gap to the farther face.
double box_far_distance(const Point3& lo, const Point3& hi, const Point3& q) {
  double g[3];
  for (int k = 0; k < 3; ++k) g[k] = std::max(std::abs(q[k] - lo[k]), std::abs(hi[k] - q[k]));
  return std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
}

// No point of a box whose distances from q lie in [near, far] passes the
// shell test: every distance d of it gives d - radius at least
// near - radius, or radius - d at least radius - far (rounding is
// monotone), and either is at least tol.
bool shell_misses(double near, double far, double radius, double tol) {
  return near - radius >= tol || radius - far >= tol;
}

}  // namespace

double distance(const Point3& a, const Point3& b) {
  const double dx = a[0] - b[0];
  const double dy = a[1] - b[1];
  const double dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

NearestIndex::NearestIndex(std::span<const Point3> points) : points_(points.begin(), points.end()) {
  for (std::int64_t i = 0; i < size(); ++i)
    if (finite(points_[static_cast<std::size_t>(i)])) order_.push_back(i);
  if (!order_.empty()) build(0, static_cast<std::int64_t>(order_.size()));
}

// Reads: order_[begin..end). Writes: the node of those points and its
// subtree (split at the median of the box's widest extent); returns its number.
std::int64_t NearestIndex::build(std::int64_t begin, std::int64_t end) {
  const auto at = [&](std::int64_t k) -> const Point3& {
    return points_[static_cast<std::size_t>(order_[static_cast<std::size_t>(k)])];
  };
  Node n{at(begin), at(begin), begin, end, -1, -1};
  for (std::int64_t k = begin + 1; k < end; ++k)
    for (int d = 0; d < 3; ++d) {
      n.lo[d] = std::min(n.lo[d], at(k)[d]);
      n.hi[d] = std::max(n.hi[d], at(k)[d]);
    }
  const auto self = static_cast<std::int64_t>(nodes_.size());
  nodes_.push_back(n);
  int dim = 0;
  for (int d = 1; d < 3; ++d)
    if (n.hi[d] - n.lo[d] > n.hi[dim] - n.lo[dim]) dim = d;
  // Few points, or all at one place: a leaf.
  if (end - begin <= leaf_size || n.hi[dim] == n.lo[dim]) return self;
  const std::int64_t mid = begin + (end - begin) / 2;
  std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                   [&](std::int64_t a, std::int64_t b) {
                     return points_[static_cast<std::size_t>(a)][dim] < points_[static_cast<std::size_t>(b)][dim];
                   });
  const std::int64_t left = build(begin, mid);
  const std::int64_t right = build(mid, end);
  nodes_[static_cast<std::size_t>(self)].left = left;
  nodes_[static_cast<std::size_t>(self)].right = right;
  return self;
}

// Reads: the subtree of `node`. Writes: best, when the subtree holds a
// point nearer than it, or as near and earlier in the order.
void NearestIndex::search(std::int64_t node, const Point3& q, Nearest& best) const {
  const Node& n = nodes_[static_cast<std::size_t>(node)];
  if (n.left < 0) {
    for (std::int64_t k = n.begin; k < n.end; ++k) {
      const std::int64_t i = order_[static_cast<std::size_t>(k)];
      const double d = distance(points_[static_cast<std::size_t>(i)], q);
      if (d < best.distance || (d == best.distance && best.index >= 0 && i < best.index)) best = {i, d};
    }
    return;
  }
  const Node& l = nodes_[static_cast<std::size_t>(n.left)];
  const Node& r = nodes_[static_cast<std::size_t>(n.right)];
  const double dl = box_distance(l.lo, l.hi, q);
  const double dr = box_distance(r.lo, r.hi, q);
  const bool left_first = dl <= dr;
  const std::int64_t first = left_first ? n.left : n.right;
  const std::int64_t second = left_first ? n.right : n.left;
  if ((left_first ? dl : dr) <= best.distance) search(first, q, best);
  if ((left_first ? dr : dl) <= best.distance) search(second, q, best);
}

// Reads: the subtree of `node`. Writes: hits, the points of the subtree in
// the shell, in tree order.
void NearestIndex::shell(std::int64_t node, const Point3& q, double radius, double tol,
                         std::vector<std::int64_t>& hits) const {
  const Node& n = nodes_[static_cast<std::size_t>(node)];
  if (shell_misses(box_distance(n.lo, n.hi, q), box_far_distance(n.lo, n.hi, q), radius, tol)) return;
  if (n.left >= 0) {
    shell(n.left, q, radius, tol, hits);
    shell(n.right, q, radius, tol, hits);
    return;
  }
  for (std::int64_t k = n.begin; k < n.end; ++k) {
    const std::int64_t i = order_[static_cast<std::size_t>(k)];
    if (shell_hit(distance(points_[static_cast<std::size_t>(i)], q), radius, tol)) hits.push_back(i);
  }
}

void NearestIndex::within_shell(const Point3& q, double radius, double tol, std::vector<std::int64_t>& hits) const {
  if (nodes_.empty() || !finite(q)) return;
  const auto from = static_cast<std::ptrdiff_t>(hits.size());
  shell(0, q, radius, tol, hits);
  std::sort(hits.begin() + from, hits.end());
}

Nearest NearestIndex::nearest(const Point3& q, double bound) const {
  Nearest best{-1, bound};
  if (nodes_.empty() || !finite(q)) return best;
  if (box_distance(nodes_[0].lo, nodes_[0].hi, q) <= bound) search(0, q, best);
  return best;
}

}  // namespace runtime::spatial
