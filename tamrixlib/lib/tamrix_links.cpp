/*
 * Keeps many singly linked lists of item ids in two parallel arrays, where an index serves as the
 * link. Adding takes a link from the free pool or the unused end of the arrays and makes it the
 * list's head; removing unhooks one and returns it to the pool. The caller owns each head index
 * and passes its address, and Tamrix_Links_initialize must have sized the arrays first.
 */
#include "tamrix_links.hpp"

#include <new>
#include <stdexcept>

#include "tamrix_assert.hpp"

void Tamrix_AllocateIndexs(std::vector<std::int32_t>& indexs, std::int64_t n,
                           std::int32_t value, const char* condition) {
  // A size beyond what the vector can hold throws length_error rather than bad_alloc, so both lead
  // to the same assertion.
  try {
    indexs.assign(static_cast<std::size_t>(n), value);
  } catch (const std::bad_alloc&) {
    Tamrix_AssertionFailed(condition);
  } catch (const std::length_error&) {
    Tamrix_AssertionFailed(condition);
  }
}

void Tamrix_Links_initialize(Tamrix_Links* self, std::int64_t maxLinks) {
  TAMRIX_ASSERT(maxLinks <= INT32_MAX);
  self->maxLinks = static_cast<std::int32_t>(maxLinks);
  self->nLinks = 0;
  self->startLinkIndexOfFreePool = -1;
  Tamrix_AllocateIndexs(self->nextLinkIndexs, maxLinks, -1, "self->nextLinkIndexs != NULL");
  Tamrix_AllocateIndexs(self->linkItemIds, maxLinks, -1, "self->linkItemIds != NULL");
}

void Tamrix_Links_terminate(Tamrix_Links* self) {
  self->nextLinkIndexs = {};
  self->linkItemIds = {};
  self->maxLinks = 0;
  self->nLinks = 0;
  self->startLinkIndexOfFreePool = -1;
}

std::int32_t Tamrix_Links_nextLinkIndex(const Tamrix_Links* self, std::int32_t linkIndex) {
  // Only links handed out so far are accepted; -1, the end of a list, fails, so a walk must test
  // for it first.
  TAMRIX_ASSERT(0 <= linkIndex && linkIndex < self->nLinks);
  return self->nextLinkIndexs[linkIndex];
}

std::int32_t Tamrix_Links_itemId(const Tamrix_Links* self, std::int32_t linkIndex) {
  TAMRIX_ASSERT(0 <= linkIndex && linkIndex < self->nLinks);
  return self->linkItemIds[linkIndex];
}

namespace {

void Tamrix_Links_addLinkIntoFreePool(Tamrix_Links* self, std::int32_t linkIndex) {
  TAMRIX_ASSERT(0 <= linkIndex && linkIndex < self->nLinks);
  // The pool reuses nextLinkIndexs for its own chain, which overwrites the link's place in its old
  // list.
  self->nextLinkIndexs[linkIndex] = self->startLinkIndexOfFreePool;
  self->linkItemIds[linkIndex] = -1;
  self->startLinkIndexOfFreePool = linkIndex;
}

// The first link of the free pool, taken off it; -1 when the pool is empty.
std::int32_t Tamrix_Links_removeLinkFromFreePool(Tamrix_Links* self) {
  const std::int32_t linkIndex = self->startLinkIndexOfFreePool;
  TAMRIX_ASSERT(linkIndex == -1 || (0 <= linkIndex && linkIndex < self->nLinks));
  if (linkIndex != -1) self->startLinkIndexOfFreePool = self->nextLinkIndexs[linkIndex];
  return linkIndex;
}

// A link from the free pool first, else the next one never handed out.
std::int32_t Tamrix_Links_makeNewLink(Tamrix_Links* self) {
  const std::int32_t linkIndex = Tamrix_Links_removeLinkFromFreePool(self);
  if (linkIndex != -1) return linkIndex;
  // The pool is empty here, so nLinks having reached maxLinks means that no link is left for any
  // list.
  TAMRIX_ASSERT(self->nLinks < self->maxLinks);
  return self->nLinks++;
}

}  // namespace

void Tamrix_Links_addItem(Tamrix_Links* self, std::int32_t* startLinkIndex_IO,
                          std::int32_t itemId) {
  const std::int32_t linkIndex = Tamrix_Links_makeNewLink(self);
  self->linkItemIds[linkIndex] = itemId;
  self->nextLinkIndexs[linkIndex] = *startLinkIndex_IO;
  *startLinkIndex_IO = linkIndex;
}

void Tamrix_Links_removeItem(Tamrix_Links* self, std::int32_t* startLinkIndex_IO,
                             std::int32_t itemId) {
  const std::int32_t startLinkIndex = *startLinkIndex_IO;
  if (startLinkIndex == -1) return;
  if (self->linkItemIds[startLinkIndex] == itemId) {
    *startLinkIndex_IO = self->nextLinkIndexs[startLinkIndex];
    Tamrix_Links_addLinkIntoFreePool(self, startLinkIndex);
    return;
  }
  std::int32_t currentLinkIndex = startLinkIndex;
  for (;;) {
    TAMRIX_ASSERT(self->linkItemIds[currentLinkIndex] != itemId);
    const std::int32_t nextLinkIndex = self->nextLinkIndexs[currentLinkIndex];
    if (nextLinkIndex == -1) return;
    if (self->linkItemIds[nextLinkIndex] == itemId) {
      // The list is closed before the link goes to the pool, which rewrites its next index.
      // Removing link 2 from the chain 4, 2, 7 makes 4 point to 7, and only then does 2 head the
      // pool.
      self->nextLinkIndexs[currentLinkIndex] = self->nextLinkIndexs[nextLinkIndex];
      Tamrix_Links_addLinkIntoFreePool(self, nextLinkIndex);
      return;
    }
    TAMRIX_ASSERT(nextLinkIndex != -1);
    TAMRIX_ASSERT(self->linkItemIds[nextLinkIndex] != itemId);
    currentLinkIndex = nextLinkIndex;
  }
}
