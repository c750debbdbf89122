/*
 * Interpolates the domain time tables at the time of a step and checks the time series of a group.
 * time_table_step relies on rules that chk_times tests: strictly rising times, and a cycle longer
 * than their span, keep its interval lengths above 0. The checks share a SeriesChecks, whose ierr
 * refers to the caller's variable, and stop at the first fault.
 */
#include "control/time_table.hpp"

#include <cmath>

#include "control/units.hpp"
#include "runtime/units.hpp"

namespace control {

void time_table_step(int ndom, int nval, const runtime::farray<std::int32_t, 1>& idx,
                     const runtime::farray<double, 2>& tab, runtime::farray<double, 2>& now, double t) {
  for (int d = 1; d <= ndom; ++d) {
    const int k0 = idx(d - 1) + 1;
    const int k1 = idx(d);
    // Fewer than two columns leave nothing to interpolate.
    if (k1 < k0 + 1) continue;
    const auto time = [&](int k) { return tab(0, k); };
    const double c = now(0, d);
    double tf = t;
    // Without a cycle the last point may not start an interval, so a time past the end stays in
    // the last interval and the weight limit below holds the last value.
    int kmax = k1 - 1;
    if (c > 0.0) {
      // One period that starts at the first time point, in both directions.
      const double n = std::trunc((t - time(k0)) / c);
      double r = (t - time(k0)) - n * c;
      if (r < 0.0) r += c;
      tf = time(k0) + r;
      kmax = k1;
    }
    // Finds the last point strictly before tf. A time equal to a point stays in the interval
    // ending there, with weight 1.
    int k = k0;
    for (int j = k0 + 1; j <= kmax; ++j)
      if (tf > time(j)) k = j;
    // Past the last point (with a cycle only): back to the first point, one
    // period later.
    const int kn = k < k1 ? k + 1 : k0;
    const double tn = k < k1 ? time(kn) : time(k0) + c;
    // For times 0 and 5 and a cycle of 10, tf = 7 lies between the last point and the first one
    // repeated at 10, so w = (7 - 5) / 5 = 0.4.
    double w = (tf - time(k)) / (tn - time(k));
    if (w > 1.0) w = 1.0;
    if (w < 0.0) w = 0.0;
    // Starts at row 1 because row 0 of now holds the cycle, which the next step needs again.
    for (int m = 1; m <= nval; ++m) now(m, d) = (1.0 - w) * tab(m, k) + w * tab(m, kn);
  }
}

namespace {

using runtime::units::list;

bool given(float v) { return v != undef_r; }

constexpr std::string_view data_error = "### error : data error";

bool fault(const SeriesChecks& s) {
  s.ierr = 1;
  return false;
}

}  // namespace

bool chk_series(const SeriesChecks& s, int mode, std::string_view name, const float* v) {
  // Runs before the sign check because the marker is a huge negative number and would otherwise be
  // reported as out of range.
  for (int i = 1; i <= s.ntime; ++i) {
    if (given(v[i - 1])) continue;
    s.head(data_error);
    list(s.unit, "lack of data : ", name, "(i)");
    list(s.unit, "i =", i);
    return fault(s);
  }
  if (mode != 1 && mode != 2) return true;
  for (int i = 1; i <= s.ntime; ++i) {
    const float x = v[i - 1];
    if (mode == 1 ? x > 0.0f : x >= 0.0f) continue;
    s.head(data_error);
    list(s.unit, name, "(i) = ", x);
    list(s.unit, "i =", i);
    list(s.unit, mode == 1 ? "it must be > 0" : "it must be >= 0");
    return fault(s);
  }
  return true;
}

bool chk_block(const SeriesChecks& s, int mode, int m, std::string_view name, const float* block) {
  // Column j holds the m values of time point j; the scan below goes by i first, so the fault
  // reported is that of the lowest i.
  const auto value = [&](int i, int j) { return block[(j - 1) * m + i - 1]; };
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= s.ntime; ++j) {
      if (given(value(i, j))) continue;
      s.head(data_error);
      list(s.unit, "lack of data : ", name, "(i,j)");
      list(s.unit, "i,j =", i, j);
      return fault(s);
    }
  }
  if (mode == 0) return true;
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= s.ntime; ++j) {
      if (value(i, j) >= 0.0f) continue;
      s.head(data_error);
      list(s.unit, name, "(i,j) = ", value(i, j));
      list(s.unit, "i,j =", i, j);
      list(s.unit, "it must be >= 0");
      return fault(s);
    }
  }
  return true;
}

bool chk_times(const SeriesChecks& s, const float* time, float cycle, bool head_on_ntime) {
  if (s.ntime < 1) {
    if (head_on_ntime)
      s.head(data_error);
    else
      list(s.unit, data_error);
    list(s.unit, "ntime =", s.ntime);
    list(s.unit, "it must be > 0");
    return fault(s);
  }
  const auto t = [&](int i) { return time[i - 1]; };
  for (int i = 2; i <= s.ntime; ++i) {
    // Equal times are refused too, as they would give an interval of length 0.
    if (t(i - 1) < t(i)) continue;
    s.head(data_error);
    list(s.unit, "time(i-1),time(i) = ", t(i - 1), t(i));
    list(s.unit, "time(i-1) must be < time(i)");
    list(s.unit, "i =", i);
    return fault(s);
  }
  if (!given(cycle)) return true;
  const float span = t(s.ntime) - t(1);
  // With a single time point the span is 0, so a given cycle must then be above 0.
  if (cycle > span) return true;
  s.head(data_error);
  list(s.unit, "cycle = ", cycle);
  list(s.unit, "it must be > time(ntime)-time(1)");
  list(s.unit, "time(ntime)-time(1) = ", span);
  return fault(s);
}

}  // namespace control
