// The viewers' mesh tables and the readers of their text files. Every file
// begins with its count, and every record with its own 0-based index; the
// tables are 0-based and sized from the counts, up to the program's
// capacities.
//
// Every reader stops through an assertion that names the broken condition:
// the file opened ("fp != NULL"), the count within 0 and the capacity, every
// record present and complete at its position ("nodeId == iNode": a missing,
// cut-short or unreadable record fails it as well), node ids within the node
// table. A node scalar or node vector file is read for exactly NNodes
// records; its leading count is read and dropped, or must equal NNodes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

using Coord3 = std::array<double, 3>;

// A program's limits (MAX_NODES, MAX_ELEMENTS, MAX_WIREFRAMES).
struct MeshCapacity {
  std::int32_t MAX_NODES;
  std::int32_t MAX_ELEMENTS;
  std::int32_t MAX_WIREFRAMES;
};

struct NodeTable {
  std::int32_t NNodes = 0;
  std::vector<Coord3> Node_coord;  // x, y, z
};

// Tetrahedra (4 node ids) or triangles (3).
template <std::size_t NCorners>
struct ElementTable {
  std::int32_t NElements = 0;
  std::vector<std::array<std::int32_t, NCorners>> Element_nodeIds;
};
using TetrahedronTable = ElementTable<4>;
using TriangleTable = ElementTable<3>;

struct WireframeTable {
  std::int32_t NWireframes = 0;
  std::vector<Coord3> Wireframe_coord0, Wireframe_coord1;  // the two ends of each line
  std::vector<std::array<std::array<float, 3>, 2>> Wireframe_vertexs;  // the same, for drawing
};

// Whether a value file's leading count must equal NNodes.
enum class NodeCountRule { Dropped, MustMatch };

// "NNodes == 0", "fp != NULL", "0 < NNodes", "NNodes <= MAX_NODES",
// "nodeId == iNode"; records "%d %lf %lf %lf".
void ReadNodeFile(const char* fileName, const MeshCapacity& capacity, NodeTable* nodes);
// "0 < NNodes", "NElements == 0", "fp != NULL", "0 < NElements",
// "NElements <= MAX_ELEMENTS", "elementId == iElement", "0 <= nodeId",
// "nodeId < NNodes"; records of the index and NCorners node ids.
template <std::size_t NCorners>
void ReadElementFile(const char* fileName, const MeshCapacity& capacity, const NodeTable& nodes,
                     ElementTable<NCorners>* elements);
// "0 < NNodes", "fp != NULL", "nodeId == iNode"; records "%d %lf"; the count
// is dropped.
void ReadNodeScalarFile(const char* fileName, const NodeTable& nodes,
                        std::vector<double>* Node_scalar);
// As the scalar file, records "%d %lf %lf %lf"; "count == NNodes" under
// MustMatch.
void ReadNodeVectorFile(const char* fileName, const NodeTable& nodes, NodeCountRule rule,
                        std::vector<Coord3>* Node_vector);
// "NWireframes == 0", "fp != NULL", "0 <= NWireframes",
// "NWireframes <= MAX_WIREFRAMES", "wireframeId == iWireframe"; records of
// the index and the six coordinates. An empty wireframe file is allowed.
void ReadWireframeFile(const char* fileName, const MeshCapacity& capacity,
                       WireframeTable* wireframes);

// The tables of a tetrahedron viewer that shows node values with a
// wireframe.
struct ScalarMeshTables {
  NodeTable Nodes;
  TetrahedronTable Elements;
  std::vector<double> Node_scalar;
  WireframeTable Wireframes;
};

// The node, element, node scalar and wireframe files, in this order; with no
// node scalar file (null) every node value is 0.
void ReadScalarMeshFiles(const char* nodeFile, const char* elementFile, const char* scalarFile,
                         const char* wireframeFile, const MeshCapacity& capacity,
                         ScalarMeshTables* tables);
