/*
 * Splits a text file into white-space separated items and converts each as a whole. Both number
 * readers take their text from ReadItem, which moves the file position forward, so a refused item
 * is not offered again in full.
 */
#include "text_file.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "tamrixlib/lib/tamrix_assert.hpp"

ViewerTextFile::ViewerTextFile(const char* fileName) : fp_(std::fopen(fileName, "r")) {
  std::FILE* fp = fp_.get();
  TAMRIX_ASSERT(fp != NULL);
}

std::int32_t ReadCountItem(ViewerTextFile* file) {
  std::int32_t count = -1;
  file->ReadInteger(&count);
  return count;
}

// One thread reads a file: characters come without the stream's lock.
bool ViewerTextFile::ReadItem(char* item_OUT) {
  int c = getc_unlocked(fp_.get());
  while (c != EOF && std::isspace(c)) c = getc_unlocked(fp_.get());
  int n = 0;
  for (; c != EOF && !std::isspace(c); c = getc_unlocked(fp_.get())) {
    // Stopping at the 64th character leaves the last place of the caller's buffer for the
    // terminator.
    if (n == ITEM_LENGTH) return false;
    item_OUT[n++] = static_cast<char>(c);
  }
  item_OUT[n] = '\0';
  return n > 0;
}

bool ViewerTextFile::ReadInteger(std::int32_t* value_OUT) {
  char item[ITEM_LENGTH + 1];
  if (!ReadItem(item)) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not reset it on success.
  errno = 0;
  const long long value = std::strtoll(item, &end, 10);
  // An item such as "12a" stops the conversion at 'a', so it is refused.
  if (*end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
  *value_OUT = static_cast<std::int32_t>(value);
  return true;
}

bool ViewerTextFile::ReadReal(double* value_OUT) {
  char item[ITEM_LENGTH + 1];
  if (!ReadItem(item)) return false;
  char* end = nullptr;
  const double value = std::strtod(item, &end);
  if (*end != '\0') return false;
  *value_OUT = value;
  return true;
}
