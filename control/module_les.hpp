// The les group: the subgrid-model constant and the switches of the time
// statistics (averages, fluctuations, velocity correlations).
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"

namespace module_les {

// Positions of the per-species and per-quantity keys of the group.
inline constexpr int mkey = 200;

// Constant of the subgrid turbulent viscosity.
inline double les_cs = 0.1;
// Time step from which the statistics are accumulated.
inline std::int32_t stat_nstart = 1000;
// 1: velocity average, fluctuation and correlations.
inline std::int32_t stat_uvw = 1;
// 1: pressure or temperature average, fluctuation; velocity-temperature correlation.
inline std::int32_t stat_ave_p = 0;
inline std::int32_t stat_ave_t = 0;
inline std::int32_t stat_rms_t = 0;
inline std::int32_t stat_rms_p = 0;
inline std::int32_t stat_re_t = 0;
// Per species (1..ncomp) and per extra transported quantity (1..nransno),
// allocated by the reader; empty for a count below 1.
inline runtime::farray<std::int32_t, 1> stat_ave_comp;
inline runtime::farray<std::int32_t, 1> stat_rms_comp;
inline runtime::farray<std::int32_t, 1> stat_ave_rans;
inline runtime::farray<std::int32_t, 1> stat_rms_rans;
inline runtime::farray<std::int32_t, 1> stat_re_rans;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Sizes the tables by the counts, reads the les group (optional) from the
// control-file unit, checks it and stores it. ierr 0, or 1 after a fault; a
// velocity correlation without the velocity statistics ends the run.
void inputdata(int ifli, int lunit, int eunit, int nransno, int ncomp, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_les
