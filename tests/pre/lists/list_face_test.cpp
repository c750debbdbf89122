// The face list: counts and invariants of the fixture grids, the numbering
// of the first faces, face matching, its data errors and the capacity
// report, the per-CPU pass.
#include <gtest/gtest.h>

#include "control/module_debug.hpp"
#include "pre/fixture_grids.hpp"

namespace {

using testing_pre::FixtureGrid;
using testing_pre::ListTest;
using testing_pre::rec;

// Checks the stage that turns the vertex lists of cells into a numbered face list, along with the
// two helpers it is tested beside: face matching and the lists of elements around a vertex. The
// grid tests install a small fixture grid, run the lists up to a chosen stage, then compare the
// counts in `c`, the arrays in `g` and the captured output with numbers worked out by hand. Output
// builds up between runs, so tests clear it before an exact comparison. The per-CPU test calls the
// stage directly, because there the counts already in `c` are input to be compared.
class FaceList : public ListTest {};

// The counts check one another. In the 2 x 2 x 2 block, 8 cells have 48 face slots and 12 faces
// are shared, which leaves 36 faces. The 24 boundary faces give one dummy cell each, so NCELB is 8
// + 24 = 32. With 27 vertices and 54 edges, 27 - 54 + 36 - 8 = 1, the expected Euler number.
TEST_F(FaceList, FixtureCountsAndInvariants) {
  struct Case {
    const char* what;
    FixtureGrid grid;
    std::int32_t niface, nface, ncelb, nedge;
  } cases[] = {
      {"one tetrahedron", testing_pre::one_tetrahedron(), 0, 4, 5, 6},
      {"two hexahedra sharing a face", testing_pre::two_hexahedra(), 1, 11, 12, 20},
      {"a pyramid and a tetrahedron sharing a triangle", testing_pre::pyramid_and_tetrahedron(), 1, 8, 9, 11},
      {"a cube of six tetrahedra", testing_pre::cube_of_six_tetrahedra(), 6, 18, 18, 19},
      {"2 x 2 x 2 hexahedra", testing_pre::hex_block(2, 2, 2), 12, 36, 32, 54},
      {"3 x 2 x 1 hexahedra", testing_pre::hex_block(3, 2, 1), 7, 29, 28, 46},
  };
  for (const Case& x : cases) {
    SCOPED_TRACE(x.what);
    install(x.grid);
    clear_output();
    ASSERT_EQ(run_lists(), 0) << err();
    EXPECT_EQ((std::array{c.NIFACE, c.NFACE, c.NCELB, c.NEDGE}), (std::array{x.niface, x.nface, x.ncelb, x.nedge}));
    EXPECT_EQ(c.NCV, c.NVRTX);
    EXPECT_EQ(euler_number(), 1);
    EXPECT_EQ(list_faults(), std::vector<std::string>{});
    // No face is split at a material interface in these grids, so control volumes and vertices
    // must keep the same numbers.
    for (std::int32_t v = 1; v <= c.NVRTX; ++v) EXPECT_EQ(g.LVRTCV(v), v);
    for (std::int32_t f = 1; f <= c.NFACE; ++f)
      for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.LCVFAC(k, f), g.lvface(k, f));
    // The two count lines on standard output.
    EXPECT_EQ(out().substr(0, out().find("     ###    New CV")),
              rec("    ###    INTER FACE : NIFACE= ", x.niface) + rec("    ###    TOTAL FACE: NFACE= ", x.nface));
  }
}

