/*
 * Places a small grid of particles, traces each through the node vector field and hands the stored
 * points to a drawing callback. SetParticle and MoveParticles check the step count, place the
 * starts and trace; tracing writes position, element id and weights for each step, and the next
 * step reads all three back. The element bucket in the mesh must be filled before any tracing.
 */
#include "particle_group.hpp"

#include <algorithm>
#include <string>

#include "viewers/base/data_error.hpp"
#include "viewers/base/mesh_geometry.hpp"
#include "viewers/base/time_measure.hpp"
#include "viewers/locate/element_bucket.hpp"
#include "viewers/locate/near_search.hpp"

using namespace time_measure;

namespace {

// Must equal the 3 x 3 x 3 starts written by PutParticle, whose highest index is 26, and stay
// within MAX_PARTICLES.
constexpr std::int32_t START_GRID_PARTICLES = 27;

// Every path of the group at least nSteps long; new steps hold element -1.
void GrowPaths(ParticleGroup* group, std::int32_t nSteps) {
  const auto n = static_cast<std::size_t>(nSteps);
  for (std::int32_t p = 0; p < group->NParticles; ++p) {
    const auto k = static_cast<std::size_t>(p);
    // The three tables grow together, so the length of Point_elementId stands for all of them.
    // Paths are not shortened: after a tracing with fewer steps, the later entries still hold the
    // earlier one.
    if (group->Point_elementId[k].size() >= n) continue;
    group->Point_coord[k].resize(n, Coord3{});
    group->Point_elementId[k].resize(n, -1);
    group->Point_L[k].resize(n, Barycentric{});
  }
}

bool StepsAreWithinPaths(const ParticleGroup& group) {
  if (group.NSteps <= MAX_STEPS) return true;
  ReportDataError("NSteps = " + std::to_string(group.NSteps),
                  "it must be <= " + std::to_string(MAX_STEPS));
  return false;
}

}  // namespace

void ParticleGroup_fitToMesh(ParticleGroup* group, const NodeTable& nodes) {
  const NodeBox box = BoxOf(nodes);
  group->CenterX = box.Q[0];
  group->CenterY = box.Q[1];
  group->CenterZ = box.Q[2];
  // A cube of side 2 has R = 1.732 and so an Offset of about 0.087.
  group->Offset = box.R / 20.0;
}

void PutParticle(ParticleGroup* group) {
  group->NParticles = START_GRID_PARTICLES;
  const double o = group->Offset;
  // Particle 5 is i = 0, j = 1, k = 2 and starts at the centre plus (-Offset, 0, +Offset).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        group->Particle_startCoord[static_cast<std::size_t>(9 * i + 3 * j + k)] = {
            group->CenterX + (i - 1) * o, group->CenterY + (j - 1) * o,
            group->CenterZ + (k - 1) * o};
}

void ParticleGroup_setParticlePoint(ParticleGroup* group, std::int32_t particleId,
                                    std::int32_t stepId, const Coord3& p, std::int32_t elementId,
                                    const Barycentric& L) {
  const auto k = static_cast<std::size_t>(particleId);
  const auto s = static_cast<std::size_t>(stepId);
  group->Point_coord[k][s] = p;
  group->Point_elementId[k][s] = elementId;
  group->Point_L[k][s] = L;
}

void TraceParticle(ParticleGroup* group, const ParticleMesh& mesh) {
  StartMeasureTime();
  // Step 0 is stored even when NSteps is 0 or negative, so each path needs room for at least one
  // point.
  GrowPaths(group, std::max(group->NSteps, 1));
  for (std::int32_t p = 0; p < group->NParticles; ++p) {
    const Coord3& start = group->Particle_startCoord[static_cast<std::size_t>(p)];
    Barycentric L{};
    const std::int32_t elementId =
        Mesh_findElementAt(mesh.ElementBucket, mesh.Nodes, mesh.Elements, start, &L);
    ParticleGroup_setParticlePoint(group, p, 0, start, elementId, L);
  }
  for (std::int32_t s = 1; s < group->NSteps; ++s)
    for (std::int32_t p = 0; p < group->NParticles; ++p) {
      const auto k = static_cast<std::size_t>(p);
      const auto last = static_cast<std::size_t>(s - 1);
      const Coord3 x0 = group->Point_coord[k][last];
      const std::int32_t e0 = group->Point_elementId[k][last];
      // Besides freezing the particle, this keeps -1 away from Element_getVector and
      // Mesh_findElementNear, which both index by the element.
      if (e0 == -1) {
        ParticleGroup_setParticlePoint(group, p, s, x0, -1, {});
        continue;
      }
      const Coord3 u =
          Element_getVector(mesh.Elements, mesh.Node_vector, e0, group->Point_L[k][last]);
      // With x0 = 1, u = 2 and DeltaT = 0.1 the new coordinate is 1.2; the vector is taken at the
      // old point only.
      const Coord3 x = {x0[0] + u[0] * group->DeltaT, x0[1] + u[1] * group->DeltaT,
                        x0[2] + u[2] * group->DeltaT};
      Barycentric L{};
      std::int32_t e = Mesh_findElementNear(mesh.Nodes, mesh.Elements, mesh.Neighbors, e0, x, &L);
      // A long step can pass beyond the three rings of neighbours, so only a miss here as well
      // marks the particle as outside.
      if (e == -1) e = Mesh_findElementAt(mesh.ElementBucket, mesh.Nodes, mesh.Elements, x, &L);
      ParticleGroup_setParticlePoint(group, p, s, x, e, L);
    }
  EndMeasureTime();
}

bool SetParticle(ParticleGroup* group, const ParticleMesh& mesh) {
  if (!StepsAreWithinPaths(*group)) return false;
  PutParticle(group);
  TraceParticle(group, mesh);
  return true;
}

bool MoveParticles(ParticleGroup* group, int axis, double sign, const ParticleMesh& mesh) {
  // SetParticle makes the same check, but by then the centre would already have moved.
  if (!StepsAreWithinPaths(*group)) return false;
  double* center[3] = {&group->CenterX, &group->CenterY, &group->CenterZ};
  *center[axis] += sign * group->Offset;
  return SetParticle(group, mesh);
}

Coord3 ParticleColor(std::int32_t particleId) {
  static constexpr Coord3 colors[7] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0},
                                       {0, 1, 1}, {1, 0, 1}, {1, 1, 1}};
  // Particle 9 takes colour 2, blue; the id must not be negative, as the remainder would be too.
  return colors[particleId % 7];
}

void ParticleGroup_forEachDrawnPoint(
    const ParticleGroup& group,
    const std::function<void(std::int32_t particleId, const Coord3& p)>& drawPoint) {
  // No point beyond the longest stored path, whatever NSteps says.
  std::size_t stored = 0;
  for (std::int32_t p = 0; p < group.NParticles; ++p)
    stored = std::max(stored, group.Point_elementId[static_cast<std::size_t>(p)].size());
  // A negative NSteps is raised to 0 before the cast, which would otherwise turn it into a huge
  // unsigned count.
  const std::size_t nSteps = std::min(stored, static_cast<std::size_t>(std::max(group.NSteps, 0)));
  for (std::size_t s = 0; s < nSteps; ++s)
    for (std::int32_t p = 0; p < group.NParticles; ++p) {
      const auto k = static_cast<std::size_t>(p);
      if (s < group.Point_elementId[k].size() && group.Point_elementId[k][s] != -1)
        drawPoint(p, group.Point_coord[k][s]);
    }
}
