// Periodic vertex pairing of the grid boundary check: for every vertex of
// one side, the first vertex of the other side that lies on it once the
// side is shifted by the domain's offsets, in the two coordinates across
// the periodic axis. A spatial index over the second side finds exactly
// the vertex that testing every pair in order would find, ties included.
#pragma once

#include <cstdint>
#include <vector>

namespace pre {

// The two cross coordinates of a vertex.
struct CrossPoint {
  double a = 0.0;
  double b = 0.0;
};

// Squared distance of the pairing test between p (first side) and q
// (second side) with the offsets: (qa - pa - offa)^2 + (qb - pb - offb)^2.
inline double periodic_dist2(const CrossPoint& p, const CrossPoint& q, double offa, double offb) {
  const double da = q.a - p.a - offa;
  const double db = q.b - p.b - offb;
  return da * da + db * db;
}

// For each point of side1, the position (from 0) in side2 of the first
// point whose periodic_dist2 is below tol, or -1 when there is none.
std::vector<std::int64_t> periodic_partners(const std::vector<CrossPoint>& side1,
                                            const std::vector<CrossPoint>& side2, double offa, double offb,
                                            double tol);

}  // namespace pre
