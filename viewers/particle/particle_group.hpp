// Particles traced through a steady node vector field: 27 start on a
// 3 x 3 x 3 grid of spacing Offset round the centre; each path point comes
// from the last by one explicit Euler step of DeltaT and is located through
// the neighbours of the last point's element first, then through the
// element bucket. A particle that leaves the mesh stays where it was stored
// outside, with element -1, for the rest of its path.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "tamrixlib/lib/tamrix_bucket3d.hpp"
#include "viewers/base/neighbor_file.hpp"
#include "viewers/locate/tetra_location.hpp"

inline constexpr std::int32_t MAX_PARTICLES = 100;
inline constexpr std::int32_t MAX_STEPS = 10'000;  // points per path

struct ParticleGroup {
  double CenterX = 0.0, CenterY = 0.0, CenterZ = 0.0;
  double Offset = 0.0;
  double DeltaT = 0.0;
  std::int32_t NSteps = 0;  // points per path, the start included
  std::int32_t NParticles = 0;
  std::array<Coord3, MAX_PARTICLES> Particle_startCoord{};
  // Point s of particle p's path at [p][s]. The paths grow to the steps
  // that a tracing stores and keep them; a step that no tracing has stored
  // holds element -1.
  std::array<std::vector<Coord3>, MAX_PARTICLES> Point_coord;
  std::array<std::vector<std::int32_t>, MAX_PARTICLES> Point_elementId;
  std::array<std::vector<Barycentric>, MAX_PARTICLES> Point_L;
};

// What a tracing reads.
struct ParticleMesh {
  const NodeTable& Nodes;
  const TetrahedronTable& Elements;
  const std::vector<Coord3>& Node_vector;
  const ElementNeighborTable<4>& Neighbors;
  const Tamrix_Bucket3D& ElementBucket;
};

// Centre = the centre of the nodes' bounding box; Offset = a twentieth of
// half its diagonal.
void ParticleGroup_fitToMesh(ParticleGroup* group, const NodeTable& nodes);
// NParticles = 27; particle 9 i + 3 j + k starts at the centre plus
// ((i - 1), (j - 1), (k - 1)) Offset.
void PutParticle(ParticleGroup* group);
void ParticleGroup_setParticlePoint(ParticleGroup* group, std::int32_t particleId,
                                    std::int32_t stepId, const Coord3& p, std::int32_t elementId,
                                    const Barycentric& L);
// Steps 0 .. NSteps - 1 of every particle (step 0 always), timed.
void TraceParticle(ParticleGroup* group, const ParticleMesh& mesh);

// The particles put and traced, unless NSteps passes MAX_STEPS: then a data
// error, nothing changes and the result is false.
bool SetParticle(ParticleGroup* group, const ParticleMesh& mesh);
// The centre moved by Offset along axis 0, 1 or 2 (sign +1 or -1), then as
// SetParticle; a refused NSteps leaves the centre where it was.
bool MoveParticles(ParticleGroup* group, int axis, double sign, const ParticleMesh& mesh);

// Particle p's colour by p mod 7: red, green, blue, yellow, cyan, magenta,
// white.
Coord3 ParticleColor(std::int32_t particleId);
// Calls drawPoint(p, point) for steps s = 0 .. NSteps - 1 (outer) of the
// first NParticles particles (inner), for every point that a tracing stored
// inside the mesh.
void ParticleGroup_forEachDrawnPoint(
    const ParticleGroup& group,
    const std::function<void(std::int32_t particleId, const Coord3& p)>& drawPoint);
