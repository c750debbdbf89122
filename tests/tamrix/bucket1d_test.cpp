// The 1-D bucket: cells of values and intervals, filing, removal, the free
// pool, and its assertions.
#include "tamrixlib/lib/tamrix_bucket1d.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "tamrix/expect_assertion.hpp"
#include "tamrixlib/lib/tamrix_base.hpp"

namespace {

// Checks a one-dimensional grid of linked lists by filing item ids under positions and reading the
// lists back. The fixture builds a fresh bucket per test; Walk follows the links from a start
// index, and Lists gathers the ten cells plus the out-of-range list so that one comparison covers
// the whole bucket. All lists draw on one link pool, so several tests also watch nLinks, which
// counts links ever taken from it and does not fall on removal. The tolerance is global state
// outside the bucket. Death tests run their failing statement in a child process, leaving the
// parent's bucket as it was.
constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::nan("");

// Follows the chain from link until the end mark -1, so an empty list, whose start is -1, gives an
// empty vector. The order is that of the links, newest item first. It serves cell lists and the
// out-of-range list alike, since both use the same links.
std::vector<std::int32_t> Walk(const Tamrix_Bucket1D* b, std::int32_t link) {
  std::vector<std::int32_t> items;
  for (; link != -1; link = Tamrix_Bucket1D_nextLinkIndex(b, link))
    items.push_back(Tamrix_Bucket1D_itemId(b, link));
  return items;
}

// [0, 10] in 10 cells, 2 links per cell on average.
class Bucket1D : public ::testing::Test {
 protected:
  void SetUp() override { Tamrix_Bucket1D_initialize(&b_, 0.0, 10.0, 10, 2); }
  // The tolerance outlives the bucket, so it is put back here. Without this, a test that sets it
  // to 0 would break later ones whose offsets of 5e-8 count as lying within 1e-07.
  void TearDown() override {
    Tamrix_Bucket1D_terminate(&b_);
    Tamrix_SetTolerance(1e-07);
  }
  // cx must be 0 to 9; -1 and 10, which getIndexAt can return, stop with an assertion here and are
  // read through OutOfRange instead.
  std::vector<std::int32_t> In(std::int32_t cx) const {
    return Walk(&b_, Tamrix_Bucket1D_startLinkIndexIn(&b_, cx));
  }
  std::vector<std::int32_t> OutOfRange() const {
    return Walk(&b_, Tamrix_Bucket1D_startLinkIndexOutOfRange(&b_));
  }
  // Every cell's items, then the out-of-range list's.
  std::vector<std::vector<std::int32_t>> Lists() const {
    // The result has 11 entries: index 0 to 9 for the cells and index 10 for the out-of-range
    // list. The loop bound matches the cell count given in SetUp.
    std::vector<std::vector<std::int32_t>> lists;
    for (std::int32_t cx = 0; cx < 10; ++cx) lists.push_back(In(cx));
    lists.push_back(OutOfRange());
    return lists;
  }
  Tamrix_Bucket1D b_;
};

using Items = std::vector<std::int32_t>;

// The capacity is cells times average, 10 * 2 = 20 links, while nLinks starts at 0 because no link
// has been handed out yet.
TEST_F(Bucket1D, SetUpReportsRangeAndCells) {
  double lo = 0, hi = 0;
  std::int32_t n = 0;
  Tamrix_Bucket1D_getMinRange(&b_, &lo);
  Tamrix_Bucket1D_getMaxRange(&b_, &hi);
  Tamrix_Bucket1D_getNCells(&b_, &n);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 10.0);
  EXPECT_EQ(n, 10);
  EXPECT_EQ(b_.maxLinks, 20);
  EXPECT_EQ(b_.nLinks, 0);
  EXPECT_EQ(Lists(), std::vector<Items>(11));
}

