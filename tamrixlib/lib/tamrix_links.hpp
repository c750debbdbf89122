// Singly linked lists of item ids that share one pool of links held in index
// arrays; the buckets and the list table keep all their lists here. A list
// is the index of its first link, -1 when empty; nextLinkIndexs chains it, -1
// at its end. A removal gives its link to the free pool (item -1), and the
// next addition takes it back before nLinks grows. Nothing is allocated after
// set-up: maxLinks is shared by all lists.
#pragma once

#include <cstdint>
#include <vector>

struct Tamrix_Links {
  std::int32_t startLinkIndexOfFreePool = -1;
  std::int32_t maxLinks = 0;
  std::int32_t nLinks = 0;                   // links handed out so far
  std::vector<std::int32_t> nextLinkIndexs;  // maxLinks entries
  std::vector<std::int32_t> linkItemIds;     // maxLinks entries
};

// Sizes the link arrays for maxLinks links (at most INT32_MAX) and empties
// the free pool.
void Tamrix_Links_initialize(Tamrix_Links* self, std::int64_t maxLinks);
void Tamrix_Links_terminate(Tamrix_Links* self);

std::int32_t Tamrix_Links_nextLinkIndex(const Tamrix_Links* self, std::int32_t linkIndex);
std::int32_t Tamrix_Links_itemId(const Tamrix_Links* self, std::int32_t linkIndex);

// Pushes the item at the head of the list that starts at *startLinkIndex_IO.
void Tamrix_Links_addItem(Tamrix_Links* self, std::int32_t* startLinkIndex_IO,
                          std::int32_t itemId);
// Unlinks the first link of the list that holds the item and gives it to the
// free pool; does nothing when the item is not on the list.
void Tamrix_Links_removeItem(Tamrix_Links* self, std::int32_t* startLinkIndex_IO,
                             std::int32_t itemId);

// Makes `indexs` n entries of `value`; a failed allocation stops with the
// assertion `condition`.
void Tamrix_AllocateIndexs(std::vector<std::int32_t>& indexs, std::int64_t n,
                           std::int32_t value, const char* condition);
