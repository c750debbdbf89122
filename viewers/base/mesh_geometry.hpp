// Small geometry of the viewers: distances and vector products, the
// bounding box of the nodes, and points and values along the six edges of a
// tetrahedron.
#pragma once

#include <cstdint>
#include <vector>

#include "mesh_files.hpp"

// Edge k of a tetrahedron runs from local node EdgeNodeMap[k][0] to
// EdgeNodeMap[k][1]; a point on it at ratio r is p_a + r (p_b - p_a).
inline constexpr std::int32_t EdgeNodeMap[6][2] = {{0, 1}, {0, 2}, {0, 3},
                                                   {1, 2}, {2, 3}, {3, 1}};

double Distance(double x0, double y0, double z0, double x1, double y1, double z1);
// The vector divided by its length; a vector of length 0 stays zero, so a
// triangle of no area gets a zero normal.
void GetNormalizedVector(double x, double y, double z, double* nx_OUT, double* ny_OUT,
                         double* nz_OUT);
// (x0, y0, z0) x (x1, y1, z1).
void GetVectorProduct(double x0, double y0, double z0, double x1, double y1, double z1,
                      double* x_OUT, double* y_OUT, double* z_OUT);
// Unit normal of the triangle: normalised (p0 - p1) x (p0 - p2), the
// direction of (p1 - p0) x (p2 - p0).
Coord3 TriangleNormal(const Coord3& p0, const Coord3& p1, const Coord3& p2);

// The bounding box of all nodes; "0 < NNodes".
void Mesh_getRange(const NodeTable& nodes, double* minRangeX_OUT, double* minRangeY_OUT,
                   double* minRangeZ_OUT, double* maxRangeX_OUT, double* maxRangeY_OUT,
                   double* maxRangeZ_OUT);

// The centre Q of the nodes' bounding box, ((x0 + x1) / 2, ...), and half
// its diagonal R; "0 < NNodes".
struct NodeBox {
  Coord3 Q;
  double R;
};
NodeBox BoxOf(const NodeTable& nodes);

void Element_getEdgePoint(const NodeTable& nodes, const TetrahedronTable& elements,
                          std::int32_t elementId, std::int32_t elementEdgeId, double ratio,
                          double* x_OUT, double* y_OUT, double* z_OUT);
// s_a + (s_b - s_a) ratio along the edge.
double Element_edgeScalar(const TetrahedronTable& elements, const std::vector<double>& Node_scalar,
                          std::int32_t elementId, std::int32_t elementEdgeId, double ratio);

// The centroid g of an element's corners p_k and its corners shrunk towards
// it, q_k = g + (p_k - g) ratio.
template <std::size_t NCorners>
void ShrinkCorners(const std::array<Coord3, NCorners>& p, double ratio, Coord3* g_OUT,
                   std::array<Coord3, NCorners>* q_OUT) {
  Coord3 g{};
  for (const Coord3& pk : p)
    for (int c = 0; c < 3; ++c) g[c] += pk[c];
  for (int c = 0; c < 3; ++c) g[c] /= static_cast<double>(NCorners);
  for (std::size_t k = 0; k < NCorners; ++k)
    for (int c = 0; c < 3; ++c) (*q_OUT)[k][c] = g[c] + (p[k][c] - g[c]) * ratio;
  *g_OUT = g;
}

// The coordinates of an element's corners.
template <std::size_t NCorners>
std::array<Coord3, NCorners> ElementCorners(const NodeTable& nodes,
                                            const ElementTable<NCorners>& elements,
                                            std::int32_t elementId) {
  std::array<Coord3, NCorners> p{};
  const auto& ids = elements.Element_nodeIds[static_cast<std::size_t>(elementId)];
  for (std::size_t k = 0; k < NCorners; ++k) p[k] = nodes.Node_coord[static_cast<std::size_t>(ids[k])];
  return p;
}
