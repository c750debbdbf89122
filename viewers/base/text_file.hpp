// Item-by-item reading of the viewers' text files: items are separated by
// white space (blanks and line ends alike), and each is read whole as one
// integer or one real. A file is opened for reading only; one that cannot be
// opened stops with the assertion "fp != NULL".
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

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
