// The tool chain on meshes made elsewhere: the gmsh ball of 898 tetrahedra
// (import, faces, boundary, edges, neighbours, wireframe) checked against
// what is counted and computed independently of the tools, and the cube of
// six tetrahedra for the wireframe of its twelve edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/tool_chain.hpp"
#include "common/tool_run.hpp"
#include "viewers/cube_mesh.hpp"

namespace {

using tool_chain::ReadRecords;
using tool_chain::RunChain;
using tool_chain::RunTool;
using tool_run::Lines;
using tool_run::WorkDir;

using Point = std::array<double, 3>;
using Ids3 = std::array<int, 3>;
// Face k leaves out corner k. In a tetrahedron of positive volume its corners run counterclockwise
// seen from outside: with corners at the origin, x, y and z, face 3 = {0, 2, 1} has y cross x = -z
// as its normal, away from corner 3.
constexpr int FaceNodeMap[4][3] = {{1, 2, 3}, {0, 3, 2}, {0, 1, 3}, {0, 2, 1}};
// Side k of a triangle leaves out corner k and runs the way the triangle does, 1 to 2, 2 to 0, 0
// to 1, so two triangles of the same orientation traverse a shared side in opposite directions.
constexpr int EdgeNodeMap[3][2] = {{1, 2}, {2, 0}, {0, 1}};

// The msh layout as the import reads it: tetrahedra, then points.
struct MshFile {
  std::vector<std::array<int, 4>> tetrahedra;
  std::vector<Point> points;
};

MshFile ReadMsh(const std::string& path) {
  std::ifstream in(path);
  MshFile m;
  std::size_t n = 0;
  in >> n;
  m.tetrahedra.resize(n);
  for (auto& t : m.tetrahedra) in >> t[0] >> t[1] >> t[2] >> t[3];
  in >> n;
  m.points.resize(n);
  for (Point& p : m.points) in >> p[0] >> p[1] >> p[2];
  // A failed extraction leaves the stream failed for the ones after it, so this one check covers
  // both counts and all the numbers.
  EXPECT_TRUE(in);
  return m;
}

// The format must take one int and then three doubles, in that order, since it is handed to
// snprintf at run time; a longer line than the buffer would be cut off.
std::string Format(const char* format, int i, const Point& p) {
  char line[128];
  std::snprintf(line, sizeof line, format, i, p[0], p[1], p[2]);
  return line;
}

// det(b - a, c - a, d - a) / 6.
double Volume(const Point& a, const Point& b, const Point& c, const Point& d) {
  const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]},
      w{d[0] - a[0], d[1] - a[1], d[2] - a[2]};
  return (u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
          u[2] * (v[0] * w[1] - v[1] * w[0])) /
         6.0;
}

// Gives a triangle one key whichever corner it starts from and whichever way round it is listed;
// the argument is a copy, so the caller keeps its order.
Ids3 Sorted(Ids3 ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Runs the import and the chain anew for each test. The mesh is also read directly from the msh
// file, so the tools' output is compared with something they did not write.
class Ball : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Copy(KSTRV_FIXTURES "/tools/ball_tetra.msh", "ball.msh");
    msh_ = ReadMsh(dir_.Path("ball.msh"));
    // The import must come before the chain, which reads the node and element files made here. A
    // failed assertion in SetUp keeps the test body from running on empty tables.
    ASSERT_TRUE(RunTool(dir_, TRELLAN_TETRA3D_IMPORT_MSH, {"ball.msh", "ball.node", "ball.elem"}));
    ASSERT_TRUE(RunChain(dir_, "ball"));
    nodes_ = ReadRecords<double, 3>(dir_.Read("ball.node"));
    faces_ = ReadRecords<int, 7>(dir_.Read("ball.face"));
    surfaceNodes_ = ReadRecords<double, 3>(dir_.Read("ball_s.node"));
    surface_ = ReadRecords<int, 3>(dir_.Read("ball_s.tri"));
  }
  WorkDir dir_;
  MshFile msh_;
  std::vector<std::array<double, 3>> nodes_, surfaceNodes_;
  std::vector<std::array<int, 7>> faces_;  // 3 node ids, element0, its face, element1, its face
  std::vector<std::array<int, 3>> surface_;
};

