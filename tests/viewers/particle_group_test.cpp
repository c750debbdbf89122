// Particle tracing on the unit cube with the node vector (1, 0, 0) at every
// node: the start grid, the stored paths of particles that stay, leave or
// start outside, what is drawn, and the refused step count.
#include "viewers/particle/particle_group.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "viewers/cube_mesh.hpp"
#include "viewers/locate/element_bucket.hpp"

namespace {

// Each test starts from a fixture whose constructor builds the neighbour table, creates and fills
// the element bucket and fits the particle group to the cube. The test then sets NSteps, DeltaT or
// the centre and calls Set(), which runs SetParticle over mesh_ and leaves one stored path per
// particle in the group's Point_ arrays. The results are read there directly or through Drawn(),
// which collects what a redraw would visit. An element id of -1 marks a stored position outside
// the mesh, and such points are stored but not drawn.
class Tracing : public ::testing::Test {
 protected:
  Tracing() {
    const auto table = cube_mesh::Neighbors();
    neighbors_.Element_neighborIds.assign(table.begin(), table.end());
    ::testing::internal::CaptureStderr();
    // The bucket has to be created before elements are entered, and the destructor deletes it.
    // Creating it reports to stderr, which is captured here to keep that line out of the test
    // output.
    Mesh_createElementBucket(&bucket_, nodes_, elements_);
    ::testing::internal::GetCapturedStderr();
    Mesh_addElementsIntoBucket(&bucket_, nodes_, elements_);
    ParticleGroup_fitToMesh(&group_, nodes_);
  }
  ~Tracing() override { Mesh_deleteElementBucket(&bucket_); }

  // SetParticle with its timing lines kept.
  bool Set() {
    ::testing::internal::CaptureStderr();
    const bool traced = SetParticle(&group_, mesh_);
    stderr_ = ::testing::internal::GetCapturedStderr();
    return traced;
  }
  std::vector<std::pair<std::int32_t, Coord3>> Drawn() const {
    std::vector<std::pair<std::int32_t, Coord3>> points;
    // Points are kept in the order they are visited, so with full paths entry 27 * s + p is
    // particle p at step s. Several tests index the result that way.
    ParticleGroup_forEachDrawnPoint(
        group_, [&](std::int32_t p, const Coord3& q) { points.emplace_back(p, q); });
    return points;
  }
  // Every stored point inside the mesh lies in the element stored with it,
  // with those L's.
  void ExpectStoredElementsHoldTheirPoints(std::int32_t nSteps) const {
    // nSteps must not exceed the number of stored steps, since the paths are indexed without a
    // bounds check.
    for (std::size_t p = 0; p < 27; ++p)
      for (std::size_t s = 0; s < static_cast<std::size_t>(nSteps); ++s) {
        const std::int32_t e = group_.Point_elementId[p][s];
        Barycentric L{};
        if (e == -1) {
          EXPECT_EQ(group_.Point_L[p][s], Barycentric{});
          continue;
        }
        // Locating the point again in the stored element must give the same L's to the last bit,
        // so L's left over from an earlier position or another element would fail.
        EXPECT_EQ(Element_containsPoint(nodes_, elements_, e, group_.Point_coord[p][s], &L), 1);
        EXPECT_EQ(L, group_.Point_L[p][s]);
      }
  }

