// The FieldView unstructured text grid as the Gridgen mesh generator writes
// it, read for its nodes and elements: a header (read and dropped item by
// item), the node count and one line of x y z per node, a boundary face
// section (skipped), and the element section up to a line whose first word
// begins "Variables". Elements are of kind 1 (tetrahedron, 4 node ids) or 2
// (hexahedron, 8), each record its kind, a number that is skipped and the
// node ids counted from 1.
//
// Progress, and warnings where a section word does not match, go to
// standard output. A file that cannot be opened, that ends early or holds
// something else where a number belongs, a node id outside 1 to the node
// count, or an element of another kind ends the program with status 1
// after a line that says so.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "viewers/base/mesh_files.hpp"

namespace mesh_tools {

struct GridgenElement {
  std::int32_t nNodes;                  // 4 or 8
  std::array<std::int32_t, 8> nodeIds;  // from 1, the first nNodes used
};

struct GridgenGrid {
  NodeTable Nodes;
  std::vector<GridgenElement> Elements;
};

void ReadGridgenFile(const std::string& fileName, GridgenGrid* grid);

// "%d \n" with the element count, then per element its index and its node
// ids from 0: a tetrahedron (a, b, c, d) as a, d, c, b (the orientation
// turned round), a hexahedron (a ... h) as a, b, d, c, e, f, h, g; every
// record ends in a blank.
void WriteGridgenElementFile(const std::string& fileName, const GridgenGrid& grid);

}  // namespace mesh_tools