TEST_F(Ball, ImportWritesFixedPointNodesAndElementLinesEndingInABlank) {
  ASSERT_EQ(msh_.tetrahedra.size(), 898u);
  ASSERT_EQ(msh_.points.size(), 258u);
  const std::vector<std::string> nodeLines = Lines(dir_.Read("ball.node"));
  ASSERT_EQ(nodeLines.size(), 259u);
  EXPECT_EQ(nodeLines[0], "258");
  for (int i = 0; i < 258; ++i)
    EXPECT_EQ(nodeLines[static_cast<std::size_t>(i) + 1],
              Format("%d %f %f %f", i, msh_.points[static_cast<std::size_t>(i)]));
  const std::vector<std::string> elementLines = Lines(dir_.Read("ball.elem"));
  ASSERT_EQ(elementLines.size(), 899u);
  EXPECT_EQ(elementLines[0], "898");
  for (std::size_t i = 0; i < 898; ++i) {
    const auto& t = msh_.tetrahedra[i];
    // Compared as text because the blank after the last id is part of the format; reading the
    // numbers back would not notice it.
    EXPECT_EQ(elementLines[i + 1], std::to_string(i) + " " + std::to_string(t[0]) + " " +
                                       std::to_string(t[1]) + " " + std::to_string(t[2]) + " " +
                                       std::to_string(t[3]) + " ");
  }
}

TEST_F(Ball, FacesAreTheDistinctTriplesWithTheirOwners) {
  // Every triple of corners of every tetrahedron, counted.
  std::map<Ids3, int> met;
  // A triple met once lies on the boundary, one met twice between two tetrahedra. 898 * 4 = 3592
  // corner triples with 380 boundary faces leave 3212 / 2 = 1606 inner faces, 1986 in all.
  for (const auto& t : msh_.tetrahedra)
    for (const auto& k : FaceNodeMap) ++met[Sorted({t[k[0]], t[k[1]], t[k[2]]})];
  ASSERT_EQ(faces_.size(), met.size());
  std::set<Ids3> seen;
  for (const auto& f : faces_) {
    const Ids3 ids = Sorted({f[0], f[1], f[2]});
    // This has to stop the test: met[ids] below would insert an unknown triple with count 0.
    ASSERT_EQ(met.count(ids), 1u);
    // With the sizes equal and each face known to met, the absence of repeats means that the file
    // holds exactly the triples counted.
    EXPECT_TRUE(seen.insert(ids).second);
    EXPECT_EQ(f[5] == -1, met[ids] == 1);
    EXPECT_EQ(f[6] == -1, met[ids] == 1);
    // The ids in the local-face order of element0; element1 has the face too.
    const auto& t0 = msh_.tetrahedra[static_cast<std::size_t>(f[3])];
    const auto& k0 = FaceNodeMap[f[4]];
    // Not sorted, unlike the other comparisons: the order of the ids carries the orientation,
    // outward from element0, which the boundary takes over.
    EXPECT_EQ((Ids3{f[0], f[1], f[2]}), (Ids3{t0[k0[0]], t0[k0[1]], t0[k0[2]]}));
    if (f[5] != -1) {
      // The owner with the lower element number comes first. This is checked for inner faces
      // alone, as element1 is -1 on the boundary and must not be used as an index.
      EXPECT_LT(f[3], f[5]);
      const auto& t1 = msh_.tetrahedra[static_cast<std::size_t>(f[5])];
      const auto& k1 = FaceNodeMap[f[6]];
      // Sorted, because the second owner lists the same face in the opposite direction.
      EXPECT_EQ(Sorted({t1[k1[0]], t1[k1[1]], t1[k1[2]]}), ids);
    }
  }
  // The element face file points each local face at its face.
  const auto elementFaces = ReadRecords<int, 4>(dir_.Read("ball.eface"));
  ASSERT_EQ(elementFaces.size(), 898u);
  for (std::size_t e = 0; e < 898; ++e)
    for (int k = 0; k < 4; ++k) {
      const auto& f =
          faces_[static_cast<std::size_t>(elementFaces[e][static_cast<std::size_t>(k)])];
      const auto& t = msh_.tetrahedra[e];
      EXPECT_EQ(Sorted({f[0], f[1], f[2]}),
                Sorted({t[FaceNodeMap[k][0]], t[FaceNodeMap[k][1]], t[FaceNodeMap[k][2]]}));
    }
}