  const NodeTable nodes_ = cube_mesh::Nodes();
  const TetrahedronTable elements_ = cube_mesh::Elements();
  // Equal vectors at all eight nodes interpolate to (1, 0, 0) anywhere in the cube, so one step
  // adds DeltaT to x and leaves y and z alone.
  const std::vector<Coord3> Node_vector_ = std::vector<Coord3>(8, Coord3{1, 0, 0});
  ElementNeighborTable<4> neighbors_;
  Tamrix_Bucket3D bucket_;
  // Members are initialised in declaration order, so the five inputs must stay declared above this
  // one. The constructor body fills neighbors_ and bucket_ only after this line has run.
  const ParticleMesh mesh_{nodes_, elements_, Node_vector_, neighbors_, bucket_};
  ParticleGroup group_;
  std::string stderr_;
};

TEST_F(Tracing, TheStartGridSurroundsTheCentre) {
  EXPECT_EQ(group_.CenterX, 0.5);
  EXPECT_EQ(group_.CenterZ, 0.5);
  // Half the cube's diagonal divided by 20, about 0.0433.
  EXPECT_DOUBLE_EQ(group_.Offset, std::sqrt(3.0) / 2 / 20);
  PutParticle(&group_);
  EXPECT_EQ(group_.NParticles, 27);
  const double o = group_.Offset;
  // The index is 9 * i + 3 * j + k, with i, j, k from 0 to 2 standing for -o, 0 and +o on x, y and
  // z. Index 13 is therefore the centre, and 19 is (+o, -o, 0).
  EXPECT_EQ(group_.Particle_startCoord[0], (Coord3{0.5 - o, 0.5 - o, 0.5 - o}));
  EXPECT_EQ(group_.Particle_startCoord[13], (Coord3{0.5, 0.5, 0.5}));
  EXPECT_EQ(group_.Particle_startCoord[9 * 2 + 3 * 0 + 1], (Coord3{0.5 + o, 0.5 - o, 0.5}));
  EXPECT_EQ(ParticleColor(13), (Coord3{1, 1, 1}));  // the centre's particle is white
  const Coord3 colors[7] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0},
                            {0, 1, 1}, {1, 0, 1}, {1, 1, 1}};
  for (std::int32_t p = 0; p < 27; ++p) EXPECT_EQ(ParticleColor(p), colors[p % 7]);
}

TEST_F(Tracing, TheDefaultsDrawNothing) {
  ASSERT_TRUE(Set());
  // Only the beginning is compared, because the measured time differs from run to run.
  EXPECT_EQ(stderr_.rfind(" START \n END time = ", 0), 0u) << stderr_;
  EXPECT_EQ(group_.NParticles, 27);
  EXPECT_EQ(group_.Point_elementId[13].size(), 1u);  // the start is stored
  EXPECT_NE(group_.Point_elementId[13][0], -1);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(Tracing, OneStepDrawsTheStartsInsideTheMesh) {
  group_.NSteps = 1;
  // The x layers lie at 1 - o, 1 and 1 + o. The layer on the face itself counts as inside, so
  // particles 0 to 17 are drawn and 18 to 26 are not.
  group_.CenterX = 1.0;  // a third of the grid beyond x = 1
  ASSERT_TRUE(Set());
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 18u);
  for (const auto& [p, q] : drawn) {
    EXPECT_LT(p, 18);
    EXPECT_EQ(q, group_.Particle_startCoord[static_cast<std::size_t>(p)]);
  }
}

TEST_F(Tracing, NoTimeStepKeepsEveryParticleAtItsStart) {
  group_.NSteps = 5;
  ASSERT_TRUE(Set());
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 27u * 5);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].first, static_cast<std::int32_t>(i % 27));  // steps outer
    EXPECT_EQ(drawn[i].second, group_.Particle_startCoord[i % 27]);
  }
  ExpectStoredElementsHoldTheirPoints(5);
}

TEST_F(Tracing, AParticleThatLeavesKeepsItsOutsidePosition) {
  group_.NSteps = 6;
  // Starts between x = 0.457 and 0.543 reach at most 0.843 after one step and at least 1.057 after
  // two, so all 27 particles leave at step 2.
  group_.DeltaT = 0.3;
  ASSERT_TRUE(Set());
  for (std::size_t p = 0; p < 27; ++p) {
    const Coord3& start = group_.Particle_startCoord[p];
    for (std::size_t s = 0; s < 3; ++s)
      EXPECT_NEAR(group_.Point_coord[p][s][0], start[0] + 0.3 * s, 1e-12);
    EXPECT_NE(group_.Point_elementId[p][1], -1);
    // Step 2 lies beyond x = 1 and is kept for the rest of the path.
    for (std::size_t s = 2; s < 6; ++s) {
      EXPECT_EQ(group_.Point_elementId[p][s], -1) << p << " " << s;
      EXPECT_EQ(group_.Point_coord[p][s], group_.Point_coord[p][2]);
    }
    EXPECT_NEAR(group_.Point_coord[p][5][1], start[1], 1e-12);
  }
  EXPECT_EQ(Drawn().size(), 27u * 2);
  ExpectStoredElementsHoldTheirPoints(6);
}

