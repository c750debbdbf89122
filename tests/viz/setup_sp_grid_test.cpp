// The single-domain record: float32 coordinates, faces grouped by region,
// cells with their header word in FieldView's vertex order, counts by kind.
#include <gtest/gtest.h>

#include <array>

#include "grid_fixture.hpp"
#include "viz/domain/setup_sp_grid.hpp"
#include "viz_harness.hpp"

namespace {

using namespace testing_viz;

// The tests load a small grid of four cells, one of each kind, into the grid arrays and turn it
// into the one domain record that hangs on the list head. They then compare the record's
// coordinates, face offsets, cell columns and counts with values worked out by hand. The grid
// arrays are checked too, because the setup also fills cell_kind there.
class SetupSpGrid : public VizTest {
 protected:
  // The list starts empty on each call, as a head that holds a domain is refused. The returned
  // record belongs to head_, so a pointer from an earlier call dangles after the next one.
  // Starting err at -1 shows that the setup really sets it to 0.
  viz::GridObject* set_up(const char* grid_key, const char* result_key, bool av = false) {
    clear_out();
    head_ = viz::GridObject{};
    int err = -1;
    viz::setup_sp_grid(head_, g_, grid_key, result_key, av, err);
    EXPECT_EQ(err, 0);
    return head_.next.get();
  }
  // Row 0 of a cell's column is its header word, rows 1 to 8 are its vertex slots, with 0 in the
  // unused ones.
  static std::array<std::int32_t, 9> cell(const viz::GridObject& d, int c) {
    std::array<std::int32_t, 9> s{};
    for (int k = 0; k <= 8; ++k) s[static_cast<std::size_t>(k)] = d.cells(k, c);
    return s;
  }
  viz::GridArrays g_;
  viz::GridObject head_;
};

TEST_F(SetupSpGrid, OneRecordWithTheCellsInFieldViewOrder) {
  load_grid(cube_with_empty_region(), g_);
  const viz::GridObject* d = set_up("GF", "FF");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->cpu, 0);
  EXPECT_EQ(d->next, nullptr);
  ASSERT_EQ(d->nvrtx, 12);
  for (int i = 1; i <= 12; ++i)
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(d->cord(x, i), static_cast<float>(g_.grid_cord(x, i)));
  // Regions of 6, 3, 3 and 0 faces, in region order.
  EXPECT_EQ(d->nbface, 12);
  // Region r owns the faces start(r-1)+1 to start(r). Region 2 thus has 7 to 9, its face 2 being
  // column 8, and region 3 begins at column 10. The empty region 4 repeats 12.
  const std::int32_t start[] = {0, 6, 9, 12, 12};
  for (int r = 0; r <= 4; ++r) EXPECT_EQ(d->bface_start(r), start[r]);
  EXPECT_EQ(d->bface(3, 8), 12);  // region 2, face 2: 8 12 9 and 0
  EXPECT_EQ(d->bface(4, 8), 0);
  EXPECT_EQ(d->bface(1, 10), 1);  // region 3, face 1
  // The unit cube's hexahedron 1 2 5 4 7 8 11 10, prism 2 3 6 8 9 12,
  // pyramid 12 11 5 6 2 and tetrahedron 2 8 12 11.
  EXPECT_EQ(cell(*d, 1), (std::array<std::int32_t, 9>{1048576, 1, 2, 4, 5, 7, 8, 10, 11}));
  // The prism's slots are taken in the order 1, 4, 5, 2, 6, 3.
  EXPECT_EQ(cell(*d, 2), (std::array<std::int32_t, 9>{786432, 2, 8, 9, 3, 12, 6, 0, 0}));
  EXPECT_EQ(cell(*d, 3), (std::array<std::int32_t, 9>{524288, 12, 11, 5, 6, 2, 0, 0, 0}));
  // The tetrahedron's last vertex moves to the front, while the pyramid above keeps its order.
  EXPECT_EQ(cell(*d, 4), (std::array<std::int32_t, 9>{262144, 11, 2, 8, 12, 0, 0, 0, 0}));
  // Each count has its own decimal digit, so 1111 means one cell of each kind.
  EXPECT_EQ(d->ntet + 10 * d->nhex + 100 * d->nprism + 1000 * d->npyr, 1111);
  const char* kinds[] = {"hex", "prism", "pyr", "tet"};
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(g_.cell_kind(c).view(), runtime::fstr<5>(kinds[c - 1]).view());
  EXPECT_TRUE(d->wdist.empty());
  EXPECT_EQ(out(), "");
}

// The FieldView text grid keeps FieldView's hexahedron order, which its
// own output takes unchanged; every other pairing reorders.
TEST_F(SetupSpGrid, HexahedraOfTheFieldViewGridKeepTheirOrderOnlyForFieldViewOutput) {
  load_grid(unit_cube(), g_);
  // Against the order expected below, slots 3 and 4 and slots 7 and 8 are exchanged.
  EXPECT_EQ(cell(*set_up("FV", "FF"), 1), (std::array<std::int32_t, 9>{1048576, 1, 2, 5, 4, 7, 8, 11, 10}));
  for (const auto& [grid, result] : {std::pair{"FV", "AA"}, {"FV", "SY"}, {"GF", "FF"}, {"ST", "FF"}})
    EXPECT_EQ(cell(*set_up(grid, result), 1), (std::array<std::int32_t, 9>{1048576, 1, 2, 4, 5, 7, 8, 10, 11}))
        << grid << " " << result;
}

TEST_F(SetupSpGrid, CellsOfNoKnownKindAndTheWallDistance) {
  load_grid(unit_cube(), g_);
  g_.cell_vrtx(8, 1) = 0;  // seven ids
  g_.wdist.allocate(12);
  for (int i = 1; i <= 12; ++i) g_.wdist(i) = 0.1 * i;
  const viz::GridObject* d = set_up("GF", "FF", true);
  // The cell keeps its column, all zero, so the cells after it keep their numbers; no kind counts
  // it.
  EXPECT_EQ(cell(*d, 1), (std::array<std::int32_t, 9>{}));
  EXPECT_EQ(g_.cell_kind(1).view(), runtime::fstr<5>().view());
  EXPECT_EQ(d->nhex, 0);
  EXPECT_EQ(d->ntet + d->nprism + d->npyr, 3);
  ASSERT_EQ(d->wdist.size(), 12);
  EXPECT_EQ(d->wdist(7), static_cast<float>(0.7));
}

TEST_F(SetupSpGrid, AListThatHoldsADomainAlreadyIsRefused) {
  load_grid(unit_cube(), g_);
  set_up("GF", "FF");
  // Emptied so that a size of 4 afterwards can only come from the refused call.
  g_.cell_kind.allocate(0);
  clear_out();
  int err = -1;
  viz::setup_sp_grid(head_, g_, "GF", "FF", false, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(out(), rec("Grid object error."));
  EXPECT_EQ(head_.next->next, nullptr);
  EXPECT_EQ(g_.cell_kind.size(), 4);  // made, and blank, before the test
  EXPECT_EQ(g_.cell_kind(1).view(), runtime::fstr<5>().view());
}

}  // namespace
