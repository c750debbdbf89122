// Storage for the tables that the repeated-group readers size from the
// control file or from a count passed in. A count beyond the limit, or
// storage the system refuses, is a failed allocation that the reader reports
// on its own failure road; no exception leaves the reader.
#pragma once

#include <cstdint>
#include <new>

namespace control {

// Largest extent a reader asks storage for: far above any material or
// species count a run can use (the solver's tables hold 100 materials and
// 200 species). Tests lower it to take the failure road.
inline constexpr std::int64_t table_limit_default = 1'000'000;
inline std::int64_t table_limit = table_limit_default;

// Runs `allocate` (which sizes the tables) when `count` is within the limit.
// False when the count is beyond it or the storage cannot be obtained.
template <class F>
bool allocate_tables(std::int64_t count, F&& allocate) {
  if (count > table_limit) return false;
  try {
    allocate();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace control
