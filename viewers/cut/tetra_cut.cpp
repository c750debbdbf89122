/*
 * Cuts a tetrahedral mesh, given one value per node, into the triangles on which that value equals
 * a level. The level bucket is created from the node values and then filled with the elements;
 * after that, a cut reads one bucket cell and tests the elements listed there. Cutting appends
 * element ids, edges and ratios, which PrepareCutVertexAndNormal later turns into coordinates and
 * normals. Bucket and cut must be given the same node values, since the elements are filed by
 * them.
 */
#include "tetra_cut.hpp"

#include <cmath>

#include "viewers/base/mesh_geometry.hpp"

void CutTriangles_clear(CutTriangles* cut) { *cut = CutTriangles{}; }

void CutTriangles_add(CutTriangles* cut, std::int32_t elementId, std::int32_t elementEdgeId0,
                      double ratio0, std::int32_t elementEdgeId1, double ratio1,
                      std::int32_t elementEdgeId2, double ratio2) {
  cut->elementId.push_back(elementId);
  cut->elementEdgeIds.push_back({elementEdgeId0, elementEdgeId1, elementEdgeId2});
  cut->ratios.push_back({ratio0, ratio1, ratio2});
}

std::int32_t CutTriangles_count(const CutTriangles& cut) {
  return static_cast<std::int32_t>(cut.elementId.size());
}

namespace {

double ValueOf(const std::vector<double>& nodeValues, std::int32_t nodeId) {
  return nodeValues[static_cast<std::size_t>(nodeId)];
}

}  // namespace

std::int32_t IsosurfaceMask(const std::array<std::int32_t, 4>& nodeIds,
                            const std::vector<double>& nodeValues, double level) {
  std::int32_t mask = 0;
  for (int k = 0; k < 4; ++k)
    if (ValueOf(nodeValues, nodeIds[k]) > level) mask |= 1 << k;
  // Complementing makes the two sides of the level interchangeable: nodes 0 and 3 above give 9,
  // which becomes 6, the case of nodes 1 and 2 above. All four above give 15, which becomes 0, so
  // nothing is cut. The corner order therefore does not tell which side is higher.
  if (mask & 8) mask = ~mask & 15;
  return mask;
}

std::int32_t GetIsosurface(const std::array<std::int32_t, 4>& nodeIds,
                           const std::vector<double>& nodeValues, double level,
                           std::int32_t* nEdges_OUT, std::int32_t elementEdgeIds_OUT[4],
                           double ratios_OUT[4]) {
  const std::int32_t mask = IsosurfaceMask(nodeIds, nodeValues, level);
  *nEdges_OUT = NIsosurfaceEdges[mask];
  if (*nEdges_OUT == 0) return 0;
  // Slots from *nEdges_OUT on stay unwritten, so a caller may read the fourth only when the count
  // is 4.
  for (std::int32_t i = 0; i < *nEdges_OUT; ++i) {
    const std::int32_t edge = IsosurfaceEdgeIds[mask][i];
    const double sa = ValueOf(nodeValues, nodeIds[EdgeNodeMap[edge][0]]);
    const double sb = ValueOf(nodeValues, nodeIds[EdgeNodeMap[edge][1]]);
    elementEdgeIds_OUT[i] = edge;
    // With values 2 and 6 at the ends and level 3 the ratio is 0.25; a node exactly at the level
    // gives 0 or 1, a corner on the node itself.
    ratios_OUT[i] = (level - sa) / (sb - sa);  // the ends lie on both sides: sa != sb
  }
  return 1;
}

void CheckElementIsosurface(CutTriangles* cut, const TetrahedronTable& elements,
                            const std::vector<double>& nodeValues, std::int32_t elementId,
                            double level) {
  std::int32_t nEdges = 0, e[4];
  double r[4];
  if (!GetIsosurface(elements.Element_nodeIds[static_cast<std::size_t>(elementId)], nodeValues,
                     level, &nEdges, e, r))
    return;
  CutTriangles_add(cut, elementId, e[0], r[0], e[1], r[1], e[2], r[2]);
  // The quad is split along the diagonal from corner 0 to corner 2, and both halves run round it
  // the same way.
  if (nEdges == 4) CutTriangles_add(cut, elementId, e[2], r[2], e[3], r[3], e[0], r[0]);
}

