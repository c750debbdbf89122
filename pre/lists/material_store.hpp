// The preprocessor's form of the material module's store: which fluid
// materials have no cell at an outlet. The preprocessor reads nothing back
// from it; the per-CPU pass stores again for every CPU.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/farray.hpp"

namespace module_material {

// Entry p (1..): for the fluid at position p of the material list, 1 when
// none of its cells touches an outlet, else 0; 0 for other positions.
// Unallocated until the first store.
inline runtime::farray<std::int32_t, 1> fluid_no_outlet;

// Stores the fluids at `fluid_positions` (1-based positions in the
// ascending material list `materials`; outlet(p) 1 when material p touches
// an outlet). call_flag 0 is the run's one guarded call (a second one stops
// the program with the guard's lines and code 999); 1 skips the guard. The
// table must have been released before a repeated call. status 0, or 1
// after "### error : FLUID has Negative IMAT No." or "### error :
// allocation failed" and the closing record on eunit.
void strdata(int eunit, std::span<const std::int32_t> fluid_positions, std::span<const std::int32_t> materials,
             std::span<const std::int32_t> outlet, int call_flag, int& status);
// Releases the table (a released table may be released again).
void strdata_release();

}  // namespace module_material