TEST_F(Ball, BoundaryFacesPointOutwardAndMapBackToTheirSources) {
  const auto p = [&](const auto& table, int i) { return table[static_cast<std::size_t>(i)]; };
  double meshVolume = 0.0;
  for (const auto& t : msh_.tetrahedra)
    meshVolume += Volume(p(nodes_, t[0]), p(nodes_, t[1]), p(nodes_, t[2]), p(nodes_, t[3]));
  // Signed volumes add up to the enclosed volume wherever the origin lies. A single face turned
  // inward would change the sum by twice its own share, and turning all of them would make it
  // negative.
  double enclosed = 0.0;  // signed volumes of the boundary faces with the origin
  for (const auto& f : surface_)
    enclosed +=
        Volume({0, 0, 0}, p(surfaceNodes_, f[0]), p(surfaceNodes_, f[1]), p(surfaceNodes_, f[2]));
  EXPECT_GT(enclosed, 0.0);
  EXPECT_NEAR(enclosed, meshVolume, 1e-12);
  // Slightly less than the unit ball's 4 pi / 3 = 4.18879, since flat faces cut inside the sphere.
  EXPECT_NEAR(meshVolume, 4.06417, 1e-5);

  // Nodes in ascending source order, at their sources' coordinates.
  const auto nodeSources = ReadRecords<int, 1>(dir_.Read("ball_s.nsrc"));
  ASSERT_EQ(nodeSources.size(), surfaceNodes_.size());
  for (std::size_t i = 0; i < nodeSources.size(); ++i) {
    if (i > 0) {
      // Strictly ascending also means that no mesh node appears twice on the surface.
      EXPECT_LT(nodeSources[i - 1][0], nodeSources[i][0]);
    }
    EXPECT_EQ(surfaceNodes_[i], p(nodes_, nodeSources[i][0]));
  }
  // Faces: one per face met once, in face order, with its corners.
  const auto faceSources = ReadRecords<int, 3>(dir_.Read("ball_s.fsrc"));
  ASSERT_EQ(faceSources.size(), surface_.size());
  std::size_t once = 0;
  for (const auto& f : faces_) once += f[5] == -1 ? 1 : 0;
  EXPECT_EQ(surface_.size(), once);
  for (std::size_t b = 0; b < faceSources.size(); ++b) {
    const auto& [faceId, element0, localFace] = faceSources[b];
    if (b > 0) {
      EXPECT_LT(faceSources[b - 1][0], faceId);
    }
    const auto& f = p(faces_, faceId);
    // Distinct ascending faces, each without a second owner and as many as there are such faces,
    // make the list complete: no boundary face is left out or repeated.
    EXPECT_EQ(f[5], -1);
    EXPECT_EQ(element0, f[3]);
    EXPECT_EQ(localFace, f[4]);
    // A surface corner is numbered in ball_s.node, so it goes through nodeSources to reach the
    // mesh numbering of the face. Corner c must match corner c, which keeps the outward order.
    for (std::size_t c = 0; c < 3; ++c)
      EXPECT_EQ(nodeSources[static_cast<std::size_t>(surface_[b][c])][0], f[c]);
  }
}

TEST_F(Ball, TheSurfaceIsClosedWithSymmetricNeighbours) {
  const auto edges = ReadRecords<int, 6>(dir_.Read("ball_s.edge"));
  for (const auto& e : edges) {
    // An edge with -1 here would have a triangle on one side only, an opening in the surface.
    EXPECT_NE(e[4], -1);
    EXPECT_LT(e[2], e[4]);
  }
  const std::size_t V = surfaceNodes_.size(), E = edges.size(), F = surface_.size();
  // Euler's formula V - E + F = 2 for a surface like a sphere, here 192 + 380 = 570 + 2. Written
  // as sums, it needs no subtraction of unsigned sizes.
  EXPECT_EQ(V + F, E + 2);
  const auto neighbors = ReadRecords<int, 3>(dir_.Read("ball_s.nbr"));
  ASSERT_EQ(neighbors.size(), F);
  for (std::size_t j = 0; j < F; ++j)
    for (std::size_t k = 0; k < 3; ++k) {
      // Neighbour k lies across side k as EdgeNodeMap numbers them. The search below finds which
      // side of the neighbour leads back to j.
      const int n = neighbors[j][k];
      ASSERT_TRUE(0 <= n && static_cast<std::size_t>(n) < F);
      const auto& back = neighbors[static_cast<std::size_t>(n)];
      const auto at = std::find(back.begin(), back.end(), static_cast<int>(j));
      ASSERT_NE(at, back.end());
      // Both sides of the shared edge join the same two nodes, in opposite
      // directions on a consistently oriented surface.
      const auto k2 = static_cast<std::size_t>(at - back.begin());
      const auto& a = surface_[j];
      const auto& b = surface_[static_cast<std::size_t>(n)];
      EXPECT_EQ(a[EdgeNodeMap[k][0]], b[EdgeNodeMap[k2][1]]);
      EXPECT_EQ(a[EdgeNodeMap[k][1]], b[EdgeNodeMap[k2][0]]);
    }
}

