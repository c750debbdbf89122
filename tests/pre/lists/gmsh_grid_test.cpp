// The lists of a tetrahedral grid made by an outside mesh generator (the
// box of the grid-input tests, read by the FieldView reader with its six
// sides as wall domains) keep every invariant of the fixture grids.
#include <gtest/gtest.h>

#include "pre/fixture_grids.hpp"

namespace {

using testing_pre::ListTest;

class MeshGeneratorGrid : public ListTest {};

TEST_F(MeshGeneratorGrid, ListsOfAGmshTetrahedralBox) {
  copy_fixture("box_tet.fv", "box.fv");
  use_files("FV", {{"vertex", "box.fv"}});
  set_domains({{"xmin"}, {"xmax"}, {"ymin"}, {"ymax"}, {"zmin"}, {"zmax"}});
  for (int t = 1; t <= 6; ++t)
    for (int r = 1; r <= 3; ++r) module_boundary::bc_kind_table(r, t) = 1;
  module_boundary::bc_no.allocate(6);
  set_materials({1}, {});
  // 84 vertices, 198 tetrahedra, 160 boundary triangles.
  const std::int32_t nv = 84, nc = 198, nb = 160;
  s = {.MCELL = nc + nb, .MVRTX = nv, .MFACE = (4 * nc + nb) / 2, .MEDGE = 400, .MSSFBC = 1};
  pre::allocate_grid_arrays(s, g);
  c.NCELL = nc;
  c.NVRTX = nv;
  int ierr = -1;
  pre_read_griddata(s, c, g, ierr);
  ASSERT_EQ(ierr, 0) << err();
  ASSERT_EQ(run_lists(), 0) << err();
  // Four faces a cell, each inner face counted twice.
  EXPECT_EQ((std::array{c.NIFACE, c.NFACE, c.NCELB}), (std::array{(4 * nc - nb) / 2, (4 * nc + nb) / 2, nc + nb}));
  EXPECT_EQ(euler_number(), 1);
  EXPECT_EQ(list_faults(), std::vector<std::string>{});
  for (std::int32_t f = c.NIFACE + 1; f <= c.NFACE; ++f) EXPECT_GE(g.lbface(1, f), 1) << f;
}

}  // namespace
