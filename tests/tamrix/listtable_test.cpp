// The list table: lists sharing one link pool, removal, the free pool, and
// its assertions.
#include "tamrixlib/lib/tamrix_listtable.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tamrix/expect_assertion.hpp"

namespace {

using Items = std::vector<std::int32_t>;

// Adds and removes items on numbered lists and reads them back in link order, newest first. In
// walks one list from its start link to the end mark -1, and Lists puts the fixture's three lists
// side by side, so a change to the wrong list shows up too. The lists take links from a common
// pool and give them back on removal, which the tests follow through nLinks, maxLinks and the head
// of the free pool.
Items In(const Tamrix_ListTable* t, std::int32_t listIndex) {
  Items items;
  for (std::int32_t link = Tamrix_ListTable_startLinkIndexIn(t, listIndex); link != -1;
       link = Tamrix_ListTable_nextLinkIndex(t, link))
    items.push_back(Tamrix_ListTable_itemId(t, link));
  return items;
}

// 3 lists, 2 links per list on average.
class ListTable : public ::testing::Test {
 protected:
  // 3 lists times 2 links make a pool of 6, the figure the capacity checks below count on.
  void SetUp() override { Tamrix_ListTable_initialize(&t_, 3, 2); }
  void TearDown() override { Tamrix_ListTable_terminate(&t_); }
  std::vector<Items> Lists() const { return {In(&t_, 0), In(&t_, 1), In(&t_, 2)}; }
  Tamrix_ListTable t_;
};

TEST_F(ListTable, ListsShareOnePoolAndGiveNewestFirst) {
  EXPECT_EQ(Tamrix_ListTable_nLists(&t_), 3);
  EXPECT_EQ(t_.maxLinks, 6);
  EXPECT_EQ(Lists(), std::vector<Items>(3));
  // One list may hold more than the average while the total stays in the pool.
  for (std::int32_t id : {10, 11, 12, 13, 14}) Tamrix_ListTable_addItemIn(&t_, 1, id);
  // Five links on list 1 and one on list 2 use the pool up exactly, so nLinks equals maxLinks
  // while list 0 is still empty.
  Tamrix_ListTable_addItemIn(&t_, 2, 20);
  EXPECT_EQ(Lists(), (std::vector<Items>{{}, {14, 13, 12, 11, 10}, {20}}));
  EXPECT_EQ(t_.nLinks, t_.maxLinks);
}

TEST_F(ListTable, RemovalTakesOneOccurrenceAndKeepsTheOrder) {
  for (std::int32_t id : {1, 2, 3}) Tamrix_ListTable_addItemIn(&t_, 0, id);
  Tamrix_ListTable_removeItemIn(&t_, 1, 1);  // an empty list
  Tamrix_ListTable_removeItemIn(&t_, 0, 9);  // an item not on the list
  EXPECT_EQ(Lists(), (std::vector<Items>{{3, 2, 1}, {}, {}}));
  // -1 marks an empty free pool: the two removals that found nothing gave no link back.
  EXPECT_EQ(t_.startLinkIndexOfFreePool, -1);

  // Head, middle and tail are removed in turn because each changes a different link: the list's
  // start, a neighbour's next link, or the end of the chain.
  Tamrix_ListTable_removeItemIn(&t_, 0, 3);  // the head
  EXPECT_EQ(In(&t_, 0), (Items{2, 1}));
  Tamrix_ListTable_addItemIn(&t_, 0, 3);
  Tamrix_ListTable_removeItemIn(&t_, 0, 2);  // the middle
  EXPECT_EQ(In(&t_, 0), (Items{3, 1}));
  Tamrix_ListTable_removeItemIn(&t_, 0, 1);  // the tail
  EXPECT_EQ(In(&t_, 0), (Items{3}));

  Tamrix_ListTable_addItemIn(&t_, 2, 5);
  Tamrix_ListTable_addItemIn(&t_, 2, 5);
  Tamrix_ListTable_removeItemIn(&t_, 2, 5);  // added twice, stays once
  EXPECT_EQ(In(&t_, 2), (Items{5}));
  // The first three additions took three links. Removing item 3 freed one for its return, and
  // removing 2 and 1 freed two for the pair of 5s.
  EXPECT_EQ(t_.nLinks, 3);  // every addition after a removal reused a link
}

TEST(ListTableDeathTest, ThePoolIsFullAtMaxLinksUntilARemoval) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Tamrix_ListTable t;
  Tamrix_ListTable_initialize(&t, 2, 2);
  // Even ids go to list 0 and odd ids to list 1, which fills the pool of 2 * 2 = 4 links.
  for (std::int32_t id = 0; id < 4; ++id) Tamrix_ListTable_addItemIn(&t, id % 2, id);
  EXPECT_ASSERTION(Tamrix_ListTable_addItemIn(&t, 0, 4), "self->nLinks < self->maxLinks");
  Tamrix_ListTable_removeItemIn(&t, 1, 1);
  // Read before the next addition, since that takes this link out of the free pool.
  const std::int32_t freed = t.startLinkIndexOfFreePool;
  EXPECT_EQ(t.linkItemIds[freed], -1);
  Tamrix_ListTable_addItemIn(&t, 0, 4);
  // The link that held item 1 on list 1 now heads list 0, so a link belongs to no list for good.
  EXPECT_EQ(Tamrix_ListTable_startLinkIndexIn(&t, 0), freed);
  EXPECT_EQ(In(&t, 0), (Items{4, 2, 0}));
  EXPECT_EQ(In(&t, 1), (Items{3}));
  EXPECT_ASSERTION(Tamrix_ListTable_addItemIn(&t, 1, 5), "self->nLinks < self->maxLinks");
  Tamrix_ListTable_terminate(&t);
}

TEST(ListTableDeathTest, BrokenConditionsStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Tamrix_ListTable t;
  EXPECT_ASSERTION(Tamrix_ListTable_initialize(&t, 0, 2), "0 < nLists");
  // The list count is valid here, so that the check on the average is the one that fails.
  EXPECT_ASSERTION(Tamrix_ListTable_initialize(&t, 10, -1), "0 < nAverageLinksPerList");
  EXPECT_ASSERTION(Tamrix_ListTable_initialize(&t, 100000, 100000), "maxLinks <= INT32_MAX");

  Tamrix_ListTable_initialize(&t, 3, 2);
  const char* listRange = "0 <= listIndex && listIndex < self->nLists";
  // The two values lie just outside the valid indices 0 to 2, and all three functions must refuse
  // them.
  for (const std::int32_t listIndex : {-1, 3}) {
    EXPECT_ASSERTION(Tamrix_ListTable_startLinkIndexIn(&t, listIndex), listRange);
    EXPECT_ASSERTION(Tamrix_ListTable_addItemIn(&t, listIndex, 1), listRange);
    EXPECT_ASSERTION(Tamrix_ListTable_removeItemIn(&t, listIndex, 1), listRange);
  }
  Tamrix_ListTable_addItemIn(&t, 0, 1);
  const char* linkRange = "0 <= linkIndex && linkIndex < self->nLinks";
  // Index 1 is below maxLinks, which is 6, but one addition has handed out link 0 alone; the limit
  // is nLinks, not the capacity.
  EXPECT_ASSERTION(Tamrix_ListTable_itemId(&t, 1), linkRange);  // not handed out yet
  // The end mark is not a link, so a walk that failed to stop at it would end here.
  EXPECT_ASSERTION(Tamrix_ListTable_nextLinkIndex(&t, -1), linkRange);
  Tamrix_ListTable_terminate(&t);
}

}  // namespace
