// The edge list: numbering in gathering order, edges on faces that share
// only a corner, its data errors and stops, an edge capacity short by one,
// the per-CPU pass, and the largest number of edges at one vertex.
#include <gtest/gtest.h>

#include "pre/fixture_grids.hpp"

namespace {

using testing_pre::FixtureGrid;
using testing_pre::ListTest;
using testing_pre::rec;

class EdgeList : public ListTest {
 protected:
  std::vector<std::array<std::int32_t, 2>> edges() const {
    std::vector<std::array<std::int32_t, 2>> e;
    for (std::int32_t k = 1; k <= c.NEDGE; ++k) e.push_back({g.LVEDGE(1, k), g.LVEDGE(2, k)});
    return e;
  }
};

TEST_F(EdgeList, NumberedInGatheringOrder) {
  // At vertex 1 the faces around it are 1 (1 3 2), 3 (3 1 4), 4 (4 1 2):
  // 1-3 comes first, then 2-1, then 1-4; then 2-3 and 2-4 at vertex 2.
  install(testing_pre::one_tetrahedron());
  ASSERT_EQ(run_lists(), 0) << err();
  EXPECT_EQ(edges(), (std::vector<std::array<std::int32_t, 2>>{{1, 3}, {1, 2}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));
  EXPECT_EQ((std::array{g.LEFACE(1, 1), g.LEFACE(2, 1), g.LEFACE(3, 1), g.LEFACE(4, 1), g.LEFACE(5, 1)}),
            (std::array{1, 4, 2, 0, 3}));

  install(testing_pre::hex_block(1, 1, 1));
  ASSERT_EQ(run_lists(), 0) << err();
  EXPECT_EQ(c.NEDGE, 12);
  EXPECT_EQ(list_faults(), std::vector<std::string>{});
}

TEST_F(EdgeList, FacesSharingOnlyACornerShareNoEdge) {
  FixtureGrid f;
  f.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  f.add_cell(testing_pre::oriented_tet(f, {1, 2, 3, 4}));
  f.add_cell(testing_pre::oriented_tet(f, {1, 5, 6, 7}));
  f.wall_everywhere();
  install(f);
  ASSERT_EQ(run_lists(), 0) << err();
  EXPECT_EQ(c.NEDGE, 12);
  EXPECT_EQ(list_faults(), std::vector<std::string>{});
}

TEST_F(EdgeList, FaceWithTwoCornersIsADataError) {
  install(testing_pre::one_tetrahedron());
  ASSERT_EQ(run_lists(facechk), 0);
  g.LCVFAC(3, 2) = 0;
  clear_output();
  int ierr = -1;
  ::LIST_EDGE(s, c, g, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(err(), rec(" ### ERROR : DATA ERROR") + rec("NO. OF VERTICES =", 2) + rec("IT MUST BE 3 OR 4") +
                       rec("FACE NO. =", 2) + rec("(LIST_EDGE)"));
  clear_output();
  pre::LIST_EDGE(s, c, g, pre::Pass::per_cpu, ierr);
  EXPECT_EQ(err(), rec("### ERROR : DATA ERROR") + rec("NO. OF VERTICES =", 2) + rec("IT MUST BE 3 OR 4") +
                       rec("FACE NO. =", 2) + rec("(LIST_EDGE_hpc)"));
}

TEST_F(EdgeList, EdgeOnOneFaceOnlyStopsTheProgram) {
  // Face 4's corners made 4 1 3: edges 1-2 and 2-4 then lie on one face.
  install(testing_pre::one_tetrahedron());
  ASSERT_EQ(run_lists(facein), 0);
  g.LCVFAC(3, 4) = 3;
  clear_output();
  int ierr = -1;
  EXPECT_EQ(stop_status([&] { ::LIST_EDGE(s, c, g, ierr); }), 1);
  EXPECT_EQ(err(), rec(" ERR-MSG: //local-edge no.=", 3, " //gl-face no=", 1, " //No edge specified : ", 0,
                       " //Face vertex no.= ", 1, 3, 2, 0, " //two cell no.=", 1, 2) +
                       rec(" ERR-MSG: //local-edge no.=", 3, " //gl-face no=", 2, " //No edge specified : ", 0,
                           " //Face vertex no.= ", 2, 3, 4, 0, " //two cell no.=", 1, 3) +
                       "STOP ERR: some edge NOT specified on face at LIST_EDGE\n");
}

TEST_F(EdgeList, CapacityShortByOneCountsEveryEdge) {
  // The edge list writes no edge beyond MEDGE (the checked build would
  // stop) and returns the full count, which the metric stage reports.
  const FixtureGrid f = testing_pre::hex_block(2, 2, 2);
  pre::GridSizes sz = ample(f);
  sz.MEDGE = 53;
  install(f, sz);
  ASSERT_EQ(run_lists(edge), 0) << err();
  EXPECT_EQ(c.NEDGE, 54);
}

TEST_F(EdgeList, PerCpuPassComparesTheEdgeCount) {
  install(testing_pre::two_hexahedra());
  ASSERT_EQ(run_lists(facein), 0);
  for (const std::int32_t nedge_h : {20, 19}) {
    clear_output();
    c.NEDGE = nedge_h;
    int ierr = -1;
    pre::LIST_EDGE(s, c, g, pre::Pass::per_cpu, ierr);
    EXPECT_EQ(c.NEDGE, nedge_h);
    const std::string count = rec("    ###    NEDGE_H= ", nedge_h, " NEDGE_LOCAL= ", 20);
    EXPECT_EQ(ierr, nedge_h == 20 ? 0 : 1);
    EXPECT_EQ(err(),
              nedge_h == 20 ? count : count + rec("### error : NEDGE not equal to NEDGE_h") + rec("(LIST_EDGE_hpc)"));
  }
}

TEST_F(EdgeList, LargestNumberOfEdgesAtOneVertex) {
  install(testing_pre::one_tetrahedron());
  ASSERT_EQ(run_lists(edge), 0);
  EXPECT_EQ(pre::list_edgvtx(2, c.NEDGE, c.NCV, g.LVEDGE), 3);
  EXPECT_EQ(pre::list_edgvtx(2, 0, c.NCV, g.LVEDGE), 0);
  install(testing_pre::hex_block(2, 2, 2));
  ASSERT_EQ(run_lists(edge), 0);
  EXPECT_EQ(pre::list_edgvtx(2, c.NEDGE, c.NCV, g.LVEDGE), 6);
}

}  // namespace
