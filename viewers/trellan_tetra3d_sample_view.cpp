// The sample viewer: a node vector field at given sample points, each with
// the element that holds it and its barycentric coordinates there, drawn as
// a blue cross with a yellow line along its vector over the mesh's
// wireframe.
#include "viewers/base/mesh_files.hpp"
#include "viewers/base/viewer_drawing.hpp"
#include "viewers/base/viewer_setup.hpp"
#include "viewers/vector/sample_file.hpp"
#include "viewers/vector/vector_scale.hpp"
#include "viskor/lib/viskor.hpp"

namespace {

constexpr MeshCapacity Capacity{2'500'000, 12'000'000, 1'000'000};

NodeTable Nodes;
TetrahedronTable Elements;
std::vector<Coord3> Node_vector;
SampleGroup Samples;
WireframeTable Wireframes;
double Scale = 1.0;

void RedrawView() {
  DrawWireframeLines(Wireframes);
  DrawSampleVectors(Samples, Elements, Node_vector, Scale, {0, 0, 1});
}

}  // namespace

void Viskor_SetUp(int argc, char** argv) {
  CheckArgumentCount(argc, 5,
                     " Usage : \n trellan_tetra3d_sample_view  node_file  element_file \n"
                     "     node_vector_file  sample_file  wireframe_file \n");
  ReadNodeFile(argv[1], Capacity, &Nodes);
  ReadElementFile(argv[2], Capacity, Nodes, &Elements);
  ReadNodeVectorFile(argv[3], Nodes, NodeCountRule::MustMatch, &Node_vector);
  ReadSampleFile(argv[4], Elements, &Samples);
  ReadWireframeFile(argv[5], Capacity, &Wireframes);
  SetView(Nodes);
  Scale = SetVectorScale(Nodes, Node_vector);

  RegisterViewer(RedrawView, "Model Parameters");
  Viskor_AddReal(&Scale, "Scale");
  Viskor_AddCallback(UpdateModel, "UpdateModel");
  Viskor_AddCallback(Exit, "Exit");
}
