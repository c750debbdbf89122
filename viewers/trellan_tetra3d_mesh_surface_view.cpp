// The mesh surface viewer: a triangle surface (a mesh boundary as the
// boundary tool writes it), shaded, with the outline of every triangle
// shrunk towards its centroid and node and triangle numbers on request. The
// surface's normals and colours are made by UpdateModel; until then they are
// zero and the surface is drawn black.
#include <GL/gl.h>

#include <cstdint>

#include "viewers/base/mesh_files.hpp"
#include "viewers/base/mesh_geometry.hpp"
#include "viewers/base/viewer_drawing.hpp"
#include "viewers/base/viewer_setup.hpp"
#include "viskor/lib/viskor.hpp"

namespace {

constexpr MeshCapacity Capacity{5'000'000, 5'000'000, 0};

NodeTable Nodes;
TriangleTable Elements;
std::vector<Coord3> Element_normal;
std::vector<std::array<Coord3, 3>> Element_colors;  // RGB of each corner
const double MinRange = 0.0, MaxRange = 1.0;
std::int32_t NodeId = 0;
std::int32_t ElementId = 0;
double Ratio = 1.0;
std::int32_t Edge = 0;
std::int32_t Surface = 1;

void PrepareVertexAndNormal() {
  for (std::int32_t i = 0; i < Elements.NElements; ++i) {
    const auto p = ElementCorners(Nodes, Elements, i);
    Element_normal[static_cast<std::size_t>(i)] = TriangleNormal(p[0], p[1], p[2]);
  }
}

// The surface carries no values: every corner gets the colour of grade 0.
void PrepareColor() {
  Coord3 rgb{};
  Viskor_GetContourColor(&rgb[0], &rgb[1], &rgb[2], ContourGrade(0.0, MinRange, MaxRange));
  for (auto& corners : Element_colors) corners = {rgb, rgb, rgb};
}

void MakeFaceGroup() {
  PrepareVertexAndNormal();
  PrepareColor();
}

void UpdateSurfaceModel() {
  MakeFaceGroup();
  Viskor_DrawView();
}

void RedrawView() {
  if (NodeId) DrawNodeIds(Nodes);
  if (Surface) {
    viskor_graphics_opengl::TurnOnLighting();
    glBegin(GL_TRIANGLES);
    for (std::int32_t i = 0; i < Elements.NElements; ++i) {
      const auto e = static_cast<std::size_t>(i);
      const auto& ids = Elements.Element_nodeIds[e];
      const double* corners[3];
      const double* colors[3];
      for (int k = 0; k < 3; ++k) {
        corners[k] = Nodes.Node_coord[static_cast<std::size_t>(ids[k])].data();
        colors[k] = Element_colors[e][k].data();
      }
      EmitTwoSidedTriangle(Element_normal[e].data(), corners, colors);
    }
    glEnd();
  }
  if (Edge) {
    const LinesOverSurfaces over;
    for (std::int32_t i = 0; i < Elements.NElements; ++i) {
      Coord3 g{};
      std::array<Coord3, 3> q{};
      ShrinkCorners(ElementCorners(Nodes, Elements, i), Ratio, &g, &q);
      Viskor_SetColor(1, 1, 1);
      Viskor_DrawLine(q[0][0], q[0][1], q[0][2], q[1][0], q[1][1], q[1][2]);
      Viskor_DrawLine(q[0][0], q[0][1], q[0][2], q[2][0], q[2][1], q[2][2]);
      Viskor_DrawLine(q[1][0], q[1][1], q[1][2], q[2][0], q[2][1], q[2][2]);
      if (ElementId) {
        Viskor_SetColor(0, 0, 1);
        DrawIndex(g, i);
      }
    }
  }
}

}  // namespace

void Viskor_SetUp(int argc, char** argv) {
  CheckArgumentCount(
      argc, 2,
      " Usage : \n trellan_tetra3d_mesh_surface_view  surface_node_file  surface_patch_file \n");
  ReadNodeFile(argv[1], Capacity, &Nodes);
  ReadElementFile(argv[2], Capacity, Nodes, &Elements);
  Element_normal.assign(static_cast<std::size_t>(Elements.NElements), Coord3{});
  Element_colors.assign(static_cast<std::size_t>(Elements.NElements), {});
  SetView(Nodes);

  RegisterViewer(RedrawView, "Model Parameters");
  Viskor_AddBoolean(&NodeId, "NodeId");
  Viskor_AddBoolean(&ElementId, "ElementId");
  Viskor_AddReal(&Ratio, "Ratio");
  Viskor_AddBoolean(&Edge, "Edge");
  Viskor_AddBoolean(&Surface, "Surface");
  Viskor_AddCallback(UpdateSurfaceModel, "UpdateModel");
  Viskor_AddCallback(Exit, "Exit");
}
