/*
 * Measures the text with one vsnprintf pass, then writes it with a second.
 */
#include "runtime/cformat.hpp"

#include <cstdio>

namespace runtime {

std::string vcformat(const char* format, std::va_list args) {
  std::va_list again;
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  // The extra character holds the terminating NUL, dropped below; a failed measurement yields an
  // empty text.
  std::string text(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.pop_back();
  return text;
}

std::string cformat(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string text = vcformat(format, args);
  va_end(args);
  return text;
}

}  // namespace runtime