TEST_F(Bucket1D, CellOfAValue) {
  // Cells are 1 wide, so 9.5 falls in cell 9. Below the range the answer is -1 and above it 10,
  // however far away the value is. C++ leaves the conversion of a huge, infinite or NaN double to
  // int32 undefined, so these rows pin a definite cell for such input.
  const struct {
    double x;
    std::int32_t cx;
  } cases[] = {
      {10.0, 9},          // the upper end belongs to the last cell
      {10.0 - 5e-8, 9},   // within the tolerance of it
      {3.0, 3},
      {3.0 - 5e-8, 3},    // just below a boundary counts as on it
      {0.0, 0},
      {9.5, 9},
      {-0.5, -1},
      {10.5, 10},
      {1e300, 10},        // huge, infinite and NaN values are out of range
      {-1e300, -1},
      {inf, 10},
      {-inf, -1},
      {nan, -1},
  };
  for (const auto& c : cases) {
    // 1234 is no possible answer here, so an output left unwritten fails the comparison.
    std::int32_t cx = 1234;
    Tamrix_Bucket1D_getIndexAt(&b_, c.x, &cx);
    EXPECT_EQ(cx, c.cx) << "x = " << c.x;
  }
  // The valid cells are 0 to 9; the four calls test both sides of each limit.
  EXPECT_EQ(Tamrix_Bucket1D_isOutOfRange(&b_, -1), 1);
  EXPECT_EQ(Tamrix_Bucket1D_isOutOfRange(&b_, 0), 0);
  EXPECT_EQ(Tamrix_Bucket1D_isOutOfRange(&b_, 9), 0);
  EXPECT_EQ(Tamrix_Bucket1D_isOutOfRange(&b_, 10), 1);
}

TEST_F(Bucket1D, CellsOfAnInterval) {
  // The interval is widened by the tolerance at both ends before its cells are taken: 2.0 - 1e-07
  // lies in cell 1, and 4.5 + 1e-07 in cell 4. The results are then cut to -1 and 10, so one index
  // stands for everything beyond an end.
  const struct {
    double a, b;
    std::int32_t cx0, cx1;
  } cases[] = {
      {2.0, 4.5, 1, 4},     // a on a boundary takes the cell below too
      {2.5, 4.5, 2, 4},
      {-1.0, 0.5, -1, 0},   // cells -2 .. 0, reported from -1
      {3.0, 3.0, 2, 3},     // a value on a boundary meets both cells
      {0.0, 10.0, -1, 10},  // the whole range reaches past both ends
      {-50.0, -20.0, -1, -1},
      {20.0, 50.0, 10, 10},
      {-1e300, 1e300, -1, 10},
      {-inf, inf, -1, 10},
      {nan, nan, -1, -1},
  };
  for (const auto& c : cases) {
    std::int32_t cx0 = 1234, cx1 = 1234;
    Tamrix_Bucket1D_getIndexWithin(&b_, c.a, c.b, &cx0, &cx1);
    EXPECT_EQ(cx0, c.cx0) << "[" << c.a << ", " << c.b << "]";
    EXPECT_EQ(cx1, c.cx1) << "[" << c.a << ", " << c.b << "]";
  }
}

TEST_F(Bucket1D, ToleranceIsReadAtEachCall) {
  // The bucket was initialized under the old tolerance. With 0 the lower end 2.0 is no longer
  // widened into cell 1, so the answer starts at 2, which shows that no tolerance is kept from
  // SetUp.
  Tamrix_SetTolerance(0.0);
  EXPECT_EQ(Tamrix_GetTolerance(), 0.0);
  std::int32_t cx0 = 0, cx1 = 0;
  Tamrix_Bucket1D_getIndexWithin(&b_, 2.0, 4.5, &cx0, &cx1);
  EXPECT_EQ(cx0, 2);
  EXPECT_EQ(cx1, 4);
}

TEST_F(Bucket1D, ItemsGoUnderEveryCellTheyMeet) {
  Tamrix_Bucket1D_addItemWithin(&b_, 2.0, 4.5, 7);
  Tamrix_Bucket1D_addItemWithin(&b_, -1.0, 0.5, 8);
  // A single value on a boundary is filed under both neighbours, cells 2 and 3, although
  // getIndexAt names just cell 3 for it.
  Tamrix_Bucket1D_addItemAt(&b_, 3.0, 9);
  const std::vector<Items> expected = {{8}, {7}, {9, 7}, {9, 7}, {7}, {}, {}, {}, {}, {}, {8}};
  EXPECT_EQ(Lists(), expected);
  // Item 7 takes four links (cells 1 to 4), item 8 two (cell 0 and the out-of-range list) and item
  // 9 two, which makes 8. The cells -2 and -1 met by item 8 share one out-of-range entry.
  EXPECT_EQ(b_.nLinks, 8);

  // Removal works out the cells again from the position, so it needs the same interval or value
  // that the item was added with; other cells would not be searched.
  Tamrix_Bucket1D_removeItemWithin(&b_, -1.0, 0.5, 8);
  Tamrix_Bucket1D_removeItemAt(&b_, 3.0, 9);
  const std::vector<Items> left = {{}, {7}, {7}, {7}, {7}, {}, {}, {}, {}, {}, {}};
  EXPECT_EQ(Lists(), left);
}

