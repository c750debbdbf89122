// The section vector viewer: a node vector field sampled on a square grid
// of points on the plane A x + B y + C z + D = 0, each sample drawn as a red
// cross with a yellow line along its vector, over the mesh's wireframe. The
// plane moves parallel to itself by Shift.
#include "viewers/base/mesh_files.hpp"
#include "viewers/base/time_measure.hpp"
#include "viewers/base/viewer_drawing.hpp"
#include "viewers/base/viewer_setup.hpp"
#include "viewers/vector/section_samples.hpp"
#include "viewers/vector/vector_scale.hpp"
#include "viskor/lib/viskor.hpp"

namespace {

constexpr MeshCapacity Capacity{2'500'000, 12'000'000, 500'000};

NodeTable Nodes;
TetrahedronTable Elements;
std::vector<Coord3> Node_vector;
WireframeTable Wireframes;
SectionVectorModel Model;

void MakeAt(double offset) {
  if (SectionVector_makeAt(&Model, offset, Nodes, Elements)) Viskor_DrawView();
}

void SetSectionPlane() { MakeAt(0.0); }
void Increment() { MakeAt(Model.Offset + Model.Shift); }
void Decrement() { MakeAt(Model.Offset - Model.Shift); }

void RedrawView() {
  DrawWireframeLines(Wireframes);
  DrawSampleVectors(Model.Samples, Elements, Node_vector, Model.Scale, {1, 0, 0});
}

}  // namespace

void Viskor_SetUp(int argc, char** argv) {
  CheckArgumentCount(argc, 4,
                     " Usage : \n trellan_tetra3d_section_vector_view  node_file  element_file \n"
                     "     node_vector_file  wireframe_file \n");
  ReadNodeFile(argv[1], Capacity, &Nodes);
  ReadElementFile(argv[2], Capacity, Nodes, &Elements);
  ReadNodeVectorFile(argv[3], Nodes, NodeCountRule::Dropped, &Node_vector);
  ReadWireframeFile(argv[4], Capacity, &Wireframes);
  SetView(Nodes);
  PrepareWireframe(&Wireframes);
  Model.Scale = SetVectorScale(Nodes, Node_vector);

  RegisterViewer(RedrawView, "Plane: Ax + By + Cz +D = 0");
  Viskor_AddReal(&Model.a, "A");
  Viskor_AddReal(&Model.b, "B");
  Viskor_AddReal(&Model.c, "C");
  Viskor_AddReal(&Model.d, "D");
  Viskor_AddReal(&Model.Interval, "Interval");
  Viskor_AddCallback(SetSectionPlane, "SetSectionPlane");
  Viskor_AddReal(&Model.Scale, "Scale");
  Viskor_AddReal(&Model.Shift, "Shift");
  Viskor_AddCallback(Increment, "Increment");
  Viskor_AddCallback(Decrement, "Decrement");
  Viskor_AddCallback(UpdateModel, "UpdateModel");
  Viskor_AddCallback(Exit, "Exit");
}
