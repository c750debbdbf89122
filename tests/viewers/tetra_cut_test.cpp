// Cutting tetrahedra at a level: the case table, the cut edges and ratios,
// the triangles, the bucket search, and the cut of the cube measured against
// its exact areas.
#include "viewers/cut/tetra_cut.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "tamrix/expect_assertion.hpp"
#include "viewers/base/mesh_geometry.hpp"
#include "viewers/cube_mesh.hpp"
#include "viewers/cut_measure.hpp"

namespace {

const std::array<std::int32_t, 4> Local = {0, 1, 2, 3};

// Every pattern of nodes above the level: the case lists exactly the edges
// whose ends lie on both sides, once each, in order round the cut polygon
// (each two neighbours lie on one face, so share a node).
TEST(TetraCut, EveryCaseCutsTheEdgesThatCrossInPolygonOrder) {
  for (int above = 0; above < 16; ++above) {
    SCOPED_TRACE(above);
    std::vector<double> values(4);
    for (int k = 0; k < 4; ++k) values[k] = (above >> k) & 1;
    std::int32_t n = 0, edges[4];
    double ratios[4];
    const std::int32_t hit = GetIsosurface(Local, values, 0.5, &n, edges, ratios);
    std::set<std::int32_t> crossing;
    for (int e = 0; e < 6; ++e)
      if (values[EdgeNodeMap[e][0]] != values[EdgeNodeMap[e][1]]) crossing.insert(e);
    EXPECT_EQ(hit, crossing.empty() ? 0 : 1);
    ASSERT_EQ(static_cast<std::size_t>(n), crossing.size());
    EXPECT_EQ(std::set<std::int32_t>(edges, edges + n), crossing);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(ratios[i], 0.5);
      const auto* a = EdgeNodeMap[edges[i]];
      const auto* b = EdgeNodeMap[edges[(i + 1) % n]];
      EXPECT_TRUE(a[0] == b[0] || a[0] == b[1] || a[1] == b[0] || a[1] == b[1])
          << "edges " << edges[i] << " and " << edges[(i + 1) % n];
    }
  }
}

