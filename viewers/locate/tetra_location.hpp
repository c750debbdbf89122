// A point in one tetrahedron: signed volumes, the element's box and mean
// edge, its barycentric coordinates L0..L3 (the weights of its local nodes
// 0..3) and the node vectors interpolated with them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "viewers/base/mesh_files.hpp"

using Barycentric = std::array<double, 4>;  // L0, L1, L2, L3

// A point is inside when every Li lies strictly between these.
inline constexpr double L_LOWER_BOUND = -1e-05;
inline constexpr double L_UPPER_BOUND = 1.00001;

// ((p1 - p0) . ((p2 - p0) x (p3 - p0))) / 6.
double SignedTetraVolume(const Coord3& p0, const Coord3& p1, const Coord3& p2, const Coord3& p3);

void Element_getRange(const NodeTable& nodes, const TetrahedronTable& elements,
                      std::int32_t elementId, double* minRangeX_OUT, double* minRangeY_OUT,
                      double* minRangeZ_OUT, double* maxRangeX_OUT, double* maxRangeY_OUT,
                      double* maxRangeZ_OUT);
// The mean of its six edge lengths.
double Element_averageEdgeLength(const NodeTable& nodes, const TetrahedronTable& elements,
                                 std::int32_t elementId);
// With V the element's signed volume, Lk = V with node k replaced by the
// point, divided by V; 1 when every Lk is inside its bounds, whatever the
// orientation of the node order. An element of no volume holds no point and
// gives L's of 0. The L's are written in every case.
std::int32_t Element_containsPoint(const NodeTable& nodes, const TetrahedronTable& elements,
                                   std::int32_t elementId, const Coord3& p, Barycentric* L_OUT);
// The sum over k of Lk times the node vector of local node k;
// "0 <= elementId", "elementId < NElements".
Coord3 Element_getVector(const TetrahedronTable& elements, const std::vector<Coord3>& Node_vector,
                         std::int32_t elementId, const Barycentric& L);
