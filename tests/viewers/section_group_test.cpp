// The plane section: no section before a plane is set, planes that miss the
// mesh, planes through nodes, the shift along the normal, and the corner
// colours against the range.
#include "viewers/cut/section_group.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tamrix/expect_assertion.hpp"
#include "viewers/cube_mesh.hpp"
#include "viewers/cut_measure.hpp"

namespace {

using Rgb = std::array<float, 3>;
const Rgb Blue{0, 0, 1};

class CubeSection : public ::testing::Test {
 protected:
  void Set(const SectionPlane& plane, double offset = 0.0) {
    SectionGroup_setPlane(&group_, plane, nodes_, elements_);
    Make(offset);
  }
  void Make(double offset) {
    MakeSectionGroup(&group_, offset, nodes_, elements_, scalar_, minRange_, maxRange_);
  }
  std::size_t Count() const { return group_.Section.elementId.size(); }
  // Every corner's colour is c.
  bool AllCorners(const Rgb& c) const {
    for (const auto& corners : group_.Section_colors)
      for (const Rgb& k : corners)
        if (std::fabs(k[0] - c[0]) > 1e-6 || std::fabs(k[1] - c[1]) > 1e-6 ||
            std::fabs(k[2] - c[2]) > 1e-6)
          return false;
    return true;
  }

  NodeTable nodes_ = cube_mesh::Nodes();
  const TetrahedronTable elements_ = cube_mesh::Elements();
  std::vector<double> scalar_ = std::vector<double>(8, 0.0);  // the section mesh viewer's
  double minRange_ = 0.0, maxRange_ = 1.0;
  SectionGroup group_;
};

TEST_F(CubeSection, BeforeAnyPlaneThereIsNoSection) {
  Make(0.0);
  EXPECT_EQ(Count(), 0u);
  Make(1.0);  // an Increment
  EXPECT_EQ(Count(), 0u);
  PrepareSectionColor(&group_, elements_, scalar_, minRange_, maxRange_);  // an UpdateModel
  EXPECT_TRUE(group_.Section_colors.empty());
}

TEST_F(CubeSection, TheMidPlaneIsTheWholeSquareInBlue) {
  Set({0, 0, 1, -0.5});
  EXPECT_EQ(Count(), 8u);
  EXPECT_NEAR(cut_measure::Area(group_.Section), 1.0, 1e-6);
  EXPECT_LT(cut_measure::Deviation(group_.Section, 0, Count(), [](const float* p) { return p[2]; },
                                   0.5),
            1e-7);
  EXPECT_TRUE(AllCorners(Blue));
}

TEST_F(CubeSection, AnObliquePlaneCutsTheHexagon) {
  Set({2, 2, 2, -3});
  EXPECT_NEAR(cut_measure::Area(group_.Section), 3 * std::sqrt(3.0) / 4, 1e-6);
  EXPECT_TRUE(AllCorners(Blue));
}

TEST_F(CubeSection, TheDefaultPlaneMissesACubeAboveZ0) {
  nodes_ = cube_mesh::Nodes(1.0);
  Set(SectionPlane{});
  EXPECT_EQ(Count(), 0u);
}

// The offset is the plane value that is cut: 0.5 on z - 0.25 is z = 0.75,
// and 1 is z = 1.25, above the cube.
TEST_F(CubeSection, TheOffsetMovesThePlaneAlongItsNormal) {
  Set({0, 0, 1, -0.25}, 0.5);
  EXPECT_EQ(Count(), 8u);
  EXPECT_LT(cut_measure::Deviation(group_.Section, 0, Count(), [](const float* p) { return p[2]; },
                                   0.75),
            1e-7);
  Make(1.0);
  EXPECT_EQ(Count(), 0u);
}

// The plane x + y + z = 0 touches the cube at node 0 only: that node counts
// as below, so the cut is six triangles of no area there.
TEST_F(CubeSection, APlaneThroughANodeTreatsItAsBelow) {
  Set({1, 1, 1, 0});
  EXPECT_EQ(Count(), 6u);
  EXPECT_EQ(cut_measure::Area(group_.Section), 0.0);
  for (const auto& n : group_.Section.normal) EXPECT_EQ(n, (std::array<float, 3>{0, 0, 0}));
}

// A new plane replaces the old one's bucket.
TEST_F(CubeSection, SettingAPlaneAgainRebuildsTheBucket) {
  Set({0, 0, 1, -0.5});
  Set({1, 0, 0, -2});
  EXPECT_EQ(Count(), 0u);
  Set({1, 0, 0, -0.5});
  EXPECT_EQ(Count(), 8u);
  EXPECT_EQ(group_.SectionBucketIsCreated, 1);
  DeleteSectionBucket(&group_);
  EXPECT_EQ(group_.SectionBucketIsCreated, 0);
  Make(0.0);
  EXPECT_EQ(Count(), 0u);
}

TEST_F(CubeSection, CornerColoursFollowTheNodeValuesAndTheRange) {
  scalar_ = cube_mesh::Values(nodes_, [](const Coord3& p) { return p[2]; });
  Set({0, 0, 1, -0.5});
  EXPECT_TRUE(AllCorners({static_cast<float>((0.5 - 8.0 / 21) / (3.0 / 21)), 1, 0}));
  minRange_ = 0.5;
  maxRange_ = 1.5;
  EXPECT_FALSE(AllCorners(Blue));  // nothing changes until the colours are made again
  PrepareSectionColor(&group_, elements_, scalar_, minRange_, maxRange_);
  EXPECT_TRUE(AllCorners(Blue));
  minRange_ = maxRange_ = 0.5;  // an empty range: grade 0
  PrepareSectionColor(&group_, elements_, scalar_, minRange_, maxRange_);
  EXPECT_TRUE(AllCorners(Blue));
}

TEST_F(CubeSection, APlaneOfOneValueEverywhereStops) {
  EXPECT_ASSERTION(Set({0, 0, 0, 1}), "minRangeX + tolerance < maxRangeX");
}

}  // namespace
