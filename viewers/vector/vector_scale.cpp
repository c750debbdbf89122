/*
 * Finds the longest node vector in one pass and derives the drawing factor from it and the box
 * size.
 */
#include "vector_scale.hpp"

#include <algorithm>
#include <cmath>

#include "viewers/base/mesh_geometry.hpp"

double SetVectorScale(const NodeTable& nodes, const std::vector<Coord3>& Node_vector) {
  const double R = BoxOf(nodes).R;
  double m = 0.0;
  for (const Coord3& v : Node_vector) m = std::max(m, Distance(0, 0, 0, v[0], v[1], v[2]));
  // Keeps the divisor below from being zero.
  if (m == 0.0) return 1.0;
  return R / m / 5.0;
}
