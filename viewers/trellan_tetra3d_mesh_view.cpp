// The mesh viewer: every tetrahedron's edges shrunk towards its centroid, so
// that neighbouring elements stand apart, with node and element numbers on
// request.
#include <cstdint>

#include "viewers/base/mesh_files.hpp"
#include "viewers/base/mesh_geometry.hpp"
#include "viewers/base/viewer_drawing.hpp"
#include "viewers/base/viewer_setup.hpp"
#include "viskor/lib/viskor.hpp"

namespace {

constexpr MeshCapacity Capacity{5'000'000, 5'000'000, 0};

NodeTable Nodes;
TetrahedronTable Elements;
std::int32_t NodeId = 0;
std::int32_t ElementId = 0;
double Ratio = 0.9;

void RedrawView() {
  if (NodeId) DrawNodeIds(Nodes);
  for (std::int32_t elementId = 0; elementId < Elements.NElements; ++elementId) {
    Coord3 g{};
    std::array<Coord3, 4> q{};
    // Works on copies of the corners, so the node table keeps its true coordinates. The centroid g
    // is kept for placing the element number.
    ShrinkCorners(ElementCorners(Nodes, Elements, elementId), Ratio, &g, &q);
    // Set again for each element, because drawing the previous element's number leaves the colour
    // blue.
    Viskor_SetColor(1, 1, 1);
    // Each entry is a pair of corner numbers within one tetrahedron. An edge shared by several
    // elements is drawn once for each of them.
    for (const auto& edge : EdgeNodeMap) {
      const Coord3& a = q[static_cast<std::size_t>(edge[0])];
      const Coord3& b = q[static_cast<std::size_t>(edge[1])];
      Viskor_DrawLine(a[0], a[1], a[2], b[0], b[1], b[2]);
    }
    if (ElementId) {
      Viskor_SetColor(0, 0, 1);
      // The number shown is the 0-based position in the element table.
      DrawIndex(g, elementId);
    }
  }
}

}  // namespace

void Viskor_SetUp(int argc, char** argv) {
  CheckArgumentCount(argc, 2, " Usage : \n trellan_tetra3d_mesh_view  node_file  element_file \n");
  ReadNodeFile(argv[1], Capacity, &Nodes);
  // Takes Nodes, so the node file has to be read first.
  ReadElementFile(argv[2], Capacity, Nodes, &Elements);
  SetView(Nodes);

  RegisterViewer(RedrawView, "Model Parameters");
  Viskor_AddBoolean(&NodeId, "NodeId");
  Viskor_AddBoolean(&ElementId, "ElementId");
  Viskor_AddReal(&Ratio, "Ratio");
  Viskor_AddCallback(UpdateModel, "UpdateModel");
  Viskor_AddCallback(Exit, "Exit");
}
