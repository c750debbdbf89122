// Boundary domains of the faces and the boundary-face check: the highest
// domain at a seam, interface domains on inner faces between materials,
// the per-CPU rules, the check's three faults and the dummy cells'
// materials.
#include <gtest/gtest.h>

#include "pre/fixture_grids.hpp"

namespace {

using testing_pre::FixtureGrid;
using testing_pre::ListTest;
using testing_pre::rec;

class BoundaryFaces : public ListTest {};

TEST_F(BoundaryFaces, EveryBoundaryFaceGetsTheHighestDomainHoldingItsCorners) {
  // A domain "all" over every vertex before the six sides: each side's
  // faces go to the side; a later "again" over the zmax vertices takes those.
  FixtureGrid f = testing_pre::hex_block(2, 1, 1);
  std::vector<testing_pre::FixtureDomain> d = {{"all", module_boundary::kind_unset, {}}};
  for (std::int32_t v = 1; v <= 12; ++v) d[0].block.push_back(v);
  d.insert(d.end(), f.domains.begin(), f.domains.end());
  d.push_back({"again", module_boundary::kind_unset, f.vertices_at(2, 1)});
  f.domains = d;
  install(f);
  ASSERT_EQ(run_lists(facebc), 0);
  EXPECT_EQ(g.lbface(1, 1), 0);  // the inner face
  for (std::int32_t k = 2; k <= c.NFACE; ++k) {
    // The side all corners lie on: coordinate d at its lower or upper end.
    int want = 0;
    for (int axis = 1; axis <= 3; ++axis)
      for (const double at : {0.0, axis == 1 ? 2.0 : 1.0}) {
        bool all = true;
        for (const std::int32_t v : face_vertices(k)) all = all && g.cord(axis, v) == at;
        if (all) want = axis == 3 && at == 1.0 ? 8 : 2 * axis + (at == 0.0 ? 0 : 1);
      }
    EXPECT_EQ(g.lbface(1, k), want) << k;
  }
}

TEST_F(BoundaryFaces, InterfaceDomainsTakeInnerFacesBetweenMaterials) {
  // The interface domain's block holds every vertex: serial, it takes the
  // inner face between materials 1 and 2 and no boundary face; per CPU it
  // takes every boundary face (it comes after "outer") and no inner face.
  for (const std::int32_t m2 : {2, 1}) {
    SCOPED_TRACE(m2);
    FixtureGrid f = testing_pre::two_materials(true, 1, m2);
    f.domains[1].block = f.domains[0].block;
    install(f);
    ASSERT_EQ(run_lists(facebc), 0);
    EXPECT_EQ(g.lbface(1, 1), m2 == 2 ? 2 : 0);
    for (std::int32_t k = 2; k <= c.NFACE; ++k) EXPECT_EQ(g.lbface(1, k), 1) << k;
    g.lbface.fill(0);
    pre::list_facebc(s, c, g, pre::Pass::per_cpu);
    EXPECT_EQ(g.lbface(1, 1), 0);
    for (std::int32_t k = 2; k <= c.NFACE; ++k) EXPECT_EQ(g.lbface(1, k), 2) << k;
  }
}

TEST_F(BoundaryFaces, CheckFaults) {
  struct Case {
    const char* what;
    FixtureGrid grid;
    std::string lines;
  } cases[] = {
      {"a boundary face outside every domain",
       [] {
         FixtureGrid f = testing_pre::hex_block(1, 1, 1);
         f.domains.pop_back();  // no zmax
         return f;
       }(),
       rec(" ### error : data error") + rec("no boundary condtion is specified ", "for boundary face") +
           rec("vertices of the face =", 5, 6, 8, 7) + rec("cell no. who has the face =", 1) + rec("(list_facechk)")},
      {"a fluid cell next to a solid cell without an interface domain", testing_pre::two_materials(false),
       rec(" ### error : data error") + rec("boundary condtion must be specified ", "for interface of fluid & solid") +
           rec("vertices of the face =", 2, 5, 11, 8) + rec("cell no. who has the face =", 1, 2) +
           rec("(list_facechk)")},
  };
  for (const Case& x : cases) {
    SCOPED_TRACE(x.what);
    install(x.grid);
    ASSERT_EQ(run_lists(facebc), 0);
    clear_output();
    int ierr = 0;
    ::list_facechk(s, c, g, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(err(), x.lines);
  }
  // An inner face with a domain.
  install(testing_pre::two_hexahedra());
  ASSERT_EQ(run_lists(facebc), 0);
  g.lbface(1, 1) = 3;
  clear_output();
  int ierr = 0;
  ::list_facechk(s, c, g, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(err(), rec(" ### error : data error") +
                       rec("boundary condtion can not be specified ", "for internal face") +
                       rec("vertices of the face =", 2, 5, 11, 8) + rec("cell no. who has the face =", 1) +
                       rec("boundary condition no. =", 3) + rec("(list_facechk)"));
}

TEST_F(BoundaryFaces, PerCpuCheck) {
  // Faces that border another piece have no domain and pass; a fluid cell
  // next to a solid cell fails even where an interface domain covers the
  // face (the per-CPU pass gives inner faces no domain).
  FixtureGrid part = testing_pre::hex_block(1, 1, 1);
  part.domains.pop_back();
  install(part);
  ASSERT_EQ(run_lists(face), 0);
  int ierr = 0;
  pre::list_facebc(s, c, g, pre::Pass::per_cpu);
  pre::list_facechk(s, c, g, pre::Pass::per_cpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(err(), "");

  install(testing_pre::two_materials(true));
  ASSERT_EQ(run_lists(face), 0);
  pre::list_facebc(s, c, g, pre::Pass::per_cpu);
  pre::list_facechk(s, c, g, pre::Pass::per_cpu, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(err(), rec("### error 3 : data error") +
                       rec("boundary condtion must be specified ", "for interface of fluid & solid") +
                       rec("vertices of the face =", 2, 5, 11, 8) + rec("cell no. who has the face =", 1, 2) +
                       rec("(list_facechk_hpc)"));
  clear_output();
  g.lbface(1, 1) = 2;
  pre::list_facechk(s, c, g, pre::Pass::per_cpu, ierr);
  EXPECT_EQ(err(), rec("### error 2 : data error") +
                       rec("boundary condtion can not be specified ", "for internal face") +
                       rec("vertices of the face =", 2, 5, 11, 8) + rec("cell no. who has the face =", 1) +
                       rec("boundary condition no. =", 2) + rec("(list_facechk_hpc)"));
}

TEST_F(BoundaryFaces, DummyCellsTakeTheMaterialOfTheirCell) {
  // Two tetrahedra of materials 3 and 5 meeting at a corner.
  FixtureGrid f;
  f.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  f.add_cell(testing_pre::oriented_tet(f, {1, 2, 3, 4}), 3);
  f.add_cell(testing_pre::oriented_tet(f, {1, 5, 6, 7}), 5);
  f.wall_everywhere();
  install(f);
  ASSERT_EQ(run_lists(facechk), 0) << err();
  for (std::int32_t k = 1; k <= c.NFACE; ++k) EXPECT_EQ(g.lacell(g.lcface(2, k)), g.lacell(g.lcface(1, k))) << k;
  EXPECT_EQ((std::array{g.lacell(3), g.lacell(c.NCELB)}), (std::array{3, 5}));
}

}  // namespace
