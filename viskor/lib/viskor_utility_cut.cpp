// Isolines of triangles, isosurfaces and plane sections of tetrahedra.
#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viskor_graphics_opengl.hpp"
#include "viskor_utility.hpp"

using namespace viskor_utility;

// k = (s0 > L) + 2 (s1 > L) + 4 (s2 > L); the case is k below 4, else 7 - k;
// ratio (L - s_i) / (s_j - s_i) along each cut edge (i, j).
std::int32_t Viskor_GetIsoline(std::int32_t vertexIds0_OUT[2], std::int32_t vertexIds1_OUT[2],
                               double ratios_OUT[2], double levelValue,
                               const double triValues[3]) {
  // Swapping above and below cuts the same edges, so k and 7 - k share a case. Values {1, 3, 5} at
  // level 2 give k = 2 + 4 = 6, hence case 1, where vertex 0 stands alone. The comparison is
  // strict: a value equal to the level counts as below, and a triangle lying wholly on the level
  // yields no line.
  std::int32_t k = 0;
  for (std::int32_t i = 0; i < 3; ++i)
    if (triValues[i] > levelValue) k += 1 << i;
  const TriangleEdgeCase& edgeCase = TriangleEdgeCases[k < 4 ? k : 7 - k];
  const std::int32_t nEdges = edgeCase.nEdges;
  // The output arrays are left unwritten here, so callers must test the result before reading
  // them.
  if (nEdges == 0) return 0;
  TAMRIX_ASSERT(nEdges == 2);
  for (std::int32_t e = 0; e < 2; ++e) {
    const std::int32_t i = TriangleEdgeVertexMap[edgeCase.edges[e]][0];
    const std::int32_t j = TriangleEdgeVertexMap[edgeCase.edges[e]][1];
    vertexIds0_OUT[e] = i;
    vertexIds1_OUT[e] = j;
    // One end of a cut edge is above the level and the other is not, so the divisor is not zero
    // and the ratio lies between 0 and 1. Values 1 and 3 at level 2 give 0.5.
    ratios_OUT[e] = (levelValue - triValues[i]) / (triValues[j] - triValues[i]);
  }
  return 1;
}

namespace {

// p(id0) + ratio (p(id1) - p(id0)) for each of n cut edges.
void CutPoints(double (*points_OUT)[3], const double (*corners)[3], std::int32_t n,
               const std::int32_t* vertexIds0, const std::int32_t* vertexIds1,
               const double* ratios) {
  for (std::int32_t e = 0; e < n; ++e)
    for (std::int32_t c = 0; c < 3; ++c) {
      // The ratio counts from id0, so the two id arrays cannot be swapped without replacing it by
      // 1 - ratio. Coordinates 2 and 6 with ratio 0.25 give 3.
      const double p0 = corners[vertexIds0[e]][c], p1 = corners[vertexIds1[e]][c];
      points_OUT[e][c] = p0 + ratios[e] * (p1 - p0);
    }
}

}  // namespace

// Takes the ids and ratios exactly as Viskor_GetIsoline filled them, which it does only when it
// returns 1.
void Viskor_GetIsolineVertex(double points_OUT[2][3], const double triPoints[3][3],
                             const std::int32_t vertexIds0[2], const std::int32_t vertexIds1[2],
                             const double ratios[2]) {
  CutPoints(points_OUT, triPoints, 2, vertexIds0, vertexIds1, ratios);
}

void Viskor_DrawTriangleIsoline(double levelValue, const double triPoints[3][3],
                                const double triValues[3]) {
  std::int32_t ids0[2], ids1[2];
  double ratios[2], q[2][3];
  if (!Viskor_GetIsoline(ids0, ids1, ratios, levelValue, triValues)) return;
  Viskor_GetIsolineVertex(q, triPoints, ids0, ids1, ratios);
  Viskor_DrawLine(q[0][0], q[0][1], q[0][2], q[1][0], q[1][1], q[1][2]);
}

