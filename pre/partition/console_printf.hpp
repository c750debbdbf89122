// C-style formatted text on the console unit, as the partitioner's file
// routines print it; the text may hold line ends of its own.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "runtime/units.hpp"

namespace module_partition {

__attribute__((format(printf, 1, 2))) inline void say(const char* format, ...) {
  std::va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.pop_back();
  runtime::units::write_open(runtime::units::console, text);
}

}  // namespace module_partition
