// Material-interface faces: the split of a fluid-solid face, the new
// control volumes and the corners that use them (also at cells that touch
// the interface only at a corner), the edges on either side, and the
// stage's faults and stops.
#include <gtest/gtest.h>

#include "pre/fixture_grids.hpp"

namespace {

using testing_pre::FixtureGrid;
using testing_pre::ListTest;
using testing_pre::rec;

class InterfaceSplit : public ListTest {
 protected:
  int split() {
    int ierr = -1;
    ::list_facein(s, c, g, ierr);
    return ierr;
  }
  static std::string count_lines(std::int32_t knew, std::int32_t ncv, std::int32_t nnew) {
    return rec("    ###    New CV Number:", knew, " Be Created in list_facein") +
           rec("    ###    Total CV Number:", ncv) +
           rec("    ###    New Face Number:", nnew, " Be Created in list_facein");
  }
  // The materials of the cells whose faces use each control volume at a
  // corner: one each where every material has control volumes of its own.
  std::map<std::int32_t, std::set<std::int32_t>> cv_materials() const {
    std::map<std::int32_t, std::set<std::int32_t>> m;
    for (std::int32_t cell = 1; cell <= c.NCELL; ++cell)
      for (int t = 1; t <= g.lfcell(7, cell); ++t)
        for (int j = 1; j <= 4; ++j)
          if (const std::int32_t cv = g.LCVFAC(j, g.lfcell(t, cell)); cv > 0) m[cv].insert(g.lacell(cell));
    return m;
  }
  void expect_one_material_per_control_volume() const {
    for (const auto& [cv, mats] : cv_materials()) EXPECT_EQ(mats.size(), 1u) << "control volume " << cv;
    const auto m = cv_materials();
    for (std::int32_t e = 1; e <= c.NEDGE; ++e) EXPECT_EQ(m.at(g.LVEDGE(1, e)), m.at(g.LVEDGE(2, e))) << "edge " << e;
  }
};

TEST_F(InterfaceSplit, OneMaterialIsLeftAsItIs) {
  install(testing_pre::hex_block(2, 1, 1));
  ASSERT_EQ(run_lists(facebc), 0);
  const pre::GridCounts before = c;
  clear_output();
  EXPECT_EQ(split(), 0);
  EXPECT_EQ(out(), count_lines(0, 12, 0));
  EXPECT_EQ((std::array{c.NFACE, c.NCELB, c.NCV}), (std::array{before.NFACE, before.NCELB, before.NCV}));
  for (std::int32_t f = 1; f <= c.NFACE; ++f)
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.LCVFAC(k, f), g.lvface(k, f));
}

TEST_F(InterfaceSplit, FluidOnSolidMakesSixteenControlVolumes) {
  // Shared face 1 (2 5 11 8) of cells 1 (fluid) and 2 (solid), interface
  // domain 2: face 1 stays the fluid's, new face 12 is the solid's.
  install(testing_pre::two_materials(true));
  ASSERT_EQ(run_lists(facebc), 0);
  clear_output();
  ASSERT_EQ(split(), 0) << err();
  EXPECT_EQ(out(), count_lines(4, 16, 1));
  EXPECT_EQ((std::array{c.NFACE, c.NCELB, c.NCV}), (std::array{12, 14, 16}));
  EXPECT_EQ((std::array{g.lcface(1, 1), g.lcface(2, 1), g.lbface(1, 1), g.lbface(2, 1)}), (std::array{1, 13, 2, 12}));
  EXPECT_EQ((std::array{g.lcface(1, 12), g.lcface(2, 12), g.lbface(1, 12), g.lbface(2, 12)}),
            (std::array{2, 14, -2, 1}));
  EXPECT_EQ(face_vertices(1), (std::vector<std::int32_t>{2, 5, 11, 8}));
  EXPECT_EQ(face_vertices(12), (std::vector<std::int32_t>{8, 11, 5, 2}));
  EXPECT_EQ(g.lfcell(1, 2), 12);
  EXPECT_EQ((std::array{g.LVRTCV(13), g.LVRTCV(14), g.LVRTCV(15), g.LVRTCV(16)}), (std::array{2, 5, 8, 11}));
  // The solid's faces use the new control volumes, the fluid's the vertices.
  const std::map<std::int32_t, std::int32_t> new_cv = {{2, 13}, {5, 14}, {8, 15}, {11, 16}};
  for (std::int32_t f = 1; f <= c.NFACE; ++f)
    for (int k = 1; k <= 4; ++k) {
      const std::int32_t v = g.lvface(k, f);
      const bool of_solid = g.lcface(1, f) == 2;
      EXPECT_EQ(g.LCVFAC(k, f), of_solid && new_cv.count(v) ? new_cv.at(v) : v) << f << " " << k;
    }
  // Distinct edges on either side: the interface's four edges twice.
  ASSERT_EQ(run_lists(facechk), 0) << err();
  EXPECT_EQ(c.NEDGE, 24);
  expect_one_material_per_control_volume();
  EXPECT_EQ((std::array{g.lacell(13), g.lacell(14)}), (std::array{1, -1}));
}

TEST_F(InterfaceSplit, LowerMaterialFirstGivesItsFaceAway) {
  install(testing_pre::two_materials(true, -1, 1));
  ASSERT_EQ(run_lists(facein), 0) << err();
  EXPECT_EQ((std::array{g.lcface(1, 1), g.lcface(2, 1), g.lcface(1, 12), g.lcface(2, 12)}), (std::array{2, 14, 1, 13}));
  EXPECT_EQ(face_vertices(1), (std::vector<std::int32_t>{8, 11, 5, 2}));
  EXPECT_EQ(face_vertices(12), (std::vector<std::int32_t>{2, 5, 11, 8}));
  EXPECT_EQ((std::array{g.lfcell(2, 1), g.lfcell(1, 2)}), (std::array{12, 1}));
}

