// Cell and face metrics: the unit hexahedron and tetrahedron against exact
// values, a warped face's centre and area, and the face and cell failures
// with their records.
#include <gtest/gtest.h>

#include "pre/fixture_grids.hpp"
#include "pre/metrics/metrics.hpp"

namespace {

using testing_pre::FixtureGrid;
using testing_pre::rec;

class CellFaceMetrics : public testing_pre::ListTest {
 protected:
  int metrics() {
    int ierr = 0;
    pre::metric_3ds(c, g.lcface, g.lvface, g.cord, g.area, g.volume, g.gface, g.gcell, ierr);
    return ierr;
  }
  pre::Vec3 face_centre(std::int32_t f) const { return pre::col3(g.gface, f); }
  pre::Vec3 normal(std::int32_t f) const { return pre::col3(g.area, f); }
};

TEST_F(CellFaceMetrics, UnitHexahedron) {
  install(testing_pre::hex_block(1, 1, 1));
  ASSERT_EQ(run_lists(), 0) << err();
  ASSERT_EQ(metrics(), 0) << err();
  EXPECT_DOUBLE_EQ(g.volume(1), 1.0);
  for (int d = 1; d <= 3; ++d) EXPECT_DOUBLE_EQ(g.gcell(d, 1), 0.5);
  const pre::Vec3 centre{{0.5, 0.5, 0.5}};
  for (std::int32_t f = 1; f <= c.NFACE; ++f) {
    EXPECT_DOUBLE_EQ(g.area(4, f), 1.0) << f;
    // The unit normal is the axis from the cell's centre to the face's
    // middle, which lies half a unit out.
    const pre::Vec3 out = face_centre(f) - centre;
    EXPECT_DOUBLE_EQ(pre::norm(out), 0.5) << f;
    for (int d = 0; d < 3; ++d) EXPECT_DOUBLE_EQ(normal(f)[d], 2.0 * out[d]) << f;
  }
}

TEST_F(CellFaceMetrics, UnitTetrahedron) {
  install(testing_pre::one_tetrahedron());
  ASSERT_EQ(run_lists(), 0) << err();
  ASSERT_EQ(metrics(), 0) << err();
  EXPECT_NEAR(g.volume(1), 1.0 / 6.0, 1e-16);
  for (int d = 1; d <= 3; ++d) EXPECT_NEAR(g.gcell(d, 1), 0.25, 1e-16);
  int slanted = 0;
  for (std::int32_t f = 1; f <= c.NFACE; ++f) {
    const pre::Vec3 n = normal(f), x = face_centre(f);
    if (n[0] > 0 && n[1] > 0 && n[2] > 0) {
      ++slanted;
      EXPECT_NEAR(g.area(4, f), std::sqrt(3.0) / 2.0, 1e-15);
      for (int d = 0; d < 3; ++d) EXPECT_NEAR(n[d], 1.0 / std::sqrt(3.0), 1e-15);
      for (int d = 0; d < 3; ++d) EXPECT_NEAR(x[d], 1.0 / 3.0, 1e-15);
    } else {
      EXPECT_NEAR(g.area(4, f), 0.5, 1e-16);
      EXPECT_NEAR(pre::dot(n, n), 1.0, 1e-15);
    }
  }
  EXPECT_EQ(slanted, 1);
}

// A hexahedron whose top face is warped (one corner raised): the face's
// centre is the area-weighted mean of the centroids of the four triangles
// of its two splits, its area half the length of its diagonals' cross
// product; the cell's volume is still positive.
TEST_F(CellFaceMetrics, WarpedFace) {
  FixtureGrid f = testing_pre::hex_block(1, 1, 1);
  f.points[7] = {1, 1, 1.4};  // vertex 8 = (1,1,1)
  install(f);
  ASSERT_EQ(run_lists(), 0) << err();
  ASSERT_EQ(metrics(), 0) << err();
  std::int32_t top = 0;
  for (std::int32_t k = 1; k <= c.NFACE; ++k)
    if (normal(k)[2] > 0.5) top = k;
  ASSERT_GT(top, 0);
  std::array<pre::Vec3, 4> P;
  for (int k = 0; k < 4; ++k) P[static_cast<std::size_t>(k)] = pre::col3(g.cord, g.lvface(k + 1, top));
  const pre::Vec3 N = pre::cross(P[2] - P[0], P[3] - P[1]);
  EXPECT_NEAR(g.area(4, top), pre::norm(N) / 2.0, 1e-15);
  pre::Vec3 sum;
  double total = 0;
  const int tri[4][3] = {{0, 1, 3}, {1, 2, 3}, {3, 0, 2}, {0, 1, 2}};
  for (const auto& t : tri) {
    const pre::Vec3 &a = P[static_cast<std::size_t>(t[0])], &b = P[static_cast<std::size_t>(t[1])],
                    &cc = P[static_cast<std::size_t>(t[2])];
    const double A = pre::norm(pre::cross(b - a, cc - a));
    sum += A * (a + b + cc) / 3.0;
    total += A;
  }
  for (int d = 0; d < 3; ++d) EXPECT_NEAR(face_centre(top)[d], sum[d] / total, 1e-15);
  EXPECT_GT(g.volume(1), 1.0);
}

TEST_F(CellFaceMetrics, ReversedCellIsNotPositive) {
  FixtureGrid f = testing_pre::one_tetrahedron();
  std::swap(f.cells[0][1], f.cells[0][2]);
  install(f);
  ASSERT_EQ(run_lists(), 0) << err();
  clear_output();
  EXPECT_EQ(metrics(), 1);
  EXPECT_NEAR(g.volume(1), -1.0 / 6.0, 1e-16);
  EXPECT_EQ(err(), rec("### error : invalid coordinate") + rec("volume of cell is not positive") +
                       rec("cell no. =", 1, g.volume(1)) + rec("(metric_3ds)"));
  // Through the metric stage: its own line follows, and it returns.
  clear_output();
  int ierr = 0;
  ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_TRUE(err().ends_with(rec("(metric_3ds)") + rec("(metric_admin)"))) << err();
}

TEST_F(CellFaceMetrics, DegenerateFaceHasNoArea) {
  // Vertex 4 on vertex 1: the first face holding both has no area.
  FixtureGrid f = testing_pre::one_tetrahedron();
  f.points[3] = f.points[0];
  install(f);
  ASSERT_EQ(run_lists(), 0) << err();
  std::int32_t first = 0;
  for (std::int32_t k = c.NFACE; k >= 1; --k) {
    const std::vector<std::int32_t> v = face_vertices(k);
    if (std::count(v.begin(), v.end(), 1) + std::count(v.begin(), v.end(), 4) == 2) first = k;
  }
  ASSERT_GT(first, 0);
  clear_output();
  EXPECT_EQ(metrics(), 1);
  EXPECT_EQ(err(), rec("### error : invalid coordinate") + rec("area of face is not positive") +
                       rec("face no. =", first) +
                       rec("vertices of face =", g.lvface(1, first), g.lvface(2, first), g.lvface(3, first)) +
                       rec("(metric_3ds)"));
}

}  // namespace