TEST_F(FaceList, FirstFacesInGatheringOrder) {
  // One tetrahedron: faces 1-4 in local face order, dummy cells 2-5.
  install(testing_pre::one_tetrahedron());
  ASSERT_EQ(run_lists(face), 0);
  const std::vector<std::vector<std::int32_t>> tet = {{1, 3, 2}, {2, 3, 4}, {3, 1, 4}, {4, 1, 2}};
  for (std::int32_t f = 1; f <= 4; ++f) {
    EXPECT_EQ(face_vertices(f), tet[static_cast<std::size_t>(f - 1)]);
    EXPECT_EQ(g.lcface(1, f), 1);
    EXPECT_EQ(g.lcface(2, f), 1 + f);
    EXPECT_EQ(g.lfcell(f, 1), f);
  }
  // Row 7 of lfcell holds the number of faces of the cell; rows 1 to 6 hold the faces themselves.
  EXPECT_EQ(g.lfcell(7, 1), 4);

  // Two hexahedra: the shared face first, in cell 1's order, then cell 1's
  // other five faces in local order, then cell 2's.
  install(testing_pre::two_hexahedra());
  ASSERT_EQ(run_lists(face), 0);
  EXPECT_EQ(face_vertices(1), (std::vector<std::int32_t>{2, 5, 11, 8}));
  // The shared face is local face 2 of cell 1 and local face 1 of cell 2, so both cells must point
  // to the single face number 1.
  EXPECT_EQ((std::array{g.lcface(1, 1), g.lcface(2, 1), g.lfcell(2, 1), g.lfcell(1, 2)}), (std::array{1, 2, 1, 1}));
  const std::int32_t first[10] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
  const std::int32_t local[10] = {1, 3, 4, 5, 6, 2, 3, 4, 5, 6};
  for (std::int32_t f = 2; f <= 11; ++f) {
    EXPECT_EQ(g.lcface(1, f), first[f - 2]);
    // Dummy cells follow the real cells in the order of the boundary faces. With 2 cells and 1
    // inner face, face f gets 2 + (f - 1) = 1 + f, so face 2 has dummy cell 3 and face 11 has 12.
    EXPECT_EQ(g.lcface(2, f), 1 + f);
    EXPECT_EQ(g.lfcell(local[f - 2], first[f - 2]), f);
  }
}

TEST_F(FaceList, TrianglePairsOnlyWithATriangle) {
  // A tetrahedron on three vertices of a prism's quadrilateral: its
  // triangle never pairs with the quadrilateral.
  FixtureGrid f;
  f.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}};
  f.add_cell({1, 2, 3, 4, 5, 6});                          // quadrilateral 2-3-6-5 on x + y = 1
  f.add_cell(testing_pre::oriented_tet(f, {2, 3, 5, 7}));  // triangle 2-3-5 on it
  f.wall_everywhere();
  install(f);
  ASSERT_EQ(run_lists(face), 0) << err();
  // With no pair made, the prism's 5 faces and the tetrahedron's 4 all stay boundary faces, 9 in
  // total.
  EXPECT_EQ(c.NIFACE, 0);
  EXPECT_EQ(c.NFACE, 9);
}

TEST_F(FaceList, CellDataErrors) {
  // The bad vertex count of a cell, also a used slot holding 0, a negative
  // number or a number above NVRTX: never an index.
  struct Case {
    const char* what;
    std::array<std::int32_t, 8> slots;
    // The position of the last filled slot, not the number of filled ones: 1 2 0 4 5 counts as 5.
    // That is an allowed count, so the hole at slot 3 is caught by the vertex range check instead.
    std::int32_t n;
    std::string extra;
  } cases[] = {
      {"seven vertices", {1, 2, 3, 4, 5, 6, 7, 0}, 7, ""},
      {"three vertices", {1, 2, 3, 0, 0, 0, 0, 0}, 3, ""},
      {"no vertex", {0, 0, 0, 0, 0, 0, 0, 0}, 0, ""},
      {"an empty slot before the last",
       {1, 2, 0, 4, 5, 0, 0, 0},
       5,
       rec("vertex no. =", 0, "it must be >=", 1, "and <=", 8)},
      {"a negative vertex", {1, -2, 3, 4, 0, 0, 0, 0}, 4, rec("vertex no. =", -2, "it must be >=", 1, "and <=", 8)},
      {"a vertex above NVRTX", {1, 2, 3, 9, 0, 0, 0, 0}, 4, rec("vertex no. =", 9, "it must be >=", 1, "and <=", 8)},
  };
  for (const Case& x : cases) {
    SCOPED_TRACE(x.what);
    // The sound cube is cell 1 and supplies 8 vertices, hence cell 2 and the upper bound 8 in the
    // messages.
    FixtureGrid f = testing_pre::hex_block(1, 1, 1);
    f.add_cell(std::vector<std::int32_t>(x.slots.begin(), x.slots.end()));
    install(f);
    clear_output();
    EXPECT_EQ(run_lists(face), 1);
    EXPECT_EQ(err(), rec(" ### error : data error") + rec("no. of vertices =", x.n) + rec("it must be 4,5,6 or 8") +
                         rec("cell no. =", 2) + x.extra + rec("(list_face)"));
  }
}