TEST_F(Ball, WireframeOfEveryEdgeTwiceAndOfNoneOnTheSmoothSurface) {
  // At angle 0 no two triangles lie close enough: every edge, from both sides.
  ASSERT_TRUE(RunTool(dir_, TRELLAN_TRI3D_WIREFRAME,
                      {"ball_s.node", "ball_s.tri", "ball_s.nbr", "0", "w"}));
  const auto lines = ReadRecords<double, 6>(dir_.Read("w"));
  // 380 triangles with three sides each give 1140 lines, twice the 570 edges.
  ASSERT_EQ(lines.size(), 2 * 570u);
  std::size_t i = 0;
  for (const auto& f : surface_)
    for (const auto& k : EdgeNodeMap) {
      const auto& a = surfaceNodes_[static_cast<std::size_t>(f[static_cast<std::size_t>(k[0])])];
      const auto& b = surfaceNodes_[static_cast<std::size_t>(f[static_cast<std::size_t>(k[1])])];
      for (std::size_t c = 0; c < 3; ++c) {
        // Half a unit in the sixth decimal, the most that rounding to six places can move a
        // coordinate. As i advances with the loops, the order of the lines is checked too.
        EXPECT_NEAR(lines[i][c], a[c], 5e-7);
        EXPECT_NEAR(lines[i][3 + c], b[c], 5e-7);
      }
      ++i;
    }
  // The ball's surface bends by less than 20 degrees everywhere.
  const tool_run::Run run = dir_.Start(TRELLAN_TRI3D_WIREFRAME,
                                       {"ball_s.node", "ball_s.tri", "ball_s.nbr", "20", "none"});
  // A wireframe without lines counts as a failure and leaves no file. Start is called directly
  // because RunTool would report the nonzero status as an error.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "NNodes=192\n");
  EXPECT_EQ(run.err, "Assertion failed: 0 < NWireframes\n");
  EXPECT_FALSE(dir_.Exists("none"));
}

TEST(Cube, WireframeAtThirtyDegreesIsTheTwelveEdgesFromBothSides) {
  WorkDir dir;
  dir.Write("cube.node", cube_mesh::NodeFile());
  dir.Write("cube.elem", cube_mesh::ElementFile());
  ASSERT_TRUE(RunChain(dir, "cube"));
  const auto run = dir.Start(TRELLAN_TRI3D_WIREFRAME,
                             {"cube_s.node", "cube_s.tri", "cube_s.nbr", "30", "cube.wire"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "NNodes=8\n");
  const auto lines = ReadRecords<double, 6>(dir.Read("cube.wire"));
  // The 12 boundary triangles have 36 sides: 24 lie on cube edges, where the faces meet at 90
  // degrees, and 12 on the six face diagonals, where the two triangles are coplanar and so stay
  // below 30.
  ASSERT_EQ(lines.size(), 24u);
  // Each cube edge twice, in opposite directions; no face diagonal.
  std::map<std::array<double, 6>, int> count;
  for (const auto& l : lines) {
    int differing = 0;
    // A cube edge changes one coordinate, a face diagonal two: node 0 to node 1 differs in x, node
    // 0 to node 2 in x and y.
    for (int c = 0; c < 3; ++c) differing += l[c] != l[3 + c] ? 1 : 0;
    EXPECT_EQ(differing, 1);
    ++count[l];
  }
  for (const auto& [l, n] : count) {
    EXPECT_EQ(n, 1);
    // Each directed line occurs once and its reverse exists, so the 24 lines form 12 pairs.
    // count() looks the reverse up without adding it to the map being walked.
    EXPECT_EQ(count.count({l[3], l[4], l[5], l[0], l[1], l[2]}), 1u);
  }
}

}  // namespace
