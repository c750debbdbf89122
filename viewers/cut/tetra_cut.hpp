// Cutting a tetrahedral mesh where a node value field crosses a level: the
// isosurfaces of a node value and the plane sections (the level of the plane
// value A x + B y + C z + D) share it.
//
// Case of an element at level L: bit k set when the value of local node k is
// strictly above L (a value equal to L counts as below); when bit 3 is set
// the case is the complement ~case & 15, so it is 0..7. A case cuts
// NIsosurfaceEdges[case] edges (EdgeNodeMap numbering), listed round the cut
// polygon in IsosurfaceEdgeIds[case]; a corner on edge (a, b) lies at
// ratio (L - s_a) / (s_b - s_a). Three edges give the triangle (e0, e1, e2),
// four the triangles (e0, e1, e2) and (e2, e3, e0).
//
// A 1-D bucket over the elements' value intervals finds the elements a level
// can cut: range [min - m, max + m] with m = (max - min) / 23, cellsPerRoot x n
// cells for n = NNodes^0.333333 truncated (at least 1), and NElements / n x 3
// entries per cell on average.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tamrixlib/lib/tamrix_bucket1d.hpp"
#include "viewers/base/mesh_files.hpp"

inline constexpr std::int32_t NIsosurfaceEdges[8] = {0, 3, 3, 4, 3, 4, 4, 3};
inline constexpr std::int32_t IsosurfaceEdgeIds[8][4] = {
    {-1, -1, -1, -1}, {0, 1, 2, -1}, {0, 3, 5, -1}, {3, 1, 2, 5},
    {3, 1, 4, -1},    {0, 3, 4, 2},  {0, 5, 4, 1},  {2, 5, 4, -1}};

// The triangles of a cut; entry j of every table belongs to triangle j.
struct CutTriangles {
  std::vector<std::int32_t> elementId;                   // element that holds it
  std::vector<std::array<std::int32_t, 3>> elementEdgeIds;  // edge of each corner
  std::vector<std::array<double, 3>> ratios;                // ratio of each corner on its edge
  std::vector<std::array<std::array<float, 3>, 3>> vertexs; // corner coordinates
  std::vector<std::array<float, 3>> normal;                 // unit normal
};

void CutTriangles_clear(CutTriangles* cut);
void CutTriangles_add(CutTriangles* cut, std::int32_t elementId, std::int32_t elementEdgeId0,
                      double ratio0, std::int32_t elementEdgeId1, double ratio1,
                      std::int32_t elementEdgeId2, double ratio2);
std::int32_t CutTriangles_count(const CutTriangles& cut);

std::int32_t IsosurfaceMask(const std::array<std::int32_t, 4>& nodeIds,
                            const std::vector<double>& nodeValues, double level);
// 1 with the 3 or 4 cut edges and their ratios, 0 when the level misses.
std::int32_t GetIsosurface(const std::array<std::int32_t, 4>& nodeIds,
                           const std::vector<double>& nodeValues, double level,
                           std::int32_t* nEdges_OUT, std::int32_t elementEdgeIds_OUT[4],
                           double ratios_OUT[4]);
// Appends the element's one or two triangles at the level.
void CheckElementIsosurface(CutTriangles* cut, const TetrahedronTable& elements,
                            const std::vector<double>& nodeValues, std::int32_t elementId,
                            double level);
// Every element in the level's bucket cell, in list order. A level that is
// not finite, outside the bucket's cells or searched in a bucket that was
// never built (no cells) finds nothing.
void MakeIsosurface(CutTriangles* cut, const Tamrix_Bucket1D& bucket,
                    const TetrahedronTable& elements, const std::vector<double>& nodeValues,
                    double level);

void CreateLevelBucket(Tamrix_Bucket1D* bucket, const std::vector<double>& nodeValues,
                       std::int32_t NElements, std::int32_t cellsPerRoot);
// Every element, in index order, under the interval of its four values.
void AddElementsIntoLevelBucket(Tamrix_Bucket1D* bucket, const TetrahedronTable& elements,
                                const std::vector<double>& nodeValues);

// Corner k of triangle j: the edge point of edge k at ratio k, as float32;
// the normal from the unrounded corners (zero for a triangle of no area).
void PrepareCutVertexAndNormal(CutTriangles* cut, const NodeTable& nodes,
                               const TetrahedronTable& elements);
