// The time tables of the boundary and source domains: each domain's values
// at up to ten time points, and its current values at the time of a step.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"

namespace control {

// Rewrites rows 1..nval of `now` for every domain d = 1..ndom that owns two
// or more columns of `tab` (columns idx(d-1)+1 .. idx(d)): the linear
// interpolation at time t between its time points (row 0 of each column),
// the time first folded into the domain's cycle (row 0 of `now`) when that
// is above 0. Domains with one time point keep their values.
void time_table_step(int ndom, int nval, const runtime::farray<std::int32_t, 1>& idx,
                     const runtime::farray<double, 2>& tab, runtime::farray<double, 2>& now, double t);

}  // namespace control
