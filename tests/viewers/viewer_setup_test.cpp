// The shared set-up and geometry: the view fitted to the nodes, the colour
// range and grade, normals, shrunk outlines and edge points.
#include "viewers/base/viewer_setup.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tamrix/expect_assertion.hpp"
#include "viewers/base/mesh_geometry.hpp"
#include "viewers/cube_mesh.hpp"
#include "viskor/lib/viskor_graphics.hpp"

namespace {

Coord3 ViewCenter() {
  Coord3 c{};
  Viskor_GetViewCenter(&c[0], &c[1], &c[2]);
  return c;
}

TEST(ViewerSetUp, TheViewSpansHalfTheDiagonalRoundTheBoxCentre) {
  SetView(cube_mesh::Nodes(2.0));
  EXPECT_DOUBLE_EQ(Viskor_GetViewSize(), std::sqrt(3.0) / 2);
  EXPECT_EQ(ViewCenter(), (Coord3{0.5, 0.5, 2.5}));

  NodeTable one;
  one.NNodes = 1;
  one.Node_coord = {{3, -1, 7}};
  SetView(one);
  EXPECT_EQ(Viskor_GetViewSize(), 0.0);
  EXPECT_EQ(ViewCenter(), (Coord3{3, -1, 7}));
  viskor_graphics::reset();

  EXPECT_ASSERTION(SetView(NodeTable{}), "0 < NNodes");
}

TEST(ViewerSetUp, ScalarRangeAndGrade) {
  double lo = 0, hi = 0;
  SetScalarRange({2.0, -1.5, 4.0, 0.0}, &lo, &hi);
  EXPECT_EQ(lo, -1.5);
  EXPECT_EQ(hi, 4.0);
  EXPECT_DOUBLE_EQ(ContourGrade(2.5, -1.5, 4.0), 4.0 / 5.5);
  // An empty range colours everything by grade 0, never by a NaN.
  EXPECT_EQ(ContourGrade(3.0, 3.0, 3.0), 0.0);
  EXPECT_EQ(ContourGrade(0.0, 0.0, 0.0), 0.0);
}

TEST(ViewerGeometry, TriangleNormals) {
  EXPECT_EQ(TriangleNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), (Coord3{0, 0, 1}));
  EXPECT_EQ(TriangleNormal({0, 0, 0}, {0, 2, 0}, {0, 0, 5}), (Coord3{1, 0, 0}));
  // No area: a zero normal, never a NaN.
  EXPECT_EQ(TriangleNormal({1, 1, 1}, {2, 2, 2}, {3, 3, 3}), (Coord3{0, 0, 0}));
  EXPECT_EQ(TriangleNormal({1, 1, 1}, {1, 1, 1}, {1, 1, 1}), (Coord3{0, 0, 0}));
  Coord3 n{};
  GetNormalizedVector(0, 3, -4, &n[0], &n[1], &n[2]);
  EXPECT_EQ(n, (Coord3{0, 0.6, -0.8}));
  EXPECT_DOUBLE_EQ(Distance(1, 2, 3, 4, 6, 3), 5.0);
}

TEST(ViewerGeometry, OutlinesShrinkTowardsTheCentroid) {
  const std::array<Coord3, 3> p = {{{0, 0, 0}, {3, 0, 0}, {0, 3, 0}}};
  Coord3 g{};
  std::array<Coord3, 3> q{};
  ShrinkCorners(p, 1.0, &g, &q);
  EXPECT_EQ(g, (Coord3{1, 1, 0}));
  EXPECT_EQ(q, p);
  ShrinkCorners(p, 0.5, &g, &q);
  EXPECT_EQ(q[1], (Coord3{2, 0.5, 0}));
  ShrinkCorners(p, 0.0, &g, &q);
  for (const Coord3& qk : q) EXPECT_EQ(qk, g);
}

TEST(ViewerGeometry, EdgePointsAndValuesFollowTheEdgeTable) {
  const NodeTable nodes = cube_mesh::Nodes();
  const TetrahedronTable elements = cube_mesh::Elements();
  const std::vector<double> x = cube_mesh::Values(nodes, [](const Coord3& p) { return p[0]; });
  // Element 2 is (0, 5, 6, 4); edge 5 runs from its node 3 (4) to node 1 (5).
  Coord3 p{};
  Element_getEdgePoint(nodes, elements, 2, 5, 0.25, &p[0], &p[1], &p[2]);
  EXPECT_EQ(p, (Coord3{0.25, 0, 1}));
  EXPECT_EQ(Element_edgeScalar(elements, x, 2, 5, 0.25), 0.25);
  // Edge 4 runs from node 2 (6) to node 3 (4).
  EXPECT_EQ(Element_edgeScalar(elements, x, 2, 4, 0.25), 0.75);
}

}  // namespace
