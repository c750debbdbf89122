// The time tables of the boundary and source domains: each domain's values
// at up to ten time points, the checks of a group's time series, and the
// current values at the time of a step.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "runtime/farray.hpp"

namespace control {

// Rewrites rows 1..nval of `now` for every domain d = 1..ndom that owns two
// or more columns of `tab` (columns idx(d-1)+1 .. idx(d)): the linear
// interpolation at time t between its time points (row 0 of each column),
// the time first folded into the domain's cycle (row 0 of `now`) when that
// is above 0. Domains with one time point keep their values.
void time_table_step(int ndom, int nval, const runtime::farray<std::int32_t, 1>& idx,
                     const runtime::farray<double, 2>& tab, runtime::farray<double, 2>& now, double t);

// The checks of the time series of a boundary or source group: NTIME values
// of a series, a block of m values per time point (m x ntime, column after
// column); a value equal to undef_r is not given. A fault writes the group's
// opening lines (head, handed the first line), then its own, and sets ierr
// to 1; each check returns false after its first fault.
struct SeriesChecks {
  int unit;
  int ntime;
  std::function<void(std::string_view first)> head;
  int& ierr;
};
// mode 0: each value given; 1: also each > 0; 2: also each >= 0.
bool chk_series(const SeriesChecks& s, int mode, std::string_view name, const float* v);
// Each value given; with a mode other than 0 also each >= 0.
bool chk_block(const SeriesChecks& s, int mode, int m, std::string_view name, const float* block);
// NTIME above 0, the times rising, and a cycle that is given longer than
// the span of the times. An NTIME fault opens with head only when
// head_on_ntime, else with its first line alone.
bool chk_times(const SeriesChecks& s, const float* time, float cycle, bool head_on_ntime);

}  // namespace control
