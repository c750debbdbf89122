// The element that holds a point, searched from a known element through its
// neighbours: the element itself, its neighbours in file order, their
// neighbours, and theirs, three steps in all (at most 1 + 4 + 16 + 64
// tests); the first that holds the point wins. On each step the element the
// search came from and the start are skipped, and -1 entries; an element
// reached along several ways is tested each time.
#pragma once

#include <cstdint>

#include "tetra_location.hpp"
#include "viewers/base/neighbor_file.hpp"

// The element with its L's, or -1 with L's of 0.
std::int32_t Mesh_findElementNear(const NodeTable& nodes, const TetrahedronTable& elements,
                                  const ElementNeighborTable<4>& neighbors,
                                  std::int32_t startElementId, const Coord3& p, Barycentric* L_OUT);