TEST_F(InterfaceSplit, CellsTouchingTheInterfaceAtACornerUseItsControlVolume) {
  // The solid cell 8 meets the fluid cell 1 only at the centre vertex 14,
  // and no cell that owns a new face is its neighbour.
  install(testing_pre::corner_fluid_block());
  ASSERT_EQ(run_lists(facechk), 0) << err();
  EXPECT_EQ(c.NCV, 34);
  std::int32_t centre = 0;
  for (std::int32_t cv = 28; cv <= 34; ++cv)
    if (g.LVRTCV(cv) == 14) centre = cv;
  ASSERT_NE(centre, 0);
  for (int t = 1; t <= 6; ++t)
    for (int k = 1; k <= 4; ++k)
      if (g.lvface(k, g.lfcell(t, 8)) == 14) {
        EXPECT_EQ(g.LCVFAC(k, g.lfcell(t, 8)), centre);
      }
  expect_one_material_per_control_volume();
}

TEST_F(InterfaceSplit, ThreeMaterialsAtAVertexAreReported) {
  FixtureGrid f = testing_pre::hex_block(2, 2, 1);
  f.materials = {1, -1, -2, -2};
  f.wall_everywhere("between");
  f.domains.back().kind = module_boundary::kind_interface;
  install(f);
  ASSERT_EQ(run_lists(facebc), 0);
  clear_output();
  EXPECT_EQ(split(), 1);
  EXPECT_EQ(err(), rec(" ### error : data error") + rec("three or more materials meet at interface vertex no. =", 5) +
                       rec("attribute no. =", -2, -1, 1) + rec("(list_facein)"));
}

TEST_F(InterfaceSplit, FacesAnInterfaceCannotSplit) {
  // Domain 2 set by hand on a boundary face and on an inner face of one
  // material (the boundary-face stage gives neither).
  install(testing_pre::two_materials(true));
  ASSERT_EQ(run_lists(facebc), 0);
  g.lbface(1, 3) = 2;
  clear_output();
  EXPECT_EQ(split(), 1);
  EXPECT_EQ(err(), rec(" ### error-1 : data error") +
                       rec("the face in interface boundary is boundary ", "face, not internal face") +
                       rec("vertices of the face =", 1, 2, 8, 7) + rec("cell no. who has the face =", 1) +
                       rec("boundary condition no. =", 2) + rec("(list_facein)"));

  install(testing_pre::two_materials(true, 4, 4));
  ASSERT_EQ(run_lists(facebc), 0);
  g.lbface(1, 1) = 2;
  clear_output();
  EXPECT_EQ(split(), 1);
  EXPECT_EQ(err(), rec(" ### error-2 : data error") +
                       rec("the two cells on interface boundary has ", "the same attribute with each other") +
                       rec("cell no. =", 1, " and", 2) + rec("attribute no. =", 4) +
                       rec("vertices of the face =", 2, 5, 11, 8) + rec("boundary condition no. =", 2) +
                       rec("(list_facein)"));
}

TEST_F(InterfaceSplit, SplitFaceMissingFromItsCellIsAProgramError) {
  for (const auto& [m1, m2, line, status] : {std::tuple{1, -1, " ### program error -1- (list_facein)", 231},
                                             std::tuple{-1, 1, " ### program error -2- (list_facein)", 230}}) {
    install(testing_pre::two_materials(true, m1, m2));
    ASSERT_EQ(run_lists(facebc), 0);
    const std::int32_t lower = m1 < m2 ? 1 : 2;
    for (int t = 1; t <= 6; ++t)
      if (g.lfcell(t, lower) == 1) g.lfcell(t, lower) = 0;
    clear_output();
    EXPECT_EQ(stop_status([&] { split(); }), status);
    EXPECT_EQ(out(), rec(line));
  }
}

TEST_F(InterfaceSplit, StopsAndCapacity) {
  // Two materials across a face that no interface domain covers: the count
  // lines, then the stop.
  install(testing_pre::two_materials(false));
  ASSERT_EQ(run_lists(facebc), 0);
  clear_output();
  EXPECT_EQ(stop_status([&] { split(); }), 1);
  EXPECT_EQ(out(), count_lines(0, 12, 0));
  EXPECT_EQ(err(), rec(" ERR: List inter-face of diff. mat. error") + "STOP  list_facein\n");

  // No vertex slot for the new control volumes.
  const FixtureGrid f = testing_pre::two_materials(true);
  pre::GridSizes sz = ample(f);
  sz.MVRTX = 12;
  install(f, sz);
  ASSERT_EQ(run_lists(facebc), 0);
  clear_output();
  EXPECT_EQ(stop_status([&] { split(); }), 1);
  EXPECT_EQ(err(), rec(" ### ERR: [mvrtx] Must great than ", 16) + rec(" ### Reset [mvrtx] in fort.1 file to ", 17));

  // One face short: the capacity report with the full counts.
  sz = ample(f);
  sz.MFACE = 11;
  install(f, sz);
  ASSERT_EQ(run_lists(facebc), 0);
  clear_output();
  EXPECT_EQ(split(), 1);
  EXPECT_EQ(err(), rec(" ### error : memory unsufficient") + rec("mface must be >=", 12) + rec("(list_facerr)") +
                       rec("(list_facein)"));
  EXPECT_EQ((std::array{c.NFACE, c.NCELB}), (std::array{12, 14}));
}

}  // namespace
