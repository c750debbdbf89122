// Point location in a tetrahedral mesh: barycentric coordinates and their
// tolerance, the element bucket's sizing and search, the search through
// neighbours, and interpolation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "tamrix/expect_assertion.hpp"
#include "viewers/cube_mesh.hpp"
#include "viewers/locate/element_bucket.hpp"
#include "viewers/locate/near_search.hpp"

namespace {

// Small meshes with known answers check point location from the single element upwards.
// Element_containsPoint yields a point's barycentric coordinates L and whether the element holds
// it, and its answers serve as the reference for both searches. Mesh_findElementAt looks through a
// bucket that must first be created and then filled, while Mesh_findElementNear walks the
// neighbour table from a start element. Both return -1 and zero L's when they find nothing.
// Element_getVector then uses an element and its L's to interpolate node vectors.
constexpr double inf = std::numeric_limits<double>::infinity();

// One tetrahedron on the axes: L1 = x, L2 = y, L3 = z, L0 = 1 - x - y - z.
struct Corner {
  NodeTable nodes;
  TetrahedronTable elements;
  // The order permutes the element's corners without moving any node. Exchanging two entries flips
  // the sign of the volume.
  Corner(std::array<std::int32_t, 4> order = {0, 1, 2, 3}) {
    nodes.NNodes = 4;
    nodes.Node_coord = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    elements.NElements = 1;
    elements.Element_nodeIds = {order};
  }
  // L[k] belongs to the k-th node of the element's order, not to node k.
  std::int32_t Contains(const Coord3& p, Barycentric* L) const {
    return Element_containsPoint(nodes, elements, 0, p, L);
  }
};

// The bucket built on the mesh, its report line kept.
struct BuiltBucket {
  Tamrix_Bucket3D bucket;
  std::string line;
  BuiltBucket(const NodeTable& nodes, const TetrahedronTable& elements) {
    ::testing::internal::CaptureStderr();
    // The report line is written while the bucket is being created, so the capture ends before the
    // elements are entered.
    Mesh_createElementBucket(&bucket, nodes, elements);
    line = ::testing::internal::GetCapturedStderr();
    Mesh_addElementsIntoBucket(&bucket, nodes, elements);
  }
  ~BuiltBucket() { Mesh_deleteElementBucket(&bucket); }
};

TEST(PointLocation, BarycentricCoordinatesAndTheirTolerance) {
  // The four L's add up to 1, so x = -5e-06 with y = z = 0.25 gives L0 = 0.5 + 5e-06. An L of
  // -5e-06 is still accepted and one of -2e-05 is not, which places the tolerance between them.
  // The L's are also expected for points that are refused, such as (2, 2, 2) with L0 = 1 - 6 = -5.
  const struct {
    Coord3 p;
    Barycentric L;
    std::int32_t inside;
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0, 0}, 1},  // corner node p0
      {{0, 0, 1}, {0, 0, 0, 1}, 1},
      {{0.25, 0.25, 0.25}, {0.25, 0.25, 0.25, 0.25}, 1},
      {{-5e-06, 0.25, 0.25}, {0.5 + 5e-06, -5e-06, 0.25, 0.25}, 1},  // just outside a face
      {{-2e-05, 0.25, 0.25}, {0.5 + 2e-05, -2e-05, 0.25, 0.25}, 0},
      {{1.000005, 0, 0}, {-5e-06, 1.000005, 0, 0}, 1},
      {{1.00002, 0, 0}, {-2e-05, 1.00002, 0, 0}, 0},
      {{2, 2, 2}, {-5, 2, 2, 2}, 0},
  };
  // The node order's orientation changes nothing.
  for (const auto order : {std::array<std::int32_t, 4>{0, 1, 2, 3}, {1, 0, 2, 3}}) {
    const Corner corner(order);
    for (const auto& c : cases) {
      Barycentric L{};
      EXPECT_EQ(corner.Contains(c.p, &L), c.inside) << c.p[0] << " " << c.p[1];
      // With nodes 0 and 1 exchanged, L[0] is the weight of node 1. Swapping back lets one table
      // of expected values serve both orders.
      if (order[0] == 1) std::swap(L[0], L[1]);
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(L[k], c.L[k], 1e-15) << c.p[0] << " L" << k;
    }
  }
}