TEST_F(Bucket1D, ValuesBeyondAnyCellAreOutOfRange) {
  // NaN and -inf map to -1, while 1e300 to inf maps to 10. Both sides end up on the same list,
  // newest first, and removal has to find them there by the same mapping.
  Tamrix_Bucket1D_addItemAt(&b_, nan, 1);
  Tamrix_Bucket1D_addItemWithin(&b_, 1e300, inf, 2);
  Tamrix_Bucket1D_addItemAt(&b_, -inf, 3);
  std::vector<Items> expected(11);
  expected[10] = {3, 2, 1};
  EXPECT_EQ(Lists(), expected);

  Tamrix_Bucket1D_removeItemAt(&b_, nan, 1);
  Tamrix_Bucket1D_removeItemWithin(&b_, 1e300, inf, 2);
  Tamrix_Bucket1D_removeItemAt(&b_, -inf, 3);
  EXPECT_EQ(Lists(), std::vector<Items>(11));
}

TEST_F(Bucket1D, RemovalKeepsTheOthersInOrder) {
  for (std::int32_t id : {1, 2, 3}) Tamrix_Bucket1D_addItemAt(&b_, 5.5, id);
  // Taken while three items are filed. The later addition reuses the link freed by removing the
  // head, so the count must be the same at the end.
  const std::int32_t links = b_.nLinks;

  Tamrix_Bucket1D_removeItemAt(&b_, 5.5, 4);  // absent: nothing changes
  Tamrix_Bucket1D_removeItemAt(&b_, 0.5, 1);  // empty list: nothing changes
  EXPECT_EQ(In(5), (Items{3, 2, 1}));

  Tamrix_Bucket1D_removeItemAt(&b_, 5.5, 3);  // the head
  EXPECT_EQ(In(5), (Items{2, 1}));
  Tamrix_Bucket1D_addItemAt(&b_, 5.5, 3);
  Tamrix_Bucket1D_removeItemAt(&b_, 5.5, 2);  // the middle
  EXPECT_EQ(In(5), (Items{3, 1}));
  Tamrix_Bucket1D_removeItemAt(&b_, 5.5, 1);  // the tail
  EXPECT_EQ(In(5), (Items{3}));
  EXPECT_EQ(b_.nLinks, links);
}

TEST_F(Bucket1D, AnItemFiledTwiceIsRemovedOnce) {
  Tamrix_Bucket1D_addItemAt(&b_, 5.5, 1);
  Tamrix_Bucket1D_addItemAt(&b_, 5.5, 1);
  // Removal stops after one match, so an item filed n times under a position needs n removals.
  Tamrix_Bucket1D_removeItemAt(&b_, 5.5, 1);
  EXPECT_EQ(In(5), (Items{1}));
}

TEST_F(Bucket1D, FreedLinksAreReusedBeforeNLinksGrows) {
  Tamrix_Bucket1D_addItemAt(&b_, 5.5, 1);
  Tamrix_Bucket1D_addItemAt(&b_, 6.5, 2);
  Tamrix_Bucket1D_addItemAt(&b_, 7.5, 3);
  // The items hold links 0, 1 and 2 in order of filing. Giving back 0 and then 2 leaves link 2 at
  // the front of the free pool.
  Tamrix_Bucket1D_removeItemAt(&b_, 5.5, 1);
  Tamrix_Bucket1D_removeItemAt(&b_, 7.5, 3);
  EXPECT_EQ(b_.nLinks, 3);
  EXPECT_EQ(b_.linkItemIds[0], -1);  // given-back links hold no item
  EXPECT_EQ(b_.linkItemIds[2], -1);

  Tamrix_Bucket1D_addItemAt(&b_, 8.5, 4);  // the last link given back first
  Tamrix_Bucket1D_addItemAt(&b_, 8.5, 5);
  EXPECT_EQ(b_.nLinks, 3);
  // Item 4 took link 2 and item 5 took link 0; item 5 is the newest, so the list of cell 8 starts
  // at link 0.
  EXPECT_EQ(Tamrix_Bucket1D_startLinkIndexIn(&b_, 8), 0);
  EXPECT_EQ(In(8), (Items{5, 4}));
  Tamrix_Bucket1D_addItemAt(&b_, 8.5, 6);  // pool empty: a new link
  EXPECT_EQ(b_.nLinks, 4);
}

