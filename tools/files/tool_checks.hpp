// What the mesh tools share in reading: the argument count, assertions whose
// conditions are named by the caller, and count-only reading.
#pragma once

#include <cstdint>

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

}  // namespace mesh_tools