TEST(TetraCut, CasesAndTrianglesOfSingleTetrahedra) {
  TetrahedronTable one;
  one.NElements = 1;
  one.Element_nodeIds = {Local};
  const struct {
    std::vector<double> values;
    std::int32_t mask;
    std::vector<std::array<std::int32_t, 3>> triangles;
  } cases[] = {
      {{0, 1, 1, 1}, 1, {{0, 1, 2}}},
      {{1, 0, 0, 1}, 6, {{0, 5, 4}, {4, 1, 0}}},
      {{1, 1, 0, 0}, 3, {{3, 1, 2}, {2, 5, 3}}},
      // A value equal to the level counts below it.
      {{0.5, 1, 1, 1}, 1, {{0, 1, 2}}},
      {{0.5, 0.5, 0.5, 0.5}, 0, {}},
      {{0.5, 0, 0.5, 0}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    EXPECT_EQ(IsosurfaceMask(Local, c.values, 0.5), c.mask);
    CutTriangles cut;
    CheckElementIsosurface(&cut, one, c.values, 0, 0.5);
    EXPECT_EQ(cut.elementEdgeIds, c.triangles);
    EXPECT_EQ(cut.elementId, std::vector<std::int32_t>(c.triangles.size(), 0));
  }
  CutTriangles cut;
  CheckElementIsosurface(&cut, one, {0, 1, 1, 1}, 0, 0.5);
  EXPECT_EQ(cut.ratios, (std::vector<std::array<double, 3>>{{0.5, 0.5, 0.5}}));
  // Node 0 on the level: the corners sit at it, ratio 0.
  CutTriangles onNode;
  CheckElementIsosurface(&onNode, one, {0.5, 1, 1, 2}, 0, 0.5);
  EXPECT_EQ(onNode.ratios, (std::vector<std::array<double, 3>>{{0, 0, 0}}));
}

class CubeCut : public ::testing::Test {
 protected:
  CutTriangles CutAt(const std::function<double(const Coord3&)>& f, double level) {
    values_ = cube_mesh::Values(nodes_, f);
    Tamrix_Bucket1D bucket;
    CreateLevelBucket(&bucket, values_, elements_.NElements, 10);
    AddElementsIntoLevelBucket(&bucket, elements_, values_);
    CutTriangles cut;
    MakeIsosurface(&cut, bucket, elements_, values_, level);
    PrepareCutVertexAndNormal(&cut, nodes_, elements_);
    return cut;
  }
  const NodeTable nodes_ = cube_mesh::Nodes();
  const TetrahedronTable elements_ = cube_mesh::Elements();
  std::vector<double> values_;
};

const auto Z = [](const Coord3& p) { return p[2]; };
const auto Sum = [](const Coord3& p) { return p[0] + p[1] + p[2]; };

TEST_F(CubeCut, AHorizontalLevelCutsTheWholeSquare) {
  for (const double level : {0.5, 0.125, 0.9}) {
    SCOPED_TRACE(level);
    const CutTriangles cut = CutAt(Z, level);
    EXPECT_EQ(cut.elementId.size(), 8u);
    EXPECT_NEAR(cut_measure::Area(cut), 1.0, 1e-6);
    EXPECT_LT(cut_measure::Deviation(cut, 0, 8, [](const float* p) { return p[2]; }, level), 1e-7);
    for (const auto& n : cut.normal) {
      EXPECT_FLOAT_EQ(std::fabs(n[2]), 1.0f);
      EXPECT_EQ(n[0], 0.0f);
      EXPECT_EQ(n[1], 0.0f);
    }
  }
}

TEST_F(CubeCut, ADiagonalLevelCutsTheRegularHexagon) {
  const CutTriangles cut = CutAt(Sum, 1.5);
  EXPECT_NEAR(cut_measure::Area(cut), 3 * std::sqrt(3.0) / 4, 1e-6);
  const float third = static_cast<float>(1 / std::sqrt(3.0));
  for (const auto& n : cut.normal)
    for (const float c : n) EXPECT_NEAR(std::fabs(c), third, 1e-6);
}

// On the bottom face every node of z 0 is on the level, so below it: the
// faces that touch it only give triangles of no area, with zero normals.
TEST_F(CubeCut, ALevelThroughNodesLeavesNoNaN) {
  const CutTriangles cut = CutAt(Z, 0.0);
  EXPECT_NEAR(cut_measure::Area(cut), 1.0, 1e-6);
  std::size_t flat = 0;
  for (const auto& n : cut.normal) {
    for (const float c : n) EXPECT_FALSE(std::isnan(c));
    if (n == std::array<float, 3>{0, 0, 0}) ++flat;
  }
  EXPECT_GT(flat, 0u);
  EXPECT_TRUE(CutAt(Z, 1.0).elementId.empty());  // nothing lies above
}

TEST_F(CubeCut, LevelsTheBucketCannotPlaceFindNothing) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  for (const double level : {-0.5, 1.5, inf, -inf, std::nan("")}) {
    SCOPED_TRACE(level);
    EXPECT_TRUE(CutAt(Z, level).elementId.empty());
  }
  // A bucket that was never built has no cells to search.
  CutTriangles cut;
  MakeIsosurface(&cut, Tamrix_Bucket1D{}, elements_, values_, 0.5);
  EXPECT_TRUE(cut.elementId.empty());
}

TEST(LevelBucket, SizedFromTheCubeRootOfTheNodeCount) {
  const NodeTable nodes = cube_mesh::Nodes();
  const std::vector<double> values = cube_mesh::Values(nodes, Z);
  Tamrix_Bucket1D bucket;
  // 8^0.333333 is just below 2, so n = 1: 10 cells, 6 x 3 entries each.
  CreateLevelBucket(&bucket, values, 6, 10);
  EXPECT_EQ(bucket.xCells, 10);
  EXPECT_EQ(bucket.maxLinks, 180);
  EXPECT_DOUBLE_EQ(bucket.minRangeX, -1.0 / 23);
  EXPECT_DOUBLE_EQ(bucket.maxRangeX, 1 + 1.0 / 23);
  // 27^0.333333 is just below 3: n = 2.
  std::vector<double> ramp(27, 0.0);
  ramp[26] = 1;
  CreateLevelBucket(&bucket, ramp, 6, 2);
  EXPECT_EQ(bucket.xCells, 4);

  EXPECT_ASSERTION(CreateLevelBucket(&bucket, std::vector<double>(8, 0.25), 6, 10),
                   "minRangeX + tolerance < maxRangeX");
  std::vector<double> many(1000);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i);
  EXPECT_ASSERTION(CreateLevelBucket(&bucket, many, 2, 10), "0 < nAverageItemsPerCell");
}

}  // namespace