TEST_F(FaceList, InconsistentCellsAreReported) {
  // Two hexahedra listing their shared face in the same cyclic order: the
  // second mirrored in x.
  FixtureGrid same = testing_pre::two_hexahedra();
  // Swapping the two vertices of every x edge turns the cell inside out. It then lists the shared
  // face as 2 5 11 8, just as cell 1 does, where a proper neighbour runs the opposite way, 8 11 5
  // 2.
  same.cells[1] = {3, 2, 5, 6, 9, 8, 11, 12};
  install(same);
  EXPECT_EQ(run_lists(face), 1);
  EXPECT_EQ(err(), rec(" ### error : data error") + rec("the two cells share their vetices ", "in incorrect order") +
                       rec("cell no. =", 1, " and", 2) + rec("vertices of the face =", 2, 5, 11, 8) +
                       rec("(list_face)"));

  // A third hexahedron on the shared face of two.
  clear_output();
  FixtureGrid three = testing_pre::two_hexahedra();
  three.cells.push_back(three.cells[1]);
  // Materials run parallel to the cells, so a cell appended by hand needs its own entry.
  three.materials.push_back(1);
  install(three);
  EXPECT_EQ(run_lists(face), 1);
  EXPECT_EQ(err(), rec(" ### error : data error") + rec("the three cells are connected in the same face") +
                       rec("cell no. =", 1, ",", 3, " and", 2) + rec("vertices of the face =", 2, 5, 11, 8) +
                       rec("(list_face)"));
}

// A shortage is an error return, not a stop, and the counting goes on past the limit. The messages
// can therefore name the size really needed, and both shortages appear in one run.
TEST_F(FaceList, CapacityShortByOneReportsTheFullCounts) {
  const FixtureGrid f = testing_pre::hex_block(2, 2, 2);
  struct Case {
    const char* what;
    std::int32_t mface, mcell;
    std::string lines;
  } cases[] = {
      {"faces", 35, 32, rec(" ### error : memory unsufficient") + rec("mface must be >=", 36)},
      {"dummy cells", 36, 31, rec(" ### error : memory unsufficient") + rec("mcell must be >=", 32)},
      {"both", 35, 31,
       rec(" ### error : memory unsufficient") + rec("mface must be >=", 36) + rec(" ### error : memory unsufficient") +
           rec("mcell must be >=", 32)},
  };
  for (const Case& x : cases) {
    SCOPED_TRACE(x.what);
    pre::GridSizes sz = ample(f);
    sz.MFACE = x.mface;
    sz.MCELL = x.mcell;
    install(f, sz);
    clear_output();
    EXPECT_EQ(run_lists(face), 1);
    EXPECT_EQ(out(), rec("    ###    INTER FACE : NIFACE= ", 12) + rec("    ###    TOTAL FACE: NFACE= ", 36));
    EXPECT_EQ(err(), x.lines + rec("(list_facerr)") + rec("(list_face)"));
  }
}

TEST_F(FaceList, DebugSwitchTwoDumpsTheThreeArrays) {
  install(testing_pre::one_tetrahedron());
  module_debug::debug_switch(2) = 1;
  ASSERT_EQ(run_lists(face), 0);
  for (const char* label : {"array lfcell/list_face", "array lvface/list_face", "array lcface/list_face"})
    EXPECT_NE(out().find(label), std::string::npos) << label;
}

