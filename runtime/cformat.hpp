// Text built from a C printf-style format, of any length.
#pragma once

#include <cstdarg>
#include <string>

namespace runtime {

std::string cformat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same from an argument list that the caller has started (and ends).
std::string vcformat(const char* format, std::va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace runtime
