// trellan_tri3d_wireframe: the feature lines of a triangle surface. With
// threshold t = cos(angle in radians) and n the unit normal of a triangle,
// normalised (p1 - p0) x (p2 - p0), local edge k of a triangle (corners
// EdgeNodeMap[k]) becomes a line when it has no neighbour or when
// n . n_neighbour is not above t: border edges once, bends of the angle or
// sharper once from each side. A triangle of no area has a normal that is
// not a number, so every edge next to it becomes a line.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "tools/files/tool_checks.hpp"
#include "tools/sides/side_kinds.hpp"
#include "viewers/base/mesh_file_writers.hpp"
#include "viewers/base/mesh_files.hpp"

namespace {

using namespace mesh_tools;

constexpr const char* Usage =
    " Usage : \n trellan_tri3d_wireframe  node_file  element_file \n"
    "        element_neighbor_file  angle \n        wireframe_file_OUT \n";
constexpr MeshCapacity Capacity{1000000, 2000000, 1000000};

NodeTable Nodes;
TriangleTable Elements;
std::vector<std::array<std::int32_t, 3>> Element_neighborIds;
WireframeTable Wireframes;

void ReadElementNeighborFile(const char* fileName) {
  const std::int32_t NElements = Elements.NElements;
  TAMRIX_ASSERT(0 < NElements);
  ReadElementRecordFile(
      fileName, NElements,
      [NElements](std::int32_t neighborId) {
        TAMRIX_ASSERT((0 <= neighborId && neighborId < NElements) || neighborId == -1);
      },
      &Element_neighborIds);
}

// The vector divided by its length, with no guard against length 0.
Coord3 GetNormalizedVector(const Coord3& v) {
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  return {v[0] / length, v[1] / length, v[2] / length};
}

Coord3 GetVectorProduct(const Coord3& a, const Coord3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Coord3 Element_getNormal(std::int32_t elementId) {
  const auto& ids = Elements.Element_nodeIds[static_cast<std::size_t>(elementId)];
  const Coord3& p0 = Nodes.Node_coord[static_cast<std::size_t>(ids[0])];
  const Coord3& p1 = Nodes.Node_coord[static_cast<std::size_t>(ids[1])];
  const Coord3& p2 = Nodes.Node_coord[static_cast<std::size_t>(ids[2])];
  const Coord3 a{p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
  const Coord3 b{p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
  return GetNormalizedVector(GetVectorProduct(a, b));
}

void Wireframe_addWireframe(const Coord3& a, const Coord3& b) {
  const std::int32_t NWireframes = Wireframes.NWireframes;
  const std::int32_t MAX_WIREFRAMES = Capacity.MAX_WIREFRAMES;
  TAMRIX_ASSERT(NWireframes < MAX_WIREFRAMES);
  Wireframes.Wireframe_coord0.push_back(a);
  Wireframes.Wireframe_coord1.push_back(b);
  ++Wireframes.NWireframes;
}

void PerformCommand(double angle) {
  const double threshold = std::cos(angle * 0.017453292519943295);
  std::vector<Coord3> normals;
  for (std::int32_t i = 0; i < Elements.NElements; ++i) normals.push_back(Element_getNormal(i));
  for (std::size_t i = 0; i < normals.size(); ++i) {
    const auto& ids = Elements.Element_nodeIds[i];
    for (std::size_t k = 0; k < 3; ++k) {
      const std::int32_t neighborId = Element_neighborIds[i][k];
      if (neighborId != -1) {
        const Coord3& n = normals[i];
        const Coord3& m = normals[static_cast<std::size_t>(neighborId)];
        if (n[0] * m[0] + n[1] * m[1] + n[2] * m[2] > threshold) continue;
      }
      Wireframe_addWireframe(Nodes.Node_coord[static_cast<std::size_t>(ids[EdgeNodeMap[k][0]])],
                             Nodes.Node_coord[static_cast<std::size_t>(ids[EdgeNodeMap[k][1]])]);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  CheckUsage(argc, 5, Usage);
  ReadNodeFile(argv[1], Capacity, &Nodes);
  std::printf("NNodes=%d\n", Nodes.NNodes);
  ReadElementFile(argv[2], Capacity, Nodes, &Elements);
  ReadElementNeighborFile(argv[3]);
  PerformCommand(std::atof(argv[4]));
  const std::int32_t NWireframes = Wireframes.NWireframes;
  TAMRIX_ASSERT(0 < NWireframes);
  WriteWireframeFile(argv[5], Wireframes);
  return 0;
}
