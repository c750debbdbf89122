// The isosurface group: level values, levels without triangles, the shift,
// and groups past the sizes that once were fixed.
#include "viewers/cut/isosurface_group.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "viewers/cube_mesh.hpp"
#include "viewers/cut_measure.hpp"

namespace {

// Isosurfaces of the function z are built on the cube of six tetrahedra and measured against the
// planes they should form. Before each test the bucket is created from the node values and then
// filled with the elements, and every group is made from that bucket. A test sets the level
// parameters, calls Make, and picks one level's triangles out of the shared array by its start and
// count. Inside the cube a level plane is a unit square, so its area should be 1 and its corners
// should have z equal to the level.
class CubeIsosurfaces : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateLevelBucket(&bucket_, values_, elements_.NElements, ISOSURFACE_CELLS_PER_ROOT);
    AddElementsIntoLevelBucket(&bucket_, elements_, values_);
  }
  IsosurfaceGroup Make(const IsosurfaceLevels& levels) {
    IsosurfaceGroup group;
    MakeIsosurfaceGroup(&group, levels, bucket_, nodes_, elements_, values_);
    return group;
  }
  // The level's triangles: their area and how far their corners lie from
  // z = value.
  static std::pair<double, double> Level(const IsosurfaceGroup& group, std::size_t i,
                                         double value) {
    // Start and count give a half-open range in the triangle array shared by all levels. A level
    // without triangles yields {0, 0}, so only the area tells it from an exact one.
    const auto begin = static_cast<std::size_t>(group.Level_startIsosurfaceId[i]);
    const auto end = begin + static_cast<std::size_t>(group.Level_nIsosurfaces[i]);
    return {cut_measure::Area(group.Isosurface, begin, end),
            cut_measure::Deviation(group.Isosurface, begin, end,
                                   [](const float* p) { return p[2]; }, value)};
  }

  const NodeTable nodes_ = cube_mesh::Nodes();
  const TetrahedronTable elements_ = cube_mesh::Elements();
  // Computed from nodes_, so it must stay declared after it: members are initialised in order of
  // declaration.
  const std::vector<double> values_ =
      cube_mesh::Values(nodes_, [](const Coord3& p) { return p[2]; });
  Tamrix_Bucket1D bucket_;
};

TEST_F(CubeIsosurfaces, TwoDivisionsGiveThreeContiguousLevels) {
  IsosurfaceLevels levels;
  levels.NDivisions = 2;
  EXPECT_EQ(IsosurfaceLevels_value(levels, 0), 0.0);
  EXPECT_EQ(IsosurfaceLevels_value(levels, 1), 0.5);
  EXPECT_EQ(IsosurfaceLevels_value(levels, 2), 1.0);
  const IsosurfaceGroup group = Make(levels);
  ASSERT_EQ(group.NLevels, 3);
  EXPECT_EQ(group.Level_startIsosurfaceId[0], 0);
  for (std::size_t i = 0; i + 1 < 3; ++i)
    EXPECT_EQ(group.Level_startIsosurfaceId[i + 1],
              group.Level_startIsosurfaceId[i] + group.Level_nIsosurfaces[i]);
  // Node values are 0 or 1, so z = 0.5 cuts all six tetrahedra. A cut separating one node gives
  // one triangle, a two-two split gives two: 4 x 1 + 2 x 2 = 8.
  EXPECT_EQ(group.Level_nIsosurfaces[1], 8);
  EXPECT_EQ(group.Level_nIsosurfaces[2], 0);  // nothing lies above z = 1
  for (std::size_t i = 0; i < 2; ++i) {
    const auto [area, deviation] = Level(group, i, 0.5 * static_cast<double>(i));
    EXPECT_NEAR(area, 1.0, 1e-6) << i;
    EXPECT_LT(deviation, 1e-7) << i;
  }
}

// NDivisions 0 has no level value; a negative count no level at all.
TEST_F(CubeIsosurfaces, NoDivisionsGiveOneEmptyLevelAndFewerNone) {
  IsosurfaceLevels levels;
  levels.NDivisions = 0;
  // NaN equals nothing, itself included, so isnan has to be used here.
  EXPECT_TRUE(std::isnan(IsosurfaceLevels_value(levels, 0)));
  const IsosurfaceGroup none = Make(levels);
  EXPECT_EQ(none.NLevels, 1);
  EXPECT_EQ(none.Level_nIsosurfaces, std::vector<std::int32_t>{0});
  EXPECT_TRUE(none.Isosurface.elementId.empty());
  levels.NDivisions = -1;
  EXPECT_EQ(Make(levels).NLevels, 0);
}

// Two steps of 0.1 move every level by 0.2; a new group at offset 0 puts
// them back.
TEST_F(CubeIsosurfaces, TheOffsetMovesEveryLevel) {
  IsosurfaceLevels levels;
  levels.MinLevel = 0.25;
  levels.MaxLevel = 0.5;
  levels.Shift = 0.1;
  // Only Offset enters the level values; Shift is just the step that is added to it. After two
  // steps the levels are 0.25 + 0.2 = 0.45 and 0.5 + 0.2 = 0.7.
  levels.Offset += levels.Shift;
  levels.Offset += levels.Shift;
  const IsosurfaceGroup moved = Make(levels);
  EXPECT_LT(Level(moved, 0, 0.45).second, 1e-7);
  EXPECT_LT(Level(moved, 1, 0.7).second, 1e-7);
  levels.Offset = 0;
  const IsosurfaceGroup back = Make(levels);
  EXPECT_LT(Level(back, 0, 0.25).second, 1e-7);
  EXPECT_LT(Level(back, 1, 0.5).second, 1e-7);
}

// Past 10,000 levels and 1,000,000 triangles the tables grow.
TEST_F(CubeIsosurfaces, ManyLevelsAndTrianglesFit) {
  IsosurfaceLevels levels;
  levels.MinLevel = 0.25;
  levels.MaxLevel = 0.75;
  // Each level lies strictly between 0 and 1 and has 8 triangles, so 130,001 levels make
  // 1,040,008, past both sizes.
  levels.NDivisions = 130'000;
  const IsosurfaceGroup group = Make(levels);
  ASSERT_EQ(group.NLevels, 130'001);
  EXPECT_EQ(group.Isosurface.elementId.size(), 8u * 130'001u);
  EXPECT_EQ(group.Isosurface.vertexs.size(), group.Isosurface.elementId.size());
  const std::size_t last = 130'000;
  EXPECT_EQ(group.Level_startIsosurfaceId[last], 8 * 130'000);
  const auto [area, deviation] = Level(group, last, 0.75);
  EXPECT_NEAR(area, 1.0, 1e-6);
  EXPECT_LT(deviation, 1e-7);
}

}  // namespace
