/*
 * Provides the geometry of single tetrahedra that the searches and the particle tracing build on.
 * The box and mean edge length serve to size and fill the element bucket, while the containment
 * test yields the weights with which Element_getVector interpolates. Those weights belong to one
 * element and its node order, so they must be kept together with its id.
 */
#include "tetra_location.hpp"

#include <algorithm>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viewers/base/mesh_geometry.hpp"

// For the corners (0,0,0), (1,0,0), (0,1,0), (0,0,1) the cross product is (1,0,0) and the volume
// 1/6; swapping two corners flips the sign.
double SignedTetraVolume(const Coord3& p0, const Coord3& p1, const Coord3& p2, const Coord3& p3) {
  Coord3 n{};
  GetVectorProduct(p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2], p3[0] - p0[0], p3[1] - p0[1],
                   p3[2] - p0[2], &n[0], &n[1], &n[2]);
  return ((p1[0] - p0[0]) * n[0] + (p1[1] - p0[1]) * n[1] + (p1[2] - p0[2]) * n[2]) / 6.0;
}

void Element_getRange(const NodeTable& nodes, const TetrahedronTable& elements,
                      std::int32_t elementId, double* minRangeX_OUT, double* minRangeY_OUT,
                      double* minRangeZ_OUT, double* maxRangeX_OUT, double* maxRangeY_OUT,
                      double* maxRangeZ_OUT) {
  const std::array<Coord3, 4> p = ElementCorners(nodes, elements, elementId);
  Coord3 lo = p[0], hi = p[0];
  for (const Coord3& pk : p)
    for (int c = 0; c < 3; ++c) {
      lo[c] = std::min(lo[c], pk[c]);
      hi[c] = std::max(hi[c], pk[c]);
    }
  *minRangeX_OUT = lo[0];
  *minRangeY_OUT = lo[1];
  *minRangeZ_OUT = lo[2];
  *maxRangeX_OUT = hi[0];
  *maxRangeY_OUT = hi[1];
  *maxRangeZ_OUT = hi[2];
}

double Element_averageEdgeLength(const NodeTable& nodes, const TetrahedronTable& elements,
                                 std::int32_t elementId) {
  const std::array<Coord3, 4> p = ElementCorners(nodes, elements, elementId);
  double sum = 0.0;
  for (const auto& edge : EdgeNodeMap) {
    const Coord3& a = p[static_cast<std::size_t>(edge[0])];
    const Coord3& b = p[static_cast<std::size_t>(edge[1])];
    sum += Distance(a[0], a[1], a[2], b[0], b[1], b[2]);
  }
  // The fixed divisor relies on EdgeNodeMap listing the six edges of a tetrahedron.
  return sum / 6.0;
}

std::int32_t Element_containsPoint(const NodeTable& nodes, const TetrahedronTable& elements,
                                   std::int32_t elementId, const Coord3& p, Barycentric* L_OUT) {
  const std::array<Coord3, 4> q = ElementCorners(nodes, elements, elementId);
  const double V = SignedTetraVolume(q[0], q[1], q[2], q[3]);
  Barycentric& L = *L_OUT;
  if (V == 0.0) {
    L = {};
    return 0;
  }
  // In the unit corner tetrahedron the point (0.2, 0.3, 0.1) gets L = (0.4, 0.2, 0.3, 0.1), while
  // (1, 1, 0) gets L0 = -1 and is rejected below. Both volumes change sign with the node order, so
  // the quotient does not.
  L[0] = SignedTetraVolume(p, q[1], q[2], q[3]) / V;
  L[1] = SignedTetraVolume(q[0], p, q[2], q[3]) / V;
  L[2] = SignedTetraVolume(q[0], q[1], p, q[3]) / V;
  L[3] = SignedTetraVolume(q[0], q[1], q[2], p) / V;
  // Written as a negated range test so that a NaN fails it. The slack in the bounds lets a point
  // on a shared face belong to both elements, and then the order of the search decides.
  for (const double Lk : L)
    if (!(L_LOWER_BOUND < Lk && Lk < L_UPPER_BOUND)) return 0;
  return 1;
}

Coord3 Element_getVector(const TetrahedronTable& elements, const std::vector<Coord3>& Node_vector,
                         std::int32_t elementId, const Barycentric& L) {
  const std::int32_t NElements = elements.NElements;
  TAMRIX_ASSERT(0 <= elementId);
  TAMRIX_ASSERT(elementId < NElements);
  const auto& ids = elements.Element_nodeIds[static_cast<std::size_t>(elementId)];
  Coord3 v{};
  for (std::size_t k = 0; k < 4; ++k) {
    const Coord3& vk = Node_vector[static_cast<std::size_t>(ids[k])];
    // The weights sum to 1 up to rounding, so a field equal at all four nodes comes back
    // unchanged; at the centroid each weight is 0.25 and the result is the plain mean.
    for (int c = 0; c < 3; ++c) v[c] += L[k] * vk[c];
  }
  return v;
}
