/*
 * Keeps a fixed number of item lists chosen by index, checking the index and leaving the chaining
 * to the shared link functions. Initialization sets every list empty and sizes one link pool for
 * all of them, so a long list can use links that short ones leave free.
 */
#include "tamrix_listtable.hpp"

#include "tamrix_assert.hpp"

void Tamrix_ListTable_initialize(Tamrix_ListTable* self, std::int32_t nLists,
                                 std::int32_t nAverageLinksPerList) {
  TAMRIX_ASSERT(0 < nLists);
  TAMRIX_ASSERT(0 < nAverageLinksPerList);
  self->nLists = nLists;
  Tamrix_AllocateIndexs(self->startLinkIndexs, nLists, -1, "self->startLinkIndexs != NULL");
  // Multiplied in 64 bits, so that 100,000 lists of 100,000 links reach the INT32_MAX assertion as
  // 10,000,000,000 instead of overflowing.
  Tamrix_Links_initialize(self, std::int64_t{nLists} * nAverageLinksPerList);
}

void Tamrix_ListTable_terminate(Tamrix_ListTable* self) {
  self->startLinkIndexs = {};
  // With no lists left, every list index fails its bounds check.
  self->nLists = 0;
  Tamrix_Links_terminate(self);
}

std::int32_t Tamrix_ListTable_nLists(const Tamrix_ListTable* self) { return self->nLists; }

std::int32_t Tamrix_ListTable_startLinkIndexIn(const Tamrix_ListTable* self,
                                               std::int32_t listIndex) {
  TAMRIX_ASSERT(0 <= listIndex && listIndex < self->nLists);
  return self->startLinkIndexs[listIndex];
}

std::int32_t Tamrix_ListTable_nextLinkIndex(const Tamrix_ListTable* self, std::int32_t linkIndex) {
  return Tamrix_Links_nextLinkIndex(self, linkIndex);
}

std::int32_t Tamrix_ListTable_itemId(const Tamrix_ListTable* self, std::int32_t linkIndex) {
  return Tamrix_Links_itemId(self, linkIndex);
}

void Tamrix_ListTable_addItemIn(Tamrix_ListTable* self, std::int32_t listIndex,
                                std::int32_t itemId) {
  TAMRIX_ASSERT(0 <= listIndex && listIndex < self->nLists);
  Tamrix_Links_addItem(self, &self->startLinkIndexs[listIndex], itemId);
}

void Tamrix_ListTable_removeItemIn(Tamrix_ListTable* self, std::int32_t listIndex,
                                   std::int32_t itemId) {
  TAMRIX_ASSERT(0 <= listIndex && listIndex < self->nLists);
  Tamrix_Links_removeItem(self, &self->startLinkIndexs[listIndex], itemId);
}
