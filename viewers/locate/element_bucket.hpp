// The element bucket: every tetrahedron filed under the cells of a 3-D
// bucket that its bounding box meets, so that the element holding a point
// is found among the few of the point's cell.
//
// Sizing: w = 0.7 x the mesh's mean edge length (the sum of every element's
// mean edge over NElements); cells per axis = the nodes' extent / w
// truncated, at least 1; where cells x 50 links would pass the 32-bit link
// range, w is widened until they fit. The box is the nodes' bounding box
// widened by 1/23 of its extent on both sides of each axis.
#pragma once

#include <array>
#include <cstdint>

#include "tamrixlib/lib/tamrix_bucket3d.hpp"
#include "tetra_location.hpp"

inline constexpr double ELEMENT_CELL_WIDTH_PER_EDGE = 0.7;
inline constexpr double ELEMENT_BUCKET_MARGIN_PARTS = 23.0;
inline constexpr std::int32_t ELEMENT_ITEMS_PER_CELL = 50;

// Cells per axis for the extents and the cell width, widened to fit.
std::array<std::int32_t, 3> ElementBucketCells(const std::array<double, 3>& extent, double width);

// "0 < NElements", "0 < meanEdgeLength"; then the bucket's own assertions
// (a mesh flat in one axis stops with "minRangeX + tolerance < maxRangeX").
void Mesh_createElementBucket(Tamrix_Bucket3D* ElementBucket, const NodeTable& nodes,
                              const TetrahedronTable& elements);
// Every element in index order under its bounding box.
void Mesh_addElementsIntoBucket(Tamrix_Bucket3D* ElementBucket, const NodeTable& nodes,
                                const TetrahedronTable& elements);
void Mesh_deleteElementBucket(Tamrix_Bucket3D* ElementBucket);

// The first element of the point's cell list that holds it (the one entered
// last among several), with its L's; -1 with L's of 0 when the cell lies
// outside the grid or none holds it. The out-of-range list is not searched.
std::int32_t Mesh_findElementAt(const Tamrix_Bucket3D& ElementBucket, const NodeTable& nodes,
                                const TetrahedronTable& elements, const Coord3& p,
                                Barycentric* L_OUT);
