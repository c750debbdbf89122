// What the mesh tools share in reading: the argument count, assertions whose
// conditions are named by the caller, count-only reading, and integer
// records checked at their positions.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viewers/base/text_file.hpp"

namespace mesh_tools {

// The usage text on standard error, exit status 1.
[[noreturn]] void ExitWithUsage(const char* usage);
// Unless argc is nArguments + 1: ExitWithUsage.
void CheckUsage(int argc, int nArguments, const char* usage);

// The assertion, with the condition as the caller names it ("faceId < NFaces").
inline void Check(bool holds, const char* condition) {
  if (!holds) Tamrix_AssertionFailed(condition);
}

// The leading count of a file; -1 when there is none, which every count
// check refuses.
std::int32_t ReadCountItem(ViewerTextFile* file);

// The conditions of a count that is read once: still unread, above 0, within
// the capacity ("NNodes == 0", "0 < NNodes", "NNodes <= MAX_NODES").
struct CountChecks {
  const char* isUnread;
  const char* isPositive;
  const char* isWithinCapacity;
};
inline constexpr CountChecks NodeCountChecks{"NNodes == 0", "0 < NNodes", "NNodes <= MAX_NODES"};

// Reads only the count of the file into *count_IO.
void ReadCount(const char* fileName, std::int32_t capacity, const CountChecks& checks,
               std::int32_t* count_IO);

// A record of an index and N integers: the index, or -1 when the record is
// missing or incomplete, so that it fails its position check.
template <std::size_t N>
std::int32_t ReadIntegerRecord(ViewerTextFile* file, std::array<std::int32_t, N>* items_OUT) {
  std::int32_t index = -1;
  if (!file->ReadInteger(&index)) return -1;
  for (std::int32_t& item : *items_OUT)
    if (!file->ReadInteger(&item)) return -1;
  return index;
}

// A file of one record per element: "count == NElements", then per record
// "elementId == iElement" and checkItem on each of its items in order.
template <std::size_t N, class CheckItem>
void ReadElementRecordFile(const char* fileName, std::int32_t NElements, CheckItem checkItem,
                           std::vector<std::array<std::int32_t, N>>* records_OUT) {
  ViewerTextFile file(fileName);
  const std::int32_t count = ReadCountItem(&file);
  TAMRIX_ASSERT(count == NElements);
  records_OUT->assign(static_cast<std::size_t>(NElements), {});
  for (std::int32_t iElement = 0; iElement < NElements; ++iElement) {
    auto& items = (*records_OUT)[static_cast<std::size_t>(iElement)];
    const std::int32_t elementId = ReadIntegerRecord(&file, &items);
    TAMRIX_ASSERT(elementId == iElement);
    for (const std::int32_t item : items) checkItem(item);
  }
}

}  // namespace mesh_tools
