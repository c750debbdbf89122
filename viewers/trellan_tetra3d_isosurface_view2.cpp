// The isosurface viewer: isosurfaces of a node value on a tetrahedral mesh,
// with the mesh's wireframe. The levels are set from the panel, shifted
// together by Increment and Decrement, and coloured by their values.
#include <GL/gl.h>

#include "viewers/base/mesh_files.hpp"
#include "viewers/base/time_measure.hpp"
#include "viewers/base/viewer_drawing.hpp"
#include "viewers/base/viewer_setup.hpp"
#include "viewers/cut/isosurface_group.hpp"
#include "viskor/lib/viskor.hpp"

using namespace time_measure;

namespace {

// The same limits go to every table ReadScalarMeshFiles loads in Viskor_SetUp.
constexpr MeshCapacity Capacity{2'500'000, 12'000'000, 1'000'000};

ScalarMeshTables Mesh;
const NodeTable& Nodes = Mesh.Nodes;
const TetrahedronTable& Elements = Mesh.Elements;
const std::vector<double>& Node_scalar = Mesh.Node_scalar;
// Maps a level's value to its colour: taken from the node values at start, then editable in the
// panel and read again at each redraw.
double MinRange = 0.0, MaxRange = 0.0;
IsosurfaceLevels Levels;
// Filled once by PrepareCommand and reused by each rebuild, since it is made from the mesh and
// node values and not from the levels.
Tamrix_Bucket1D IsosurfaceBucket;
IsosurfaceGroup Group;

void PrepareCommand() {
  StartMeasureTime();
  CreateLevelBucket(&IsosurfaceBucket, Node_scalar, Elements.NElements,
                    ISOSURFACE_CELLS_PER_ROOT);
  AddElementsIntoLevelBucket(&IsosurfaceBucket, Elements, Node_scalar);
  PrepareWireframe(&Mesh.Wireframes);
  EndMeasureTime();
}

// The group rebuilt at a new offset (timed), then drawn.
void RebuildAt(double offset) {
  StartMeasureTime();
  // The offset is stored before the group is made because MakeIsosurfaceGroup gets it through
  // Levels. Increment and Decrement read it back, so steps add up: from 0 with Shift 0.5, two
  // Increments give 1.0.
  Levels.Offset = offset;
  MakeIsosurfaceGroup(&Group, Levels, IsosurfaceBucket, Nodes, Elements, Node_scalar);
  EndMeasureTime();
  Viskor_DrawView();
}

// Starts again from offset 0, dropping earlier shifts.
void SetLevel() { RebuildAt(0.0); }
void Increment() { RebuildAt(Levels.Offset + Levels.Shift); }
void Decrement() { RebuildAt(Levels.Offset - Levels.Shift); }

// The wireframe, then every level lit in the colour of its value as the
// panel gives it now.
void RedrawView() {
  StartMeasureTime();
  DrawWireframe(Mesh.Wireframes);
  viskor_graphics_opengl::TurnOnLighting();
  glBegin(GL_TRIANGLES);
  const CutTriangles& iso = Group.Isosurface;
  // Group.NLevels belongs to the group as built; NDivisions may have been edited in the panel
  // since, so it must not bound this loop.
  for (std::int64_t i = 0; i < Group.NLevels; ++i) {
    const auto level = static_cast<std::size_t>(i);
    if (Group.Level_nIsosurfaces[level] == 0) continue;
    double r = 0, g = 0, b = 0;
    Viskor_GetContourColor(
        &r, &g, &b, ContourGrade(IsosurfaceLevels_value(Levels, i), MinRange, MaxRange));
    // Set once per level, as OpenGL keeps the current colour until it is changed.
    glColor4d(r, g, b, 1.0);
    // The triangles of all levels share one array and each level owns a run of it: start 10 with
    // count 4 draws 10 to 13.
    const auto start = static_cast<std::size_t>(Group.Level_startIsosurfaceId[level]);
    const auto end = start + static_cast<std::size_t>(Group.Level_nIsosurfaces[level]);
    for (std::size_t j = start; j < end; ++j) {
      const float* corners[3] = {iso.vertexs[j][0].data(), iso.vertexs[j][1].data(),
                                 iso.vertexs[j][2].data()};
      EmitTwoSidedTriangle(iso.normal[j].data(), corners, nullptr);
    }
  }
  glEnd();
  EndMeasureTime();
}

}  // namespace

void Viskor_SetUp(int argc, char** argv) {
  CheckArgumentCount(argc, 4,
                     " Usage : \n trellan_tetra3d_isosurface_view2  node_file  element_file \n"
                     "     node_scalar_file  wireframe_file \n");
  ReadScalarMeshFiles(argv[1], argv[2], argv[3], argv[4], Capacity, &Mesh);
  // The view, the colour range and the bucket are made from the tables just read, so the reading
  // has to come first.
  SetView(Nodes);
  SetScalarRange(Node_scalar, &MinRange, &MaxRange);
  PrepareCommand();

  RegisterViewer(RedrawView, "Model Parameters");
  Viskor_AddReal(&MinRange, "MinRange");
  Viskor_AddReal(&MaxRange, "MaxRange");
  Viskor_AddReal(&Levels.MinLevel, "MinLevel");
  Viskor_AddReal(&Levels.MaxLevel, "MaxLevel");
  Viskor_AddInteger(&Levels.NDivisions, "NDivisions");
  Viskor_AddCallback(SetLevel, "SetLevel");
  Viskor_AddReal(&Levels.Shift, "Shift");
  Viskor_AddCallback(Increment, "Increment");
  Viskor_AddCallback(Decrement, "Decrement");
  Viskor_AddCallback(UpdateModel, "UpdateModel");
  Viskor_AddCallback(Exit, "Exit");
}
