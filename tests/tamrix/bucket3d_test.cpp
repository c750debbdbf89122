// The 3-D bucket: cells of points and boxes on each axis, filing under every
// cell of a box, the out-of-range list, removal, the free pool, and its
// assertions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tamrix/expect_assertion.hpp"
#include "tamrixlib/lib/tamrix_bucket3d.hpp"

namespace {

// Files item ids under points and boxes in a three-axis grid and checks which cells list them. In
// reads one cell through Walk, and CellsOf turns this round by searching the whole grid for an id,
// so a box's coverage can be compared as a list of cells. Whatever falls outside on some axis goes
// to a separate out-of-range list, and all lists share one pool of links. Initialization prints a
// line to standard error, which the tests capture both to check it and to keep it out of the death
// tests' exact match.
constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::nan("");

using Items = std::vector<std::int32_t>;
using Cell = std::array<std::int32_t, 3>;

// Returns the items newest first and stops at the end mark -1; a start of -1 gives an empty
// result.
Items Walk(const Tamrix_Bucket3D* b, std::int32_t link) {
  Items items;
  for (; link != -1; link = Tamrix_Bucket3D_nextLinkIndex(b, link))
    items.push_back(Tamrix_Bucket3D_itemId(b, link));
  return items;
}

// [0, 10] x [0, 5] x [-1, 1] in 10 x 5 x 2 unit cells, 2 links per cell on
// average.
class Bucket3D : public ::testing::Test {
 protected:
  // The capture has to surround the initialization, since that call prints the line. It is kept in
  // setUpLine_ because the test body runs after SetUp.
  void SetUp() override {
    ::testing::internal::CaptureStderr();
    Tamrix_Bucket3D_initialize(&b_, 0.0, 0.0, -1.0, 10.0, 5.0, 1.0, 10, 5, 2, 2);
    setUpLine_ = ::testing::internal::GetCapturedStderr();
  }
  void TearDown() override { Tamrix_Bucket3D_terminate(&b_); }
  // The indices must lie in 0 to 9, 0 to 4 and 0 to 1; one that does not stops with an assertion,
  // so outside items are read through OutOfRange.
  Items In(std::int32_t cx, std::int32_t cy, std::int32_t cz) const {
    return Walk(&b_, Tamrix_Bucket3D_startLinkIndexIn(&b_, cx, cy, cz));
  }
  Items OutOfRange() const { return Walk(&b_, Tamrix_Bucket3D_startLinkIndexOutOfRange(&b_)); }
  // The cells that hold the item.
  std::vector<Cell> CellsOf(std::int32_t itemId) const {
    // Cells come out with cz changing fastest, then cy, then cx, which is the order the expected
    // lists must follow. A cell that lists the id twice appears twice.
    std::vector<Cell> cells;
    for (std::int32_t cx = 0; cx < 10; ++cx)
      for (std::int32_t cy = 0; cy < 5; ++cy)
        for (std::int32_t cz = 0; cz < 2; ++cz)
          for (const std::int32_t id : In(cx, cy, cz))
            if (id == itemId) cells.push_back({cx, cy, cz});
    return cells;
  }
  Tamrix_Bucket3D b_;
  std::string setUpLine_;
};

TEST_F(Bucket3D, SetUpReportsRangeCellsAndLinks) {
  EXPECT_EQ(setUpLine_, " xCells 10 yCells 5 zCells 2 items 2 maxLinks 200 \n");
  double lo[3] = {}, hi[3] = {};
  std::int32_t n[3] = {};
  Tamrix_Bucket3D_getMinRange(&b_, &lo[0], &lo[1], &lo[2]);
  Tamrix_Bucket3D_getMaxRange(&b_, &hi[0], &hi[1], &hi[2]);
  Tamrix_Bucket3D_getNCells(&b_, &n[0], &n[1], &n[2]);
  EXPECT_EQ(std::vector<double>(lo, lo + 3), (std::vector<double>{0, 0, -1}));
  EXPECT_EQ(std::vector<double>(hi, hi + 3), (std::vector<double>{10, 5, 1}));
  EXPECT_EQ(std::vector<std::int32_t>(n, n + 3), (std::vector<std::int32_t>{10, 5, 2}));
  // 10 * 5 * 2 cells with 2 links on average give 200.
  EXPECT_EQ(b_.maxLinks, 200);
  EXPECT_EQ(b_.nLinks, 0);
  // This walks all 100 cells. With nLinks at 0 any start index other than -1 would stop in itemId,
  // so it also shows that each list begins empty.
  EXPECT_EQ(CellsOf(-1), std::vector<Cell>{});
  EXPECT_EQ(OutOfRange(), Items{});
}

TEST_F(Bucket3D, CellOfAPoint) {
  // The axes are worked out independently, and one outside index is enough to make the point out
  // of range. On z the range starts at -1, so z = 0 gives (0 - -1) / 1 = 1, the upper cell, and z
  // = -3 is cut to -1. Above the range the index is the cell count of that axis: 10, 5 or 2.
  const struct {
    double x, y, z;
    Cell cell;
    std::int32_t isOutOfRange;
  } cases[] = {
      {10.0, 5.0, 1.0, {9, 4, 1}, 0},  // upper faces belong to the last cells
      {10.5, 2.5, 0.5, {10, 2, 1}, 1},
      {3.0, 0.0, -1.0, {3, 0, 0}, 0},
      {3.0 - 5e-8, 1.0 - 5e-8, 0.0, {3, 1, 1}, 0},  // just below a face counts as on it
      {-0.5, 2.0, 0.0, {-1, 2, 1}, 1},
      {5.0, 7.0, 0.0, {5, 5, 1}, 1},
      {5.0, 2.0, -3.0, {5, 2, -1}, 1},
      {1e300, -1e300, 0.0, {10, -1, 1}, 1},  // huge, infinite and NaN positions
      {inf, 2.0, -inf, {10, 2, -1}, 1},
      {nan, nan, nan, {-1, -1, -1}, 1},
  };
  for (const auto& c : cases) {
    // No axis can give 1234, so an index that is not written shows up as a mismatch.
    Cell cell{1234, 1234, 1234};
    Tamrix_Bucket3D_getIndexAt(&b_, c.x, c.y, c.z, &cell[0], &cell[1], &cell[2]);
    EXPECT_EQ(cell, c.cell) << c.x << " " << c.y << " " << c.z;
    EXPECT_EQ(Tamrix_Bucket3D_isOutOfRange(&b_, cell[0], cell[1], cell[2]), c.isOutOfRange)
        << c.x << " " << c.y << " " << c.z;
  }
}

TEST_F(Bucket3D, CellsOfABox) {
  // Each axis is widened by the tolerance and then cut to the range -1 to cell count. The third
  // box equals the grid exactly and so reaches one step past every face. In the last, y lies
  // wholly above the grid, giving 5 to 5, and a NaN pair on z gives -1 to -1.
  const struct {
    double lo[3], hi[3];
    Cell c0, c1;
  } cases[] = {
      {{3.0, 0.5, -0.5}, {4.5, 1.5, 0.5}, {2, 0, 0}, {4, 1, 1}},  // x = 3 on a face: from 2
      {{3.5, 0.5, -0.5}, {4.5, 0.5, -0.5}, {3, 0, 0}, {4, 0, 0}},
      {{0.0, 0.0, -1.0}, {10.0, 5.0, 1.0}, {-1, -1, -1}, {10, 5, 2}},
      {{-1e300, 20.0, nan}, {1e300, 30.0, nan}, {-1, 5, -1}, {10, 5, -1}},
  };
  for (const auto& c : cases) {
    Cell c0{}, c1{};
    Tamrix_Bucket3D_getIndexWithin(&b_, c.lo[0], c.lo[1], c.lo[2], c.hi[0], c.hi[1], c.hi[2],
                                   &c0[0], &c0[1], &c0[2], &c1[0], &c1[1], &c1[2]);
    EXPECT_EQ(c0, c.c0) << c.lo[0];
    EXPECT_EQ(c1, c.c1) << c.lo[0];
  }
}

TEST_F(Bucket3D, ItemsGoUnderEveryCellOfTheirBoxAndOnceOutOfRange) {
  // x meets cells 3 and 4, y 0 and 1, z 0 and 1, so the item takes 2 * 2 * 2 = 8 links.
  Tamrix_Bucket3D_addItemWithin(&b_, 3.5, 0.5, -0.5, 4.5, 1.5, 0.5, 7);
  EXPECT_EQ(
      CellsOf(7),
      (std::vector<Cell>{
          {3, 0, 0}, {3, 0, 1}, {3, 1, 0}, {3, 1, 1}, {4, 0, 0}, {4, 0, 1}, {4, 1, 0}, {4, 1, 1}}));
  // Out on both ends of x and below y: many outside cells, one entry.
  Tamrix_Bucket3D_addItemWithin(&b_, -3.0, -2.0, 0.2, 12.0, 0.5, 0.3, 8);
  // Within the grid this box covers all ten x cells but just y cell 0 and z cell 1, hence 10.
  EXPECT_EQ(CellsOf(8).size(), 10u);
  Tamrix_Bucket3D_addItemAt(&b_, 50.0, 2.5, 0.5, 9);
  EXPECT_EQ(OutOfRange(), (Items{9, 8}));
  // Item 7 has 8 links, item 8 has 10 in cells and 1 out of range, and item 9 has 1 out of range.
  EXPECT_EQ(b_.nLinks, 8 + 10 + 1 + 1);

  // The same box must be passed again, because removal finds the cells from it. One call clears
  // the grid cells and the out-of-range entry together.
  Tamrix_Bucket3D_removeItemWithin(&b_, -3.0, -2.0, 0.2, 12.0, 0.5, 0.3, 8);
  Tamrix_Bucket3D_removeItemAt(&b_, 50.0, 2.5, 0.5, 9);
  EXPECT_EQ(CellsOf(8), std::vector<Cell>{});
  EXPECT_EQ(OutOfRange(), Items{});
  // Item 7 shares cells such as (3, 0, 1) with item 8, so its full count shows that removal
  // unlinks just the named id.
  EXPECT_EQ(CellsOf(7).size(), 8u);
}

TEST_F(Bucket3D, AnItemAddedTwiceIsRemovedOnce) {
  Tamrix_Bucket3D_addItemAt(&b_, 5.5, 2.5, 0.5, 1);
  Tamrix_Bucket3D_addItemAt(&b_, 5.5, 2.5, 0.5, 2);
  Tamrix_Bucket3D_addItemAt(&b_, 5.5, 2.5, 0.5, 1);
  EXPECT_EQ(In(5, 2, 1), (Items{1, 2, 1}));  // newest first
  Tamrix_Bucket3D_removeItemAt(&b_, 5.5, 2.5, 0.5, 1);
  // The order tells which copy went: taking the newer 1 from {1, 2, 1} leaves {2, 1}, while taking
  // the older would leave {1, 2}.
  EXPECT_EQ(In(5, 2, 1), (Items{2, 1}));
  Tamrix_Bucket3D_removeItemAt(&b_, 5.5, 2.5, 0.5, 3);  // absent: nothing changes
  EXPECT_EQ(In(5, 2, 1), (Items{2, 1}));
}

TEST_F(Bucket3D, FreedLinksAreReusedBeforeNLinksGrows) {
  // x runs from cell 1 to cell 2 while y and z stay in one cell, so this takes two links and the
  // next point a third.
  Tamrix_Bucket3D_addItemWithin(&b_, 1.5, 1.5, -0.5, 2.5, 1.5, -0.5, 1);  // two cells
  Tamrix_Bucket3D_addItemAt(&b_, 7.5, 3.5, 0.5, 2);
  Tamrix_Bucket3D_removeItemWithin(&b_, 1.5, 1.5, -0.5, 2.5, 1.5, -0.5, 1);
  EXPECT_EQ(b_.nLinks, 3);
  // Items 3 and 4 use up the two links given back, so nLinks stays at 3; item 5 finds the pool
  // empty and raises it to 4.
  Tamrix_Bucket3D_addItemAt(&b_, 8.5, 4.5, 0.5, 3);
  Tamrix_Bucket3D_addItemAt(&b_, 8.5, 4.5, 0.5, 4);
  EXPECT_EQ(b_.nLinks, 3);
  EXPECT_EQ(In(8, 4, 1), (Items{4, 3}));
  Tamrix_Bucket3D_addItemAt(&b_, 8.5, 4.5, 0.5, 5);
  EXPECT_EQ(b_.nLinks, 4);
}

TEST(Bucket3DDeathTest, BrokenConditionsStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Tamrix_Bucket3D b;
  // The arguments are three minima, three maxima, three cell counts and the average. Each call
  // breaks one condition, so the expected text identifies the axis or count at fault. The failing
  // calls run in child processes, so b stays uninitialized in the parent.
  EXPECT_ASSERTION(Tamrix_Bucket3D_initialize(&b, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1),
                   "minRangeX + tolerance < maxRangeX");
  EXPECT_ASSERTION(Tamrix_Bucket3D_initialize(&b, 0, 0, 0, 1, 5e-8, 1, 1, 1, 1, 1),
                   "minRangeY + tolerance < maxRangeY");
  EXPECT_ASSERTION(Tamrix_Bucket3D_initialize(&b, 0, 0, nan, 1, 1, 1, 1, 1, 1, 1),
                   "minRangeZ + tolerance < maxRangeZ");
  EXPECT_ASSERTION(Tamrix_Bucket3D_initialize(&b, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1), "0 < xCells");
  EXPECT_ASSERTION(Tamrix_Bucket3D_initialize(&b, 0, 0, 0, 1, 1, 1, 1, -1, 1, 1), "0 < yCells");
  EXPECT_ASSERTION(Tamrix_Bucket3D_initialize(&b, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1), "0 < zCells");
  EXPECT_ASSERTION(Tamrix_Bucket3D_initialize(&b, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0),
                   "0 < nAverageItemsPerCell");
  // Counts whose product passes the link range stop before anything is
  // allocated or written, even past 64 bits.
  EXPECT_ASSERTION(Tamrix_Bucket3D_initialize(&b, 0, 0, 0, 1, 1, 1, 1000, 1000, 1000, 50),
                   "maxLinks <= INT32_MAX");
  // The product is about 2 to the power 124, which a plain 64-bit multiplication cannot hold; the
  // limit has to be caught without relying on such a product.
  EXPECT_ASSERTION(
      Tamrix_Bucket3D_initialize(&b, 0, 0, 0, 1, 1, 1, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX),
      "maxLinks <= INT32_MAX");

  ::testing::internal::CaptureStderr();
  // Unit cells, 2 * 2 * 2 with one link each, give maxLinks = 8. The thread-safe style runs the
  // test again in the child up to the failing statement, so this call's line is captured there
  // too; otherwise it would stand before the assertion line and spoil the exact match.
  Tamrix_Bucket3D_initialize(&b, 0, 0, 0, 2, 2, 2, 2, 2, 2, 1);
  ::testing::internal::GetCapturedStderr();
  // Each row reverses one axis: 1.9 lies in cell 1 and the upper bound 0.5 in cell 0. Adding and
  // removing report the reversed positions, while getIndexWithin reports the reversed cells, so
  // each row carries two texts.
  const struct {
    double lo[3];
    const char *reversed, *cells;
  } reversedBoxes[] = {
      // up to (0.5, 0.5, 0.5), a cell below the lower bound
      {{1.9, 0.5, 0.5}, "minRangeX <= maxRangeX + tolerance", "*cx0_OUT <= *cx1_OUT"},
      {{0.5, 1.9, 0.5}, "minRangeY <= maxRangeY + tolerance", "*cy0_OUT <= *cy1_OUT"},
      {{0.5, 0.5, 1.9}, "minRangeZ <= maxRangeZ + tolerance", "*cz0_OUT <= *cz1_OUT"},
  };
  for (const auto& r : reversedBoxes) {
    EXPECT_ASSERTION(Tamrix_Bucket3D_addItemWithin(&b, r.lo[0], r.lo[1], r.lo[2], 0.5, 0.5, 0.5, 1),
                     r.reversed);
    EXPECT_ASSERTION(
        Tamrix_Bucket3D_removeItemWithin(&b, r.lo[0], r.lo[1], r.lo[2], 0.5, 0.5, 0.5, 1),
        r.reversed);
    Cell c0{}, c1{};
    EXPECT_ASSERTION(Tamrix_Bucket3D_getIndexWithin(&b, r.lo[0], r.lo[1], r.lo[2], 0.5, 0.5, 0.5,
                                                    &c0[0], &c0[1], &c0[2], &c1[0], &c1[1], &c1[2]),
                     r.cells);
  }
  // One assertion covers all three axes, so the text is the same whichever index is wrong. The
  // adjacent literals join into one string, which must match the condition character for
  // character.
  const char* inGrid =
      "0 <= cx && cx < self->xCells && 0 <= cy && cy < self->yCells && 0 <= cz && cz < "
      "self->zCells";
  EXPECT_ASSERTION(Tamrix_Bucket3D_startLinkIndexIn(&b, 2, 0, 0), inGrid);
  EXPECT_ASSERTION(Tamrix_Bucket3D_startLinkIndexIn(&b, 0, -1, 0), inGrid);
  // No item has been filed in this process, so nLinks is 0 and even link 0 is refused.
  EXPECT_ASSERTION(Tamrix_Bucket3D_itemId(&b, 0), "0 <= linkIndex && linkIndex < self->nLinks");

  // Eight links in all, shared by the cells.
  for (std::int32_t id = 0; id < 8; ++id) Tamrix_Bucket3D_addItemAt(&b, 0.5, 0.5, 0.5, id);
  // Cell (1, 1, 1) is empty, but cell (0, 0, 0) already holds all eight links, so the addition has
  // none to take.
  EXPECT_ASSERTION(Tamrix_Bucket3D_addItemAt(&b, 1.5, 1.5, 1.5, 8),
                   "self->nLinks < self->maxLinks");
  Tamrix_Bucket3D_terminate(&b);
}

}  // namespace