TEST(PointLocation, AnElementOfNoVolumeHoldsNoPoint) {
  Corner flat;
  // The fourth corner now lies in the plane z = 0 with the others, so the volume is zero and no
  // L's can be derived from it.
  flat.nodes.Node_coord[3] = {1, 1, 0};
  // Starting from nines shows that the refusal itself writes the zeros.
  Barycentric L = {9, 9, 9, 9};
  EXPECT_EQ(flat.Contains({0.2, 0.2, 0}, &L), 0);
  EXPECT_EQ(L, (Barycentric{0, 0, 0, 0}));
  Corner point;
  // With all corners in one place, even a point equal to every node is refused.
  for (Coord3& p : point.nodes.Node_coord) p = {1, 1, 1};
  EXPECT_EQ(point.Contains({1, 1, 1}, &L), 0);
  EXPECT_EQ(L, (Barycentric{0, 0, 0, 0}));
}

TEST(PointLocation, VolumeRangeAndMeanEdge) {
  const Corner corner;
  const auto& q = corner.nodes.Node_coord;
  EXPECT_DOUBLE_EQ(SignedTetraVolume(q[0], q[1], q[2], q[3]), 1.0 / 6);
  EXPECT_DOUBLE_EQ(SignedTetraVolume(q[1], q[0], q[2], q[3]), -1.0 / 6);
  // Three edges along the axes have length 1 and the three between their ends have length sqrt(2),
  // a mean of about 1.207.
  EXPECT_DOUBLE_EQ(Element_averageEdgeLength(corner.nodes, corner.elements, 0),
                   (3 + 3 * std::sqrt(2.0)) / 6);
  // The argument raises the cube to z = 2 to 3. The range is written as the three minima followed
  // by the three maxima.
  const NodeTable nodes = cube_mesh::Nodes(2.0);
  double r[6] = {};
  Element_getRange(nodes, cube_mesh::Elements(), 2, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
  EXPECT_EQ(std::vector<double>(r, r + 6), (std::vector<double>{0, 0, 2, 1, 1, 3}));
}

TEST(PointLocation, InterpolationAtANodeIsItsVectorExactly) {
  const TetrahedronTable elements = cube_mesh::Elements();
  std::vector<Coord3> Node_vector;
  for (int i = 0; i < 8; ++i) Node_vector.push_back({0.1 * i, 1.0 / (i + 3), std::sqrt(i + 2.0)});
  // Element 3 is (0, 2, 3, 6).
  EXPECT_EQ(Element_getVector(elements, Node_vector, 3, {0, 0, 1, 0}), Node_vector[3]);
  // The weight is on the element's fourth node, which is node 6. The other three terms add exactly
  // zero, so the comparison can be exact.
  EXPECT_EQ(Element_getVector(elements, Node_vector, 3, {0, 0, 0, 1}), Node_vector[6]);
  const Coord3 mid = Element_getVector(elements, Node_vector, 3, {0.5, 0.5, 0, 0});
  for (int c = 0; c < 3; ++c)
    EXPECT_DOUBLE_EQ(mid[c], 0.5 * (Node_vector[0][c] + Node_vector[2][c]));
  EXPECT_ASSERTION(Element_getVector(elements, Node_vector, -1, {}), "0 <= elementId");
  // The cube has six elements, so 5 is the last valid id.
  EXPECT_ASSERTION(Element_getVector(elements, Node_vector, 6, {}), "elementId < NElements");
}

TEST(ElementBucket, SizedFromTheMeanEdgeWithMargins) {
  const NodeTable nodes = cube_mesh::Nodes();
  const TetrahedronTable elements = cube_mesh::Elements();
  const BuiltBucket cube(nodes, elements);
  // The link limit is the number of cells times 50 items, here 1 * 50. The slab further down gets
  // 11 * 11 * 1 * 50 = 6050.
  EXPECT_EQ(cube.line, " xCells 1 yCells 1 zCells 1 items 50 maxLinks 50 \n");
  double lo[3] = {}, hi[3] = {};
  Tamrix_Bucket3D_getMinRange(&cube.bucket, &lo[0], &lo[1], &lo[2]);
  Tamrix_Bucket3D_getMaxRange(&cube.bucket, &hi[0], &hi[1], &hi[2]);
  for (int k = 0; k < 3; ++k) {
    // The margin on each side is 1/23 of the unit extent, about 0.0435.
    EXPECT_DOUBLE_EQ(lo[k], -1.0 / 23);
    EXPECT_DOUBLE_EQ(hi[k], 1 + 1.0 / 23);
  }
  // Mean edge 1.0006 of cubes 0.25 high: 8 / 0.70039 cells along x and y,
  // one along the thin z axis.
  const cube_mesh::Grid slab = cube_mesh::CubeGrid(8, 8, 1, {1, 1, 0.25});
  EXPECT_EQ(BuiltBucket(slab.nodes, slab.elements).line,
            " xCells 11 yCells 11 zCells 1 items 50 maxLinks 6050 \n");
}

TEST(ElementBucket, CellsAreWidenedToFitTheLinkRange) {
  const double maxCells = INT32_MAX / 50.0;
  const auto product = [](const std::array<std::int32_t, 3>& n) {
    // The first factor is widened to 64 bits so that the product cannot overflow before it is
    // compared with the limit.
    return std::int64_t{n[0]} * n[1] * n[2];
  };
  // The counts are extent over width, and the 0.1 extent, which would give less than one cell, is
  // raised to 1.
  EXPECT_EQ(ElementBucketCells({10, 5, 0.1}, 1.0), (std::array<std::int32_t, 3>{10, 5, 1}));
  // Tiny elements far apart: 1e18 cells at their width.
  const auto wide = ElementBucketCells({1000, 1000, 1000}, 1e-3);
  // At 50 links a cell, at most 42,949,672 cells fit in INT32_MAX. For three equal axes that
  // allows 350 cells each, since 350^3 is 42,875,000 and 351^3 is 43,243,551.
  EXPECT_LE(product(wide) * 50, INT32_MAX);
  // The lower bound catches cells widened far more than the limit calls for.
  EXPECT_GT(product(wide), maxCells / 2);
  EXPECT_EQ(wide[0], wide[1]);
  EXPECT_EQ(wide[0], wide[2]);
  // An axis already at one cell leaves the others to shrink.
  const auto flat = ElementBucketCells({1e6, 1e6, 1e-9}, 1e-3);
  EXPECT_EQ(flat[2], 1);
  EXPECT_LE(product(flat) * 50, INT32_MAX);
  // Infinite and undefined extents end with one cell on their axis.
  EXPECT_EQ(ElementBucketCells({inf, 4, 2}, 1.0), (std::array<std::int32_t, 3>{1, 1, 1}));
  // The undefined axis leaves the counts 4 and 2 of the others alone, whereas the infinite one
  // above brings every axis down to one cell.
  EXPECT_EQ(ElementBucketCells({std::nan(""), 4, 2}, 1.0), (std::array<std::int32_t, 3>{1, 4, 2}));
}

TEST(ElementBucket, AnEmptyFlatOrPointMeshStops) {
  const NodeTable nodes = cube_mesh::Nodes();
  Tamrix_Bucket3D b;
  EXPECT_ASSERTION(Mesh_createElementBucket(&b, nodes, TetrahedronTable{}), "0 < NElements");
  Corner point;
  // Coinciding corners make every edge zero long, and a mean edge of zero gives no usable cell
  // width.
  for (Coord3& p : point.nodes.Node_coord) p = {1, 1, 1};
  EXPECT_ASSERTION(Mesh_createElementBucket(&b, point.nodes, point.elements), "0 < meanEdgeLength");
  Corner flat;
  // Here the edges do have length, so the mean edge passes and the missing z extent is what stops
  // the call.
  flat.nodes.Node_coord[3] = {1, 1, 0};
  EXPECT_ASSERTION(Mesh_createElementBucket(&b, flat.nodes, flat.elements),
                   "minRangeZ + tolerance < maxRangeZ");
}

TEST(ElementBucket, ASharedFaceGoesToTheElementEnteredLast) {
  const NodeTable nodes = cube_mesh::Nodes();
  const TetrahedronTable elements = cube_mesh::Elements();
  const BuiltBucket cube(nodes, elements);
  // The centroid of face (0, 2, 5), shared by elements 0 and 1.
  const Coord3 p = {2.0 / 3, 1.0 / 3, 1.0 / 3};
  std::vector<std::int32_t> holders;
  Barycentric L{};
  for (std::int32_t e = 0; e < 6; ++e)
    if (Element_containsPoint(nodes, elements, e, p, &L)) holders.push_back(e);
  // This confirms that both elements really hold the point, so the search below has a tie to
  // settle.
  EXPECT_EQ(holders, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(Mesh_findElementAt(cube.bucket, nodes, elements, p, &L), 1);
  Barycentric L1{};
  // The L's must belong to the element returned. Those of element 0 for the same point are in a
  // different node order.
  Element_containsPoint(nodes, elements, 1, p, &L1);
  EXPECT_EQ(L, L1);
  // Outside the mesh but inside the bucket's margins, and outside the bucket.
  L = {9, 9, 9, 9};
  // x = 1.02 is below the bucket's upper bound of about 1.0435, so the point is within its range
  // although no element holds it.
  EXPECT_EQ(Mesh_findElementAt(cube.bucket, nodes, elements, {1.02, 0.5, 0.5}, &L), -1);
  EXPECT_EQ(L, (Barycentric{}));
  EXPECT_EQ(Mesh_findElementAt(cube.bucket, nodes, elements, {5, 0.5, 0.5}, &L), -1);
  EXPECT_EQ(Mesh_findElementAt(cube.bucket, nodes, elements, {std::nan(""), 0, 0}, &L), -1);
}

// The bucket finds what testing every element finds: the last element that
// holds the point, or none.
TEST(ElementBucket, FindsWhatTheExhaustiveTestFinds) {
  const cube_mesh::Grid grid = cube_mesh::CubeGrid(3, 4, 2);
  const BuiltBucket built(grid.nodes, grid.elements);
  // The fixed seed gives the same 2000 points on each run.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> u(-0.5, 4.5);
  int found = 0;
  for (int i = 0; i < 2000; ++i) {
    const Coord3 p = {u(random), u(random), u(random) * 0.5};
    Barycentric L{};
    std::int32_t last = -1;
    // The loop does not stop at the first hit, because the bucket's answer for a point on a shared
    // face is the highest element id.
    for (std::int32_t e = 0; e < grid.elements.NElements; ++e)
      if (Element_containsPoint(grid.nodes, grid.elements, e, p, &L)) last = e;
    ASSERT_EQ(Mesh_findElementAt(built.bucket, grid.nodes, grid.elements, p, &L), last)
        << p[0] << " " << p[1] << " " << p[2];
    found += last != -1 ? 1 : 0;
  }
  // Without this floor the test could pass on points that lie outside the grid and match as -1 on
  // both sides.
  EXPECT_GT(found, 500);
}

// Tetrahedra k = (v_k, v_k+1, v_k+2, v_k+3) of points on the curve
// (t, t^2, t^3): any four of them span a volume, and tetrahedra k and k + 1
// share a face with their other corners on either side of it.
struct Chain {
  NodeTable nodes;
  TetrahedronTable elements;
  ElementNeighborTable<4> neighbors;
  explicit Chain(std::int32_t n) {
    // n tetrahedra over a sliding window of four nodes need n + 3 nodes.
    for (std::int32_t i = 0; i < n + 3; ++i)
      nodes.Node_coord.push_back({double(i), double(i * i), double(i * i * i)});
    nodes.NNodes = n + 3;
    for (std::int32_t k = 0; k < n; ++k) {
      elements.Element_nodeIds.push_back({k, k + 1, k + 2, k + 3});
      // Slot 0 holds the next tetrahedron and slot 2 the previous one. For the first, k - 1 is
      // already -1, the mark for no neighbour, while the last needs the explicit test.
      neighbors.Element_neighborIds.push_back({k + 1 < n ? k + 1 : -1, -1, k - 1, -1});
    }
    elements.NElements = n;
  }
  Coord3 Centroid(std::int32_t k) const {
    // A quarter of each corner gives a point whose four L's are all 0.25, well away from the
    // faces.
    Coord3 g{};
    for (const std::int32_t id : elements.Element_nodeIds[static_cast<std::size_t>(k)])
      for (int c = 0; c < 3; ++c) g[c] += 0.25 * nodes.Node_coord[static_cast<std::size_t>(id)][c];
    return g;
  }
  std::int32_t Near(std::int32_t start, const Coord3& p) const {
    Barycentric L{};
    return Mesh_findElementNear(nodes, elements, neighbors, start, p, &L);
  }
};

TEST(NearSearch, ReachesThreeStepsAlongAChain) {
  const Chain chain(7);
  Barycentric L{};
  // Each centroid is held by its own tetrahedron alone, so the results below depend only on how
  // far the search reaches.
  for (std::int32_t k = 0; k < 7; ++k)
    for (std::int32_t e = 0; e < 7; ++e)
      ASSERT_EQ(Element_containsPoint(chain.nodes, chain.elements, e, chain.Centroid(k), &L),
                e == k ? 1 : 0);
  EXPECT_EQ(chain.Near(3, chain.Centroid(3)), 3);
  EXPECT_EQ(chain.Near(0, chain.Centroid(1)), 1);
  EXPECT_EQ(chain.Near(0, chain.Centroid(3)), 3);
  EXPECT_EQ(chain.Near(6, chain.Centroid(3)), 3);
  // Element 4 is four steps from 0, one more than the search takes, so the point is not found
  // although an element holds it.
  EXPECT_EQ(chain.Near(0, chain.Centroid(4)), -1);
  EXPECT_EQ(chain.Near(5, chain.Centroid(1)), -1);
  L = {9, 9, 9, 9};
  EXPECT_EQ(
      Mesh_findElementNear(chain.nodes, chain.elements, chain.neighbors, 0, chain.Centroid(5), &L),
      -1);
  EXPECT_EQ(L, (Barycentric{}));
  // A point on the face of elements 1 and 2 goes to the nearer of the two.
  Coord3 f{};
  for (const std::int32_t id : {2, 3, 4})
    for (int c = 0; c < 3; ++c) f[c] += chain.nodes.Node_coord[static_cast<std::size_t>(id)][c] / 3;
  // Nodes 2, 3 and 4 belong to elements 1 and 2. From 0 these are one and two steps away, from 4
  // they are three and two.
  EXPECT_EQ(chain.Near(0, f), 1);
  EXPECT_EQ(chain.Near(4, f), 2);
}

// Elements of two shapes with neighbours as given: the holders are the
// corner tetrahedron, which holds the point, the others a copy moved away.
std::int32_t NearIn(const std::vector<std::array<std::int32_t, 4>>& table,
                    const std::vector<std::int32_t>& holders) {
  Corner mesh;
  for (int i = 0; i < 4; ++i) {
    Coord3 q = mesh.nodes.Node_coord[static_cast<std::size_t>(i)];
    // The copy, nodes 4 to 7, sits ten units along x, far from the point being sought. As the
    // holders all have the same shape, the id returned shows only the order of the search.
    q[0] += 10;
    mesh.nodes.Node_coord.push_back(q);
  }
  mesh.nodes.NNodes = 8;
  mesh.elements.Element_nodeIds.clear();
  for (std::size_t e = 0; e < table.size(); ++e) {
    const bool holds = std::count(holders.begin(), holders.end(), e) > 0;
    mesh.elements.Element_nodeIds.push_back(holds ? std::array<std::int32_t, 4>{0, 1, 2, 3}
                                                  : std::array<std::int32_t, 4>{4, 5, 6, 7});
  }
  mesh.elements.NElements = static_cast<std::int32_t>(table.size());
  ElementNeighborTable<4> neighbors{table};
  Barycentric L{};
  // The search starts at element 0, so row 0 of the table lists the first neighbours to be tried.
  // The rows need not agree with the geometry.
  return Mesh_findElementNear(mesh.nodes, mesh.elements, neighbors, 0, {0.2, 0.2, 0.2}, &L);
}

TEST(NearSearch, StepByStepInFileOrder) {
  constexpr std::int32_t x = -1;
  // In the second case row 0 lists 2 before 1, so 2 wins over the lower id, and the -1 in front of
  // it does not end the row. In the third, 5 is two steps away through 2, while 6 is three steps
  // away through 1 and 3. Following one branch to its end would find 6 first. In the last case
  // element 1 holds the point but cannot be reached, and no wider search takes over.
  const struct {
    const char* what;
    std::vector<std::array<std::int32_t, 4>> table;
    std::vector<std::int32_t> holders;
    std::int32_t found;
  } cases[] = {
      {"the start first", {{1, x, x, x}, {0, x, x, x}}, {0, 1}, 0},
      {"neighbours in file order", {{x, 2, 1, x}, {0, x, x, x}, {0, x, x, x}}, {1, 2}, 2},
      {"a whole step before the next",
       {{1, 2, x, x},
        {0, 3, x, x},
        {0, 5, x, x},
        {1, 6, x, x},
        {x, x, x, x},
        {2, x, x, x},
        {3, x, x, x}},
       {5, 6},
       5},
      {"three steps away", {{1, x, x, x}, {0, 2, x, x}, {1, 3, x, x}, {2, x, x, x}}, {3}, 3},
      {"four steps away",
       {{1, x, x, x}, {0, 2, x, x}, {1, 3, x, x}, {2, 4, x, x}, {3, x, x, x}},
       {4},
       -1},
      {"no neighbours", {{x, x, x, x}, {x, x, x, x}}, {1}, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(NearIn(c.table, c.holders), c.found) << c.what;
}

}  // namespace
