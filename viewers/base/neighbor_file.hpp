// The element neighbour file: its count, then per element its index and the
// NCorners elements across its sides (for a tetrahedron the four that share
// a face), 0-based into the element file, -1 where there is none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mesh_files.hpp"

template <std::size_t NCorners>
struct ElementNeighborTable {
  std::vector<std::array<std::int32_t, NCorners>> Element_neighborIds;
};

// "0 < NElements" (the element file is read first), "fp != NULL",
// "count == NElements", per record "elementId == iElement", and per
// neighbour "0 <= neighborId || neighborId == -1" and
// "neighborId < NElements".
template <std::size_t NCorners>
void ReadElementNeighborFile(const char* fileName, const ElementTable<NCorners>& elements,
                             ElementNeighborTable<NCorners>* neighbors);
