// The sound group: whether the flow-sound output is on, and the wall
// boundaries on which it is taken.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"
#include "runtime/logical.hpp"

namespace module_flow_sound {

using name80 = runtime::fstr<80>;

// Entries of NAME in the group.
inline constexpr int mname = 50;

// Keys of the group, as read.
inline runtime::fstr<20> FLOW_SOUND;
inline std::array<name80, mname> NAME{};

// True for "yes".
inline runtime::logical4 sound_on = false;
// The non-blank NAME entries in order (1..nsound).
inline std::int32_t nsound = 0;
inline runtime::farray<name80, 1> sound_name;
// For each boundary domain, 1 when it is a sound boundary; for each sound
// name, its boundary domain.
inline runtime::farray<std::int32_t, 1> bc_is_sound;
inline runtime::farray<std::int32_t, 1> sound_bc;
// The three tables that the time-marching driver fills, (0:nsound) each.
inline runtime::farray<double, 1> sound_tab1;
inline runtime::farray<double, 1> sound_tab2;
inline runtime::farray<double, 1> sound_tab3;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the sound group (mandatory) from the control-file unit. With "yes"
// every NAME entry that is not blank must be unique, the first name of a
// boundary domain 1..bc_count, and of a domain whose kind code (row 0 of
// bc_kind_table) is one of the walls codes. A duplicate, unknown or non-wall
// name ends the run (in the preprocessor's build it ends the reader with
// ierr 1 instead). ierr 0, or 1 after a reported fault.
void inputdata(int ifli, int lunit, int eunit, int bc_count, const runtime::farray<name80, 2>& bc_name,
               const runtime::farray<std::int32_t, 2>& bc_kind_table, std::initializer_list<int> walls,
               int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_flow_sound
