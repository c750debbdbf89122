// C-style formatted text on the console unit, as the partitioner's file
// routines print it; the text may hold line ends of its own.
#pragma once

#include <cstdarg>
#include <string>

#include "runtime/cformat.hpp"
#include "runtime/units.hpp"

namespace module_partition {

__attribute__((format(printf, 1, 2))) inline void say(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const std::string text = runtime::vcformat(format, args);
  va_end(args);
  runtime::units::write_open(runtime::units::console, text);
}

}  // namespace module_partition
