#include "vector_scale.hpp"

#include <algorithm>
#include <cmath>

#include "viewers/base/mesh_geometry.hpp"

double SetVectorScale(const NodeTable& nodes, const std::vector<Coord3>& Node_vector) {
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  Mesh_getRange(nodes, &x0, &y0, &z0, &x1, &y1, &z1);
  const double R = 0.5 * Distance(x0, y0, z0, x1, y1, z1);
  double m = 0.0;
  for (const Coord3& v : Node_vector) m = std::max(m, Distance(0, 0, 0, v[0], v[1], v[2]));
  if (m == 0.0) return 1.0;
  return R / m / 5.0;
}