TEST(Bucket1DDeathTest, LinksAreSharedUpToMaxLinks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Tamrix_Bucket1D b;
  // Two cells of width 0.5 with an average of 1 give maxLinks = 2. Both links go to cell 0, so the
  // addition at 0.7 fails although cell 1 is empty.
  Tamrix_Bucket1D_initialize(&b, 0.0, 1.0, 2, 1);
  Tamrix_Bucket1D_addItemAt(&b, 0.2, 1);
  Tamrix_Bucket1D_addItemAt(&b, 0.3, 2);  // one cell holds more than the average
  EXPECT_EQ(b.nLinks, b.maxLinks);
  EXPECT_ASSERTION(Tamrix_Bucket1D_addItemAt(&b, 0.7, 3), "self->nLinks < self->maxLinks");
  // Giving one link back is enough for the addition refused above, and the link moves from cell 0
  // to cell 1.
  Tamrix_Bucket1D_removeItemAt(&b, 0.2, 1);
  Tamrix_Bucket1D_addItemAt(&b, 0.7, 3);
  EXPECT_EQ(Walk(&b, Tamrix_Bucket1D_startLinkIndexIn(&b, 1)), (Items{3}));
  Tamrix_Bucket1D_terminate(&b);
}

TEST(Bucket1DDeathTest, BrokenConditionsStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Tamrix_Bucket1D b;
  // The bucket may be uninitialized here because each failing call runs in a child process; the
  // parent's b is first set up further down. A range must be wider than the tolerance, so 5e-8 is
  // too narrow, and NaN fails because a comparison with it is false.
  EXPECT_ASSERTION(Tamrix_Bucket1D_initialize(&b, 1.0, 1.0, 10, 2),
                   "minRangeX + tolerance < maxRangeX");
  EXPECT_ASSERTION(Tamrix_Bucket1D_initialize(&b, 1.0, 1.0 + 5e-8, 10, 2),
                   "minRangeX + tolerance < maxRangeX");
  EXPECT_ASSERTION(Tamrix_Bucket1D_initialize(&b, nan, 1.0, 10, 2),
                   "minRangeX + tolerance < maxRangeX");
  EXPECT_ASSERTION(Tamrix_Bucket1D_initialize(&b, 0.0, 1.0, 0, 2), "0 < xCells");
  EXPECT_ASSERTION(Tamrix_Bucket1D_initialize(&b, 0.0, 1.0, 10, 0), "0 < nAverageItemsPerCell");
  // A capacity that int32 links cannot index.
  EXPECT_ASSERTION(Tamrix_Bucket1D_initialize(&b, 0.0, 1.0, 100000, 100000),
                   "maxLinks <= INT32_MAX");

  Tamrix_Bucket1D_initialize(&b, 0.0, 10.0, 10, 2);
  // Passes because 4.00000005 <= 4.0 + 1e-07. It also puts links in use, so the itemId check below
  // tests the first index past a non-empty pool.
  Tamrix_Bucket1D_addItemWithin(&b, 4.0 + 5e-8, 4.0, 1);  // reversed within the tolerance
  EXPECT_ASSERTION(Tamrix_Bucket1D_addItemWithin(&b, 5.0, 4.0, 1),
                   "minRangeX <= maxRangeX + tolerance");
  EXPECT_ASSERTION(Tamrix_Bucket1D_removeItemWithin(&b, 5.0, 4.0, 1),
                   "minRangeX <= maxRangeX + tolerance");
  // This function compares cells, not positions: 6.0 gives cell 5 and 4.0 gives cell 4. For -30
  // and -40 both results would be -1 after cutting, so the order has to be judged before that.
  std::int32_t cx0 = 0, cx1 = 0;
  EXPECT_ASSERTION(Tamrix_Bucket1D_getIndexWithin(&b, 6.0, 4.0, &cx0, &cx1),
                   "*cx0_OUT <= *cx1_OUT");
  EXPECT_ASSERTION(Tamrix_Bucket1D_getIndexWithin(&b, -30.0, -40.0, &cx0, &cx1),
                   "*cx0_OUT <= *cx1_OUT");  // both below the range, still reversed
  EXPECT_ASSERTION(Tamrix_Bucket1D_startLinkIndexIn(&b, -1), "0 <= cx && cx < self->xCells");
  EXPECT_ASSERTION(Tamrix_Bucket1D_startLinkIndexIn(&b, 10), "0 <= cx && cx < self->xCells");
  EXPECT_ASSERTION(Tamrix_Bucket1D_itemId(&b, b.nLinks),
                   "0 <= linkIndex && linkIndex < self->nLinks");
  // -1 is the end mark of a chain, so a walk must test for it before asking for the next link.
  EXPECT_ASSERTION(Tamrix_Bucket1D_nextLinkIndex(&b, -1),
                   "0 <= linkIndex && linkIndex < self->nLinks");
  Tamrix_Bucket1D_terminate(&b);
}

}  // namespace