void MakeIsosurface(CutTriangles* cut, const Tamrix_Bucket1D& bucket,
                    const TetrahedronTable& elements, const std::vector<double>& nodeValues,
                    double level) {
  if (bucket.xCells <= 0 || !std::isfinite(level)) return;
  std::int32_t cx = -1;
  Tamrix_Bucket1D_getIndexAt(&bucket, level, &cx);
  if (Tamrix_Bucket1D_isOutOfRange(&bucket, cx)) return;
  // The cell can also list elements whose interval misses the level; their mask is 0 and they add
  // nothing.
  for (std::int32_t link = Tamrix_Bucket1D_startLinkIndexIn(&bucket, cx); link != -1;
       link = Tamrix_Bucket1D_nextLinkIndex(&bucket, link))
    CheckElementIsosurface(cut, elements, nodeValues, Tamrix_Bucket1D_itemId(&bucket, link),
                           level);
}

void CreateLevelBucket(Tamrix_Bucket1D* bucket, const std::vector<double>& nodeValues,
                       std::int32_t NElements, std::int32_t cellsPerRoot) {
  double lo = nodeValues[0], hi = nodeValues[0];
  for (const double s : nodeValues) {
    if (s < lo) lo = s;
    if (s > hi) hi = s;
  }
  // 8000 nodes give 19.9999, truncated to 19; with cellsPerRoot 2 that makes 38 cells, and 40000
  // elements give 6315 entries per cell.
  auto n = static_cast<std::int32_t>(std::pow(static_cast<double>(nodeValues.size()), 0.333333));
  if (n <= 0) n = 1;
  const double margin = (hi - lo) / 23;
  Tamrix_Bucket1D_initialize(bucket, lo - margin, hi + margin, cellsPerRoot * n,
                             static_cast<std::int32_t>(NElements / static_cast<double>(n) * 3.0));
}

void AddElementsIntoLevelBucket(Tamrix_Bucket1D* bucket, const TetrahedronTable& elements,
                                const std::vector<double>& nodeValues) {
  for (std::int32_t elementId = 0; elementId < elements.NElements; ++elementId) {
    const auto& ids = elements.Element_nodeIds[static_cast<std::size_t>(elementId)];
    double lo = ValueOf(nodeValues, ids[0]), hi = lo;
    for (int k = 1; k < 4; ++k) {
      const double s = ValueOf(nodeValues, ids[k]);
      if (s < lo) lo = s;
      if (s > hi) hi = s;
    }
    Tamrix_Bucket1D_addItemWithin(bucket, lo, hi, elementId);
  }
}

void PrepareCutVertexAndNormal(CutTriangles* cut, const NodeTable& nodes,
                               const TetrahedronTable& elements) {
  const std::size_t n = cut->elementId.size();
  // Every triangle is recomputed, so this must run again after more are added; until then these
  // two tables are shorter than the others.
  cut->vertexs.resize(n);
  cut->normal.resize(n);
  for (std::size_t j = 0; j < n; ++j) {
    Coord3 p[3];
    for (int k = 0; k < 3; ++k) {
      Element_getEdgePoint(nodes, elements, cut->elementId[j], cut->elementEdgeIds[j][k],
                           cut->ratios[j][k], &p[k][0], &p[k][1], &p[k][2]);
      for (int c = 0; c < 3; ++c) cut->vertexs[j][k][c] = static_cast<float>(p[k][c]);
    }
    const Coord3 normal = TriangleNormal(p[0], p[1], p[2]);
    for (int c = 0; c < 3; ++c) cut->normal[j][c] = static_cast<float>(normal[c]);
  }
}