// k = sum of 2^i (s_i > L); the case is k below 8, else 15 - k.
std::int32_t Viskor_GetIsosurface(std::int32_t* nVertexs_OUT, std::int32_t vertexIds0_OUT[4],
                                  std::int32_t vertexIds1_OUT[4], double ratios_OUT[4],
                                  double levelValue, const double tetraValues[4]) {
  // One corner apart from the other three gives a triangle, two against two a quadrilateral.
  // Values {5, 1, 1, 1} at level 2 give k = 1, and {5, 5, 1, 1} give k = 3. The opposite pattern
  // {1, 5, 5, 5} gives 14, which folds back to 1.
  std::int32_t k = 0;
  for (std::int32_t i = 0; i < 4; ++i)
    if (tetraValues[i] > levelValue) k += 1 << i;
  const TetrahedronEdgeCase& edgeCase = TetrahedronEdgeCases[k < 8 ? k : 15 - k];
  const std::int32_t nEdges = edgeCase.nEdges;
  // With every corner on one side there is nothing to cut, and no output is written, nVertexs_OUT
  // included.
  if (nEdges < 3) return 0;
  TAMRIX_ASSERT(nEdges == 3 || nEdges == 4);
  for (std::int32_t e = 0; e < nEdges; ++e) {
    const std::int32_t i = TetrahedronEdgeVertexMap[edgeCase.edges[e]][0];
    const std::int32_t j = TetrahedronEdgeVertexMap[edgeCase.edges[e]][1];
    vertexIds0_OUT[e] = i;
    vertexIds1_OUT[e] = j;
    ratios_OUT[e] = (levelValue - tetraValues[i]) / (tetraValues[j] - tetraValues[i]);
  }
  *nVertexs_OUT = nEdges;
  return 1;
}

void Viskor_GetIsosurfaceVertex(double points_OUT[4][3], const double tetraPoints[4][3],
                                std::int32_t nVertexs, const std::int32_t vertexIds0[4],
                                const std::int32_t vertexIds1[4], const double ratios[4]) {
  // The count bounds the loop over arrays of four, so it must come from a successful
  // Viskor_GetIsosurface.
  TAMRIX_ASSERT(nVertexs == 3 || nVertexs == 4);
  CutPoints(points_OUT, tetraPoints, nVertexs, vertexIds0, vertexIds1, ratios);
}

void Viskor_DrawTetrahedronIsosurface(double levelValue, const double tetraPoints[4][3],
                                      const double tetraValues[4]) {
  std::int32_t n = 0, ids0[4], ids1[4];
  double ratios[4], q[4][3];
  if (!Viskor_GetIsosurface(&n, ids0, ids1, ratios, levelValue, tetraValues)) return;
  Viskor_GetIsosurfaceVertex(q, tetraPoints, n, ids0, ids1, ratios);
  Viskor_DrawTriangle(q[0][0], q[0][1], q[0][2], q[1][0], q[1][1], q[1][2], q[2][0], q[2][1],
                      q[2][2]);
  // The quadrilateral is split along the diagonal from point 0 to point 2. This relies on the edge
  // table listing the four cut edges in order around the section; in another order the halves
  // would overlap.
  if (n == 4)
    Viskor_DrawTriangle(q[2][0], q[2][1], q[2][2], q[3][0], q[3][1], q[3][2], q[0][0], q[0][1],
                        q[0][2]);
}

// The plane's values at the corners cut at level 0; each cut point's grade
// interpolated along its edge with the same ratio.
void Viskor_DrawTetrahedronSectionContour(double a, double b, double c, double d,
                                          const double tetraPoints[4][3],
                                          const double tetraGrades[4]) {
  double values[4];
  // The normal (a, b, c) need not have unit length, because a positive factor on the whole plane
  // changes neither the signs nor the ratios.
  for (std::int32_t i = 0; i < 4; ++i)
    values[i] = a * tetraPoints[i][0] + b * tetraPoints[i][1] + c * tetraPoints[i][2] + d;
  std::int32_t nVertexs = 0, ids0[4], ids1[4];
  double ratios[4], q[4][3], g[4];
  // A face lying in the plane is drawn from one side only: values {0, 0, 0, 1} cut three edges at
  // the zero corners, while {0, 0, 0, -1} cut none. Two tetrahedra sharing that face therefore do
  // not draw it twice.
  if (!Viskor_GetIsosurface(&nVertexs, ids0, ids1, ratios, 0.0, values)) return;
  TAMRIX_ASSERT(nVertexs == 3 || nVertexs == 4);
  Viskor_GetIsosurfaceVertex(q, tetraPoints, nVertexs, ids0, ids1, ratios);
  // For the plane x = 1, corners at x = 0 and x = 4 have values -1 and 3, so the ratio is 0.25;
  // grades 0.2 and 0.6 then give 0.3.
  for (std::int32_t e = 0; e < nVertexs; ++e)
    g[e] = tetraGrades[ids0[e]] + ratios[e] * (tetraGrades[ids1[e]] - tetraGrades[ids0[e]]);
  Viskor_DrawContourTriangle(q[0][0], q[0][1], q[0][2], g[0], q[1][0], q[1][1], q[1][2], g[1],
                             q[2][0], q[2][1], q[2][2], g[2]);
  if (nVertexs == 4)
    Viskor_DrawContourTriangle(q[2][0], q[2][1], q[2][2], g[2], q[3][0], q[3][1], q[3][2], g[3],
                               q[0][0], q[0][1], q[0][2], g[0]);
}
