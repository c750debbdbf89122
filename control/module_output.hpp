// The output groups: one schedule per output file kind (restart, result,
// history, force, anim), and the schedule test that says when a kind is due.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/farray.hpp"
#include "runtime/logical.hpp"

namespace module_output {

// Number of file kinds; the file code is the kind's position in the list
// restart 1, result 2, history 3, force 4, anim 5.
inline constexpr int nkind = 5;
// Most moments a list schedule holds ("mspec" in the size-check lines).
inline constexpr int mspec = 10;

// Output tables, indexed by the file code. A kind without a group keeps its
// program-start values.
// True for every kind that a group names.
inline runtime::farray<runtime::logical4, 1> out_on{runtime::bounds(nkind)};
// Schedule code: 1 "inter_i", 2 "spec_i", 3 "inter_t", 4 "spec_t".
inline runtime::farray<std::int32_t, 1> out_type{runtime::bounds(nkind)};
// Interval schedules (codes 1 and 3): next moment (START as read; the
// schedule test moves it on), last moment and interval.
inline runtime::farray<double, 1> out_start{runtime::bounds(nkind)};
inline runtime::farray<double, 1> out_end{runtime::bounds(nkind)};
inline runtime::farray<double, 1> out_inter{runtime::bounds(nkind)};
// List schedules (codes 2 and 4): out_spec(1:out_nspec(f), f).
inline runtime::farray<std::int32_t, 1> out_nspec{runtime::bounds(nkind)};
inline runtime::farray<double, 2> out_spec{runtime::bounds(mspec), runtime::bounds(nkind)};
// True until the schedule test has made its first-call adjustment of a kind.
inline runtime::farray<runtime::logical4, 1> out_first = [] {
  runtime::farray<runtime::logical4, 1> a{runtime::bounds(nkind)};
  a.fill(true);
  return a;
}();
// Calls of the reader (once-only guard); the schedule test needs it at 1.
inline int counter = 0;

// Reads every output group from the control-file unit in one pass until the
// end of the file; messages on the error unit. ierr 0, or 1 after the first
// faulty group (the groups stored before it stay stored).
void inputdata(int ifli, int lunit, int eunit, int& ierr);

// Schedule test of one file kind at step istep and time `time` (after it was
// advanced by dt): flag -1 when no group names the kind, 0 when it is not
// due, 1 when it is due (an interval schedule then moves to its next point).
// fnam is a file word of the kind list or a unique prefix of one.
void outchk(std::string_view fnam, int istep, double time, double dt, int& flag);

// Back to the state at program start (tests).
void reset();

}  // namespace module_output
