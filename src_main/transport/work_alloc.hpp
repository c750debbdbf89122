// Per-call work storage of the transport routines: a failed allocation is
// reported with the routine's name and stops the run.
#pragma once

#include <new>
#include <stdexcept>
#include <string_view>

namespace solver {

// Prints "### error : allocation failed in " and the routine's name on the
// error unit, then stops through error_stop code 1 with that name.
[[noreturn]] void work_alloc_failed(std::string_view routine);

// Runs alloc(), which sizes the routine's work arrays.
template <class F>
void acquire_work(std::string_view routine, F&& alloc) {
  try {
    alloc();
  } catch (const std::bad_alloc&) {
    work_alloc_failed(routine);
  } catch (const std::length_error&) {
    work_alloc_failed(routine);
  }
}

}  // namespace solver
