// The animation group: on/off switches of the animation output, one per
// field and one per extra transported quantity and per species.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/farray.hpp"

namespace module_anim {

// Width of the per-quantity and per-species keys.
inline constexpr int mkey = 200;

// Keys of the group (1 on, 0 off). The five scalars are 0 at program start
// and not reset by the reader; the two lists are cleared before the read.
inline std::int32_t ANIM = 0, ANIM_UVW = 0, ANIM_P = 0, ANIM_R = 0, ANIM_T = 0;
inline std::array<std::int32_t, mkey> ANIM_RANS{};
inline std::array<std::int32_t, mkey> ANIM_COMP{};

// Switches as stored by the reader.
inline std::int32_t anim_on = 0, anim_uvw = 0, anim_p = 0, anim_r = 0, anim_t = 0;
// One switch per extra transported quantity (1..nransno) and per species
// (1..ncomp); allocated by the reader, empty for a count below 1.
inline runtime::farray<std::int32_t, 1> anim_rans;
inline runtime::farray<std::int32_t, 1> anim_comp;

// Reads the animation group (optional) from the control-file unit and copies
// it into the switches; positions beyond a count, and beyond the keys' 200,
// stay 0. Sets no error flag: an unreadable group ends the run.
void inputdata(int ifli, int lunit, int eunit, int nransno, int ncomp, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_anim
