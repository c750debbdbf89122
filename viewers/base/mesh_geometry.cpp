/*
 * Works out the plain geometry that the viewers need from node and element tables. No state is
 * kept between calls. TriangleNormal passes the cross product of two sides on to
 * GetNormalizedVector, and BoxOf turns the two corners found by Mesh_getRange into a centre and a
 * half diagonal. The two edge functions look up an element's end nodes through EdgeNodeMap, so a
 * ratio means the same place for a position as for a value.
 */
#include "mesh_geometry.hpp"

#include <cmath>

#include "tamrixlib/lib/tamrix_assert.hpp"

double Distance(double x0, double y0, double z0, double x1, double y1, double z1) {
  const double dx = x1 - x0, dy = y1 - y0, dz = z1 - z0;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void GetNormalizedVector(double x, double y, double z, double* nx_OUT, double* ny_OUT,
                         double* nz_OUT) {
  const double length = std::sqrt(x * x + y * y + z * z);
  // Dividing by a zero length would give NaN in all three components.
  if (length == 0.0) {
    *nx_OUT = *ny_OUT = *nz_OUT = 0.0;
    return;
  }
  *nx_OUT = x / length;
  *ny_OUT = y / length;
  *nz_OUT = z / length;
}

void GetVectorProduct(double x0, double y0, double z0, double x1, double y1, double z1,
                      double* x_OUT, double* y_OUT, double* z_OUT) {
  *x_OUT = y0 * z1 - z0 * y1;
  *y_OUT = z0 * x1 - x0 * z1;
  *z_OUT = x0 * y1 - y0 * x1;
}

Coord3 TriangleNormal(const Coord3& p0, const Coord3& p1, const Coord3& p2) {
  Coord3 v{}, n{};
  // The order of the corners fixes the side: (0,0,0), (1,0,0), (0,1,0) gives (-1,0,0) x (0,-1,0) =
  // (0,0,1), and swapping p1 and p2 gives (0,0,-1).
  GetVectorProduct(p0[0] - p1[0], p0[1] - p1[1], p0[2] - p1[2], p0[0] - p2[0], p0[1] - p2[1],
                   p0[2] - p2[2], &v[0], &v[1], &v[2]);
  GetNormalizedVector(v[0], v[1], v[2], &n[0], &n[1], &n[2]);
  return n;
}

void Mesh_getRange(const NodeTable& nodes, double* minRangeX_OUT, double* minRangeY_OUT,
                   double* minRangeZ_OUT, double* maxRangeX_OUT, double* maxRangeY_OUT,
                   double* maxRangeZ_OUT) {
  const std::int32_t NNodes = nodes.NNodes;
  TAMRIX_ASSERT(0 < NNodes);
  // Starting from node 0 instead of zeros keeps the origin out of the box when no node lies there;
  // it also needs the node count checked first.
  Coord3 lo = nodes.Node_coord[0], hi = nodes.Node_coord[0];
  for (const Coord3& p : nodes.Node_coord)
    for (int k = 0; k < 3; ++k) {
      if (p[k] < lo[k]) lo[k] = p[k];
      if (p[k] > hi[k]) hi[k] = p[k];
    }
  *minRangeX_OUT = lo[0];
  *minRangeY_OUT = lo[1];
  *minRangeZ_OUT = lo[2];
  *maxRangeX_OUT = hi[0];
  *maxRangeY_OUT = hi[1];
  *maxRangeZ_OUT = hi[2];
}

NodeBox BoxOf(const NodeTable& nodes) {
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  Mesh_getRange(nodes, &x0, &y0, &z0, &x1, &y1, &z1);
  // Corners (0,0,0) and (2,4,4) give centre (1,2,2) and diagonal 6, so R is 3.
  return {{0.5 * (x0 + x1), 0.5 * (y0 + y1), 0.5 * (z0 + z1)},
          0.5 * Distance(x0, y0, z0, x1, y1, z1)};
}

void Element_getEdgePoint(const NodeTable& nodes, const TetrahedronTable& elements,
                          std::int32_t elementId, std::int32_t elementEdgeId, double ratio,
                          double* x_OUT, double* y_OUT, double* z_OUT) {
  // Both indexes are used directly: elementId must be in the table and elementEdgeId in 0 to 5.
  const auto& ids = elements.Element_nodeIds[static_cast<std::size_t>(elementId)];
  const Coord3& a = nodes.Node_coord[static_cast<std::size_t>(ids[EdgeNodeMap[elementEdgeId][0]])];
  const Coord3& b = nodes.Node_coord[static_cast<std::size_t>(ids[EdgeNodeMap[elementEdgeId][1]])];
  *x_OUT = a[0] + ratio * (b[0] - a[0]);
  *y_OUT = a[1] + ratio * (b[1] - a[1]);
  *z_OUT = a[2] + ratio * (b[2] - a[2]);
}

double Element_edgeScalar(const TetrahedronTable& elements, const std::vector<double>& Node_scalar,
                          std::int32_t elementId, std::int32_t elementEdgeId, double ratio) {
  const auto& ids = elements.Element_nodeIds[static_cast<std::size_t>(elementId)];
  const double sa = Node_scalar[static_cast<std::size_t>(ids[EdgeNodeMap[elementEdgeId][0]])];
  const double sb = Node_scalar[static_cast<std::size_t>(ids[EdgeNodeMap[elementEdgeId][1]])];
  // With sa = 2, sb = 6 and ratio 0.25 the value is 3.
  return sa + (sb - sa) * ratio;
}
