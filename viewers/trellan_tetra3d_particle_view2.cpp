// The particle viewer: 27 particles traced through a steady node vector
// field on a tetrahedral mesh, their path points drawn as crosses coloured
// by particle, with the mesh's wireframe. The start grid's centre moves with
// the panel's buttons.
#include "viewers/base/mesh_files.hpp"
#include "viewers/base/neighbor_file.hpp"
#include "viewers/base/time_measure.hpp"
#include "viewers/base/viewer_drawing.hpp"
#include "viewers/base/viewer_setup.hpp"
#include "viewers/locate/element_bucket.hpp"
#include "viewers/particle/particle_group.hpp"
#include "viskor/lib/viskor.hpp"

using namespace time_measure;

namespace {

constexpr MeshCapacity Capacity{2'500'000, 12'000'000, 1'000'000};

NodeTable Nodes;
TetrahedronTable Elements;
ElementNeighborTable<4> Neighbors;
std::vector<Coord3> Node_vector;
WireframeTable Wireframes;
// Made once from nodes and elements by PrepareCommand; moving the particles or editing the panel
// does not rebuild it.
Tamrix_Bucket3D ElementBucket;
ParticleGroup Particles;
// Gathers what a trace needs into one argument. It stays declared below the tables it is made
// from, because objects at namespace scope in one file are initialised in order of declaration.
const ParticleMesh Mesh{Nodes, Elements, Node_vector, Neighbors, ElementBucket};

// Needs the nodes already read, as both the view and the particle group are fitted to them.
void SetParticleView() {
  SetView(Nodes);
  ParticleGroup_fitToMesh(&Particles, Nodes);
}

void PrepareCommand() {
  StartMeasureTime();
  // Creating the bucket has to come before adding the elements to it.
  Mesh_createElementBucket(&ElementBucket, Nodes, Elements);
  Mesh_addElementsIntoBucket(&ElementBucket, Nodes, Elements);
  EndMeasureTime();
}

void Redraw(bool traced) {
  // Without a successful trace no redraw is asked for here, so the last picture stays on the
  // screen.
  if (traced) Viskor_DrawView();
}

void SetParticleCallback() { Redraw(SetParticle(&Particles, Mesh)); }
// The six moves differ only in axis (0, 1, 2 for x, y, z) and sign; MoveParticles gets the
// direction and its result decides the redraw.
void IncX() { Redraw(MoveParticles(&Particles, 0, +1.0, Mesh)); }
void DecX() { Redraw(MoveParticles(&Particles, 0, -1.0, Mesh)); }
void IncY() { Redraw(MoveParticles(&Particles, 1, +1.0, Mesh)); }
void DecY() { Redraw(MoveParticles(&Particles, 1, -1.0, Mesh)); }
void IncZ() { Redraw(MoveParticles(&Particles, 2, +1.0, Mesh)); }
void DecZ() { Redraw(MoveParticles(&Particles, 2, -1.0, Mesh)); }

void RedrawView() {
  DrawWireframeLines(Wireframes);
  // The lambda gets the particle's index with each point, and the colour depends on that index
  // alone, so all points of one path share a colour.
  ParticleGroup_forEachDrawnPoint(Particles, [](std::int32_t p, const Coord3& point) {
    const Coord3 color = ParticleColor(p);
    Viskor_SetColor(color[0], color[1], color[2]);
    Viskor_DrawCrossMark3D(point[0], point[1], point[2], 3);
  });
}

}  // namespace

void Viskor_SetUp(int argc, char** argv) {
  CheckArgumentCount(argc, 5,
                     " Usage : \n trellan_tetra3d_particle_view2  node_file  element_file \n"
                     "     element_neighbor_file  node_vector_file  wireframe_file \n");
  ReadNodeFile(argv[1], Capacity, &Nodes);
  ReadElementFile(argv[2], Capacity, Nodes, &Elements);
  // Takes the element table, so it must follow ReadElementFile.
  ReadElementNeighborFile(argv[3], Elements, &Neighbors);
  ReadNodeVectorFile(argv[4], Nodes, NodeCountRule::Dropped, &Node_vector);
  ReadWireframeFile(argv[5], Capacity, &Wireframes);
  // Runs before the panel is registered, so the fields below already hold the fitted values when
  // they are added.
  SetParticleView();
  PrepareCommand();

  RegisterViewer(RedrawView, "Model Parameters");
  // The panel gets addresses inside Particles, the same object the callbacks pass to the tracing
  // calls.
  Viskor_AddReal(&Particles.CenterX, "CenterX");
  Viskor_AddReal(&Particles.CenterY, "CenterY");
  Viskor_AddReal(&Particles.CenterZ, "CenterZ");
  Viskor_AddReal(&Particles.Offset, "Offset");
  Viskor_AddReal(&Particles.DeltaT, "DeltaT");
  Viskor_AddInteger(&Particles.NSteps, "NSteps");
  Viskor_AddCallback(SetParticleCallback, "SetParticle");
  Viskor_AddCallback(IncX, "IncX");
  Viskor_AddCallback(DecX, "DecX");
  Viskor_AddCallback(IncY, "IncY");
  Viskor_AddCallback(DecY, "DecY");
  Viskor_AddCallback(IncZ, "IncZ");
  Viskor_AddCallback(DecZ, "DecZ");
  Viskor_AddCallback(UpdateModel, "UpdateModel");
  Viskor_AddCallback(Exit, "Exit");
}
