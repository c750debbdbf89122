// The FieldView element header word, the cell kinds by count of vertex
// ids, and the boundary and element tables of the grid.
#include <gtest/gtest.h>

#include <vector>

#include "grid_fixture.hpp"
#include "viz/fieldview/fv_tables.hpp"
#include "viz_harness.hpp"

namespace {

using namespace testing_viz;

class FvTables : public VizTest {};

TEST_F(FvTables, HeaderWordsCarryTheShapeCodeAndTheWallValues) {
  struct Case {
    std::int32_t kind;
    std::vector<std::int32_t> walls;
    std::int32_t word;
    std::string line;
  };
  // The word is the shape code shifted by 18 bits plus three bits for each face, the first face
  // lowest. Kinds 1 to 4 have the codes 1, 4, 3 and 2. Four walls of 7 fill twelve bits: 262144 +
  // 4095 = 266239. A wall value outside 0 to 7 or an unknown kind gives the word 0 and an error
  // line.
  const Case cases[] = {
      {1, {0, 0, 0, 0}, 262144, ""},
      {2, {0, 0, 0, 0, 0, 0}, 1048576, ""},
      {3, {0, 0, 0, 0, 0}, 786432, ""},
      {4, {0, 0, 0, 0, 0}, 524288, ""},
      {1, {7, 7, 7, 7}, 266239, ""},
      {2, {1, 0, 0, 0, 0, 2}, 1048576 + 1 + (2 << 15), ""},
      {1, {0, 8, 0, 0}, 0, rec("ERROR:  Bad wall value")},
      {1, {0, 0, 0, -1}, 0, rec("ERROR:  Bad wall value")},
      {5, {0, 0, 0, 0}, 0, rec("ERROR:  Unknown element type")},
      {0, {}, 0, rec("ERROR:  Unknown element type")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    clear_out();
    EXPECT_EQ(viz::encode_fv_elem_header(c.kind, c.walls), c.word);
    EXPECT_EQ(out(), c.line);
  }
}

TEST_F(FvTables, ElementTableTakesTheKindFromTheCountOfPositiveIds) {
  viz::GridArrays g;
  load_grid(unit_cube(), g);
  // Cell 4, a tetrahedron, given its ids in slots 1, 2, 3 and 5; cell 2
  // cut to three ids.
  for (int s = 1; s <= 8; ++s) g.cell_vrtx(s, 4) = 0;
  // The gap at slot 4 shows that the ids are counted, not taken up to the first empty slot: four
  // positive ids make a tetrahedron wherever they stand.
  g.cell_vrtx(1, 4) = 2, g.cell_vrtx(2, 4) = 8, g.cell_vrtx(3, 4) = 12, g.cell_vrtx(5, 4) = 11;
  // Neither 0 nor -1 counts as an id. Three ids fit no kind, so cell 2 gets a blank kind and the
  // header word 0.
  for (int s = 4; s <= 8; ++s) g.cell_vrtx(s, 2) = -1;
  runtime::farray<std::int32_t, 1> header;
  viz::init_fv_elem_table(g, header);
  const char* kinds[] = {"hex", "", "pyr", "tet"};
  const std::int32_t words[] = {1048576, 0, 524288, 262144};
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(g.cell_kind(c).view(), runtime::fstr<5>(kinds[c - 1]).view()) << c;
    EXPECT_EQ(header(c), words[c - 1]) << c;
  }
}

TEST_F(FvTables, BoundaryTableHoldsOneTypePerRegion) {
  viz::GridArrays g;
  load_grid(cube_with_empty_region(), g);
  viz::FvBoundaryTable t;
  // Starts at -1 so that the 0 checked below must have been set by the call.
  int err = -1;
  viz::setup_fv_boundary_table(g, t, err);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(t.count, 4);
  EXPECT_EQ(t.name(4).view(), runtime::fstr<80>("  empty").view());  // left as the grid has it
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(t.result_flag(k) + t.normal_flag(k), 0);

  TestGrid none = unit_cube();
  none.regions.clear();
  // The same grid and table are used again, so the four entries from before must be gone and not
  // merely left uncounted.
  load_grid(none, g);
  viz::setup_fv_boundary_table(g, t, err);
  EXPECT_EQ(t.count, 0);
  EXPECT_EQ(t.name.size(), 0);
}

}  // namespace