TEST_F(FaceList, PerCpuPassComparesTheFaceCount) {
  // A piece whose face count matches passes and returns its own dummy-cell
  // count; one that does not fails before any dump.
  install(testing_pre::two_hexahedra());
  module_debug::debug_switch(2) = 1;
  c.NFACE = 11;
  c.NCELB = 40;
  c.NCV = 12;
  int ierr = -1;
  pre::list_face(s, c, g, pre::Pass::per_cpu, ierr);
  // A different dummy-cell count is no error: the 40 set above is replaced by the local 2 + 10 =
  // 12. Only the face count has to agree.
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(c.NCELB, 12);
  EXPECT_EQ(c.NIFACE, 0);
  EXPECT_EQ(err(), rec("    ###    NFACE_H= ", 11, " NFACE_LOCAL= ", 11) +
                       rec("    ###    NCELB_H= ", 40, " NCELB_LOCAL= ", 12));
  EXPECT_EQ(out().find("INTER FACE"), std::string::npos);
  EXPECT_NE(out().find("array lfcell/list_face"), std::string::npos);

  clear_output();
  c.NFACE = 10;
  // Set again because the first pass overwrote it; finding 40 afterwards shows that a failed pass
  // leaves NCELB alone.
  c.NCELB = 40;
  pre::list_face(s, c, g, pre::Pass::per_cpu, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(c.NCELB, 40);
  EXPECT_EQ(err(), rec("### error : nface not equal to nface_h") + rec("(list_face)"));
  EXPECT_EQ(out(), "");

  // Its data errors carry their numbers.
  clear_output();
  // Emptying the last corner of cell 2 leaves 7 vertices. NFACE is still the wrong 10, yet only
  // the cell error is expected, so the cells are checked before the face counts are compared.
  g.lvcell(8, 2) = 0;
  pre::list_face(s, c, g, pre::Pass::per_cpu, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(err(), rec("### error 1 : data error") + rec("no. of vertices =", 7, 2) + rec("it must be 4,5,6 or 8") +
                       rec("cell no. =", 2) + rec("(list_face)"));
}

TEST(FaceMatching, MatchFaceVertices) {
  using pre::Face4;
  struct Case {
    Face4 a, b;
    // Expected results for a third argument of 0 (same vertices in any order), 1 (same cyclic
    // order) and -1 (reversed cyclic order). A triangle with the same vertices always fits one
    // direction, but a quadrilateral may fit neither: 1 3 2 4 is no rotation of 1 2 3 4 or of its
    // reverse.
    int same_set, same_way, other_way;
  } cases[] = {
      {{1, 2, 3, 0}, {1, 2, 3, 0}, 1, 1, 0},
      {{1, 2, 3, 0}, {3, 1, 2, 0}, 1, 1, 0},
      {{1, 2, 3, 0}, {2, 1, 3, 0}, 1, 0, 1},
      {{1, 2, 3, -1}, {3, 2, 1, 0}, 1, 0, 1},  // a fourth entry of 0 or less: a triangle
      {{1, 2, 3, 4}, {3, 2, 1, 4}, 1, 0, 1},
      {{1, 2, 3, 4}, {2, 3, 4, 1}, 1, 1, 0},
      {{1, 2, 3, 4}, {1, 3, 2, 4}, 1, 0, 0},
      {{1, 2, 3, 0}, {1, 2, 3, 4}, 0, 0, 0},  // a triangle never matches a quadrilateral
      {{1, 2, 3, 4}, {1, 2, 3, 5}, 0, 0, 0},
  };
  for (const Case& x : cases) {
    EXPECT_EQ(pre::match_face_vertices(x.a, x.b, 0), x.same_set);
    EXPECT_EQ(pre::match_face_vertices(x.a, x.b, 1), x.same_way);
    EXPECT_EQ(pre::match_face_vertices(x.a, x.b, -1), x.other_way);
  }
}

TEST(VertexElements, ElementsAroundEachVertexInIncreasingOrder) {
  pre::iarr2 lv(4, 3);
  const std::int32_t faces[3][4] = {{1, 2, 3, 0}, {3, 2, 4, 0}, {4, 1, 3, 2}};
  for (int e = 1; e <= 3; ++e)
    for (int k = 1; k <= 4; ++k) lv(k, e) = faces[e - 1][k - 1];
  const pre::VertexElements r = pre::list_onvrtx(4, 5, 3, lv);
  // The elements of vertex v are list[ip[v-1]] up to, but not including, list[ip[v]]. Vertex 2 has
  // entries 2 to 4, which are elements 1, 2 and 3. Vertex 5 is used by none, so its two offsets
  // are both 10, and the 0 slots of the triangles add nothing.
  EXPECT_EQ(r.ip, (std::vector<std::int64_t>{0, 2, 5, 8, 10, 10}));
  EXPECT_EQ(r.list, (std::vector<std::int32_t>{1, 3, 1, 2, 3, 1, 2, 3, 2, 3}));
  EXPECT_EQ(r.maxn, 3);
}

}  // namespace