TEST_F(Tracing, PathsCrossElementsThroughTheirNeighbours) {
  group_.NSteps = 40;
  group_.DeltaT = 0.01;
  // The farthest start, x = 0.343, moves 39 times by 0.01 to about 0.733, so no particle leaves
  // the cube.
  group_.CenterX = 0.3;
  ASSERT_TRUE(Set());
  ExpectStoredElementsHoldTheirPoints(40);
  std::set<std::int32_t> visited(group_.Point_elementId[4].begin(),
                                 group_.Point_elementId[4].end());
  EXPECT_GT(visited.size(), 1u);
  EXPECT_EQ(Drawn().size(), 27u * 40);
}

TEST_F(Tracing, AStartOutsideNeverMoves) {
  group_.NSteps = 4;
  group_.DeltaT = 0.1;
  group_.CenterX = group_.CenterY = group_.CenterZ = 3.0;
  ASSERT_TRUE(Set());
  for (std::size_t p = 0; p < 27; ++p)
    for (std::size_t s = 0; s < 4; ++s) {
      EXPECT_EQ(group_.Point_elementId[p][s], -1);
      EXPECT_EQ(group_.Point_coord[p][s], group_.Particle_startCoord[p]);
      EXPECT_EQ(group_.Point_L[p][s], Barycentric{});
    }
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(Tracing, OnlyStoredStepsAreDrawn) {
  group_.NSteps = 2;
  ASSERT_TRUE(Set());
  group_.NSteps = 5;  // raised without a new tracing
  EXPECT_EQ(Drawn().size(), 27u * 2);
  group_.NSteps = INT32_MAX;
  EXPECT_EQ(Drawn().size(), 27u * 2);
  // A shorter tracing from another centre keeps the longer paths' later
  // steps, which the redraw shows as they were stored.
  group_.NSteps = 3;
  ASSERT_TRUE(Set());
  group_.NSteps = 1;
  group_.CenterY = 0.3;
  ASSERT_TRUE(Set());
  group_.NSteps = 3;
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 27u * 3);
  // The second tracing rewrote only step 0, now around y = 0.3. Entry 27 is particle 0 at step 1,
  // still from the tracing around y = 0.5.
  EXPECT_DOUBLE_EQ(drawn[0].second[1], 0.3 - group_.Offset);
  EXPECT_DOUBLE_EQ(drawn[27].second[1], 0.5 - group_.Offset);
}

TEST_F(Tracing, MovesStepTheCentreByOffset) {
  group_.NSteps = 1;
  const double o = group_.Offset;
  ::testing::internal::CaptureStderr();
  // The arguments are the axis, 0 to 2 for x to z, and a signed count of offsets. The call also
  // traces again, so the start grid follows without a call to Set().
  EXPECT_TRUE(MoveParticles(&group_, 0, +1.0, mesh_));
  EXPECT_TRUE(MoveParticles(&group_, 2, -1.0, mesh_));
  EXPECT_TRUE(MoveParticles(&group_, 2, -1.0, mesh_));
  ::testing::internal::GetCapturedStderr();
  EXPECT_DOUBLE_EQ(group_.CenterX, 0.5 + o);
  EXPECT_EQ(group_.CenterY, 0.5);
  EXPECT_DOUBLE_EQ(group_.CenterZ, 0.5 - 2 * o);
  EXPECT_EQ(group_.Particle_startCoord[13], (Coord3{group_.CenterX, 0.5, group_.CenterZ}));
}

TEST_F(Tracing, MoreStepsThanAPathHoldsAreRefused) {
  group_.NSteps = 10'000;
  // The 9,999 moves add up to just under 0.1, which keeps every point inside and drawn at the
  // largest accepted step count.
  group_.DeltaT = 1e-5;
  ASSERT_TRUE(Set());
  EXPECT_EQ(Drawn().size(), 27u * 10'000);

  ParticleGroup fresh;
  ParticleGroup_fitToMesh(&fresh, nodes_);
  fresh.NSteps = 10'001;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(SetParticle(&fresh, mesh_));
  EXPECT_FALSE(MoveParticles(&fresh, 1, +1.0, mesh_));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "### error : data error\nNSteps = 10001\nit must be <= 10000\n"
            "### error : data error\nNSteps = 10001\nit must be <= 10000\n");
  // A refused call leaves the group as it was: no particles placed, no path started, and the
  // centre not moved by MoveParticles.
  EXPECT_EQ(fresh.NParticles, 0);
  EXPECT_EQ(fresh.CenterY, 0.5);
  EXPECT_TRUE(fresh.Point_coord[0].empty());
}

}  // namespace
