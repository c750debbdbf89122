// Item-by-item reading of the viewers' text files: items are separated by
// white space (blanks and line ends alike), and each is read whole as one
// integer or one real. A file is opened for reading only; one that cannot be
// opened stops with the assertion "fp != NULL". Above the items: counts,
// integer records checked at their positions, and files of one integer
// record per element.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "tamrixlib/lib/tamrix_assert.hpp"

class ViewerTextFile {
 public:
  explicit ViewerTextFile(const char* fileName);

  // False, with the value untouched, at the end of the file or when the next
  // item is not a decimal integer of int32 (or not a real): an item never
  // counts in part.
  bool ReadInteger(std::int32_t* value_OUT);
  bool ReadReal(double* value_OUT);

 private:
  // The next item, at most ITEM_LENGTH characters; false at the end or when
  // it is longer.
  bool ReadItem(char* item_OUT);

  static constexpr int ITEM_LENGTH = 63;
  struct Closer {
    void operator()(std::FILE* fp) const { std::fclose(fp); }
  };
  std::unique_ptr<std::FILE, Closer> fp_;
};

// The leading count of a file; -1 when there is none, which every count
// check refuses.
std::int32_t ReadCountItem(ViewerTextFile* file);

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

// NElements records after the count: per record "elementId == iElement" and
// checkItem on each of its items in order.
template <std::size_t N, class CheckItem>
void ReadElementRecords(ViewerTextFile* file, std::int32_t NElements, CheckItem checkItem,
                        std::vector<std::array<std::int32_t, N>>* records_OUT) {
  records_OUT->assign(static_cast<std::size_t>(NElements), {});
  for (std::int32_t iElement = 0; iElement < NElements; ++iElement) {
    auto& items = (*records_OUT)[static_cast<std::size_t>(iElement)];
    const std::int32_t elementId = ReadIntegerRecord(file, &items);
    TAMRIX_ASSERT(elementId == iElement);
    for (const std::int32_t item : items) checkItem(item);
  }
}

// A file of one record per element: "count == NElements", then the records.
template <std::size_t N, class CheckItem>
void ReadElementRecordFile(const char* fileName, std::int32_t NElements, CheckItem checkItem,
                           std::vector<std::array<std::int32_t, N>>* records_OUT) {
  ViewerTextFile file(fileName);
  const std::int32_t count = ReadCountItem(&file);
  TAMRIX_ASSERT(count == NElements);
  ReadElementRecords(&file, NElements, checkItem, records_OUT);
}
