// A fixed number of lists of item ids that share the link arrays of
// Tamrix_Links: a hash table of the mesh tools, without coordinates. A list
// is walked from Tamrix_ListTable_startLinkIndexIn through itemId and
// nextLinkIndex until -1; items come out newest first.
#pragma once

#include <cstdint>
#include <vector>

#include "tamrix_links.hpp"

struct Tamrix_ListTable : Tamrix_Links {
  std::int32_t nLists = 0;
  std::vector<std::int32_t> startLinkIndexs;  // nLists entries, -1 when empty
};

// maxLinks = nLists x nAverageLinksPerList, shared by all lists.
void Tamrix_ListTable_initialize(Tamrix_ListTable* self, std::int32_t nLists,
                                 std::int32_t nAverageLinksPerList);
void Tamrix_ListTable_terminate(Tamrix_ListTable* self);

std::int32_t Tamrix_ListTable_nLists(const Tamrix_ListTable* self);
std::int32_t Tamrix_ListTable_startLinkIndexIn(const Tamrix_ListTable* self,
                                               std::int32_t listIndex);
std::int32_t Tamrix_ListTable_nextLinkIndex(const Tamrix_ListTable* self, std::int32_t linkIndex);
std::int32_t Tamrix_ListTable_itemId(const Tamrix_ListTable* self, std::int32_t linkIndex);

// Pushes the item at the head of the list.
void Tamrix_ListTable_addItemIn(Tamrix_ListTable* self, std::int32_t listIndex,
                                std::int32_t itemId);
// Takes the first occurrence of the item off the list; an absent item
// changes nothing.
void Tamrix_ListTable_removeItemIn(Tamrix_ListTable* self, std::int32_t listIndex,
                                   std::int32_t itemId);
