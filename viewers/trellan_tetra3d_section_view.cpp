// The section viewers: a tetrahedral mesh cut by the plane
// A x + B y + C z + D = 0, drawn as triangles with the mesh's wireframe.
// Built twice: with SECTION_CONTOUR_VIEW 1 the section contour viewer, which
// colours the cut by a node value; with 0 the section mesh viewer, whose
// values are all 0 in the range 0 to 1, so its cut is pure blue.
#include <GL/gl.h>

#include "viewers/base/mesh_files.hpp"
#include "viewers/base/time_measure.hpp"
#include "viewers/base/viewer_drawing.hpp"
#include "viewers/base/viewer_setup.hpp"
#include "viewers/cut/section_group.hpp"
#include "viskor/lib/viskor.hpp"

using namespace time_measure;

namespace {

constexpr MeshCapacity Capacity{2'500'000, 12'000'000, 1'000'000};

#if SECTION_CONTOUR_VIEW
constexpr int NFiles = 4;
constexpr const char* Usage =
    " Usage : \n trellan_tetra3d_section_contour_view3  node_file  element_file \n"
    "     node_scalar_file  wireframe_file \n";
#else
constexpr int NFiles = 3;
constexpr const char* Usage =
    " Usage : \n trellan_tetra3d_section_mesh_view  node_file  element_file \n"
    "     wireframe_file \n";
#endif

ScalarMeshTables Mesh;
const NodeTable& Nodes = Mesh.Nodes;
const TetrahedronTable& Elements = Mesh.Elements;
const std::vector<double>& Node_scalar = Mesh.Node_scalar;
double MinRange = 0.0, MaxRange = 1.0;
SectionPlane Plane;
double Shift = 1.0;
double Offset = 0.0;
std::int32_t Edge = 0;
SectionGroup Group;

void MakeSection() {
  MakeSectionGroup(&Group, Offset, Nodes, Elements, Node_scalar, MinRange, MaxRange);
}

// The plane coefficients take effect here only.
void SetSectionPlane() {
  StartMeasureTime();
  SectionGroup_setPlane(&Group, Plane, Nodes, Elements);
  Offset = 0.0;
  MakeSection();
  EndMeasureTime();
  Viskor_DrawView();
}

// The plane moved by a step, with the bucket of the last plane set.
void MoveBy(double step) {
  StartMeasureTime();
  Offset += step;
  MakeSection();
  EndMeasureTime();
  Viskor_DrawView();
}

void Increment() { MoveBy(Shift); }
void Decrement() { MoveBy(-Shift); }

void UpdateSectionModel() {
  PrepareSectionColor(&Group, Elements, Node_scalar, MinRange, MaxRange);
  Viskor_DrawView();
}

// The wireframe, the lit section in its corner colours, and with Edge the
// outline of every section triangle.
void RedrawView() {
  StartMeasureTime();
  DrawWireframe(Mesh.Wireframes);
  const CutTriangles& section = Group.Section;
  const std::size_t n = section.elementId.size();
  viskor_graphics_opengl::TurnOnLighting();
  glBegin(GL_TRIANGLES);
  for (std::size_t j = 0; j < n; ++j) {
    const float* corners[3] = {section.vertexs[j][0].data(), section.vertexs[j][1].data(),
                               section.vertexs[j][2].data()};
    const float* colors[3] = {Group.Section_colors[j][0].data(), Group.Section_colors[j][1].data(),
                              Group.Section_colors[j][2].data()};
    EmitTwoSidedTriangle(section.normal[j].data(), corners, colors);
  }
  glEnd();
  if (Edge) {
    const LinesOverSurfaces over;
    viskor_graphics_opengl::TurnOffLighting();
    glColor4d(1, 1, 1, 1);
    glBegin(GL_LINES);
    for (std::size_t j = 0; j < n; ++j)
      for (int k = 0; k < 3; ++k) {
        glVertex3fv(section.vertexs[j][k].data());
        glVertex3fv(section.vertexs[j][(k + 1) % 3].data());
      }
    glEnd();
  }
  EndMeasureTime();
}

}  // namespace

void Viskor_SetUp(int argc, char** argv) {
  CheckArgumentCount(argc, NFiles, Usage);
  ReadScalarMeshFiles(argv[1], argv[2], SECTION_CONTOUR_VIEW ? argv[3] : nullptr, argv[NFiles],
                      Capacity, &Mesh);
  SetView(Nodes);
  if (SECTION_CONTOUR_VIEW) SetScalarRange(Node_scalar, &MinRange, &MaxRange);
  PrepareWireframe(&Mesh.Wireframes);

  RegisterViewer(RedrawView, "PLANE: Ax + By + Cz +D = 0");
  Viskor_AddReal(&Plane.PlaneA, "A");
  Viskor_AddReal(&Plane.PlaneB, "B");
  Viskor_AddReal(&Plane.PlaneC, "C");
  Viskor_AddReal(&Plane.PlaneD, "D");
  Viskor_AddCallback(SetSectionPlane, "SetSectionPlane");
  Viskor_AddReal(&Shift, "Shift");
  Viskor_AddCallback(Increment, "Increment");
  Viskor_AddCallback(Decrement, "Decrement");
#if SECTION_CONTOUR_VIEW
  Viskor_AddReal(&MinRange, "MinRange");
  Viskor_AddReal(&MaxRange, "MaxRange");
#endif
  Viskor_AddBoolean(&Edge, "Edge");
  Viskor_AddCallback(UpdateSectionModel, "UpdateModel");
  Viskor_AddCallback(Exit, "Exit");
}
