#include "module_movegrid.hpp"

#include <algorithm>
#include <string_view>

#include "control/control_file.hpp"
#include "control/nml_check.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_movegrid {
namespace {

using runtime::units::list;

constexpr std::string_view modtext = "(module_movegrid)    ";

// Closing line of a failed read; ierr := 1.
void fail(int eunit, int& ierr) {
  control::nml_closing(eunit, modtext);
  ierr = 1;
}

// Keys of the group; CYCLE is read into the caller's local value.
runtime::NamelistGroup group_keys(double& cycle) {
  runtime::NamelistGroup g("MOVEGRID");
  g.bind("NGRID", NGRID);
  g.bind("TIME", TIME.span());
  g.bind("CYCLE", cycle);
  return g;
}

// Reads: the read status and NGRID of a present group. Writes: the size-check
// and status lines; false when either fails. The size check comes first, so
// it is reported even for a group that could not be read whole.
bool present_group_ok(int status, int eunit, int& ierr) {
  control::nml_chksiz(eunit, "mgrid", mgrid, NGRID, modtext, ierr);
  if (ierr != 0) return false;
  control::nml_errmsg0(eunit, status, "movegrid", ierr);
  return ierr == 0;
}

// Reads: NGRID, TIME(1..NGRID). Writes: grid_dtmin; the lines of the first
// pair of times that does not increase (a time that is not a number never
// increases). False on a fault.
bool times_ok(int eunit) {
  double dtmin = TIME(2) - TIME(1);
  for (int i = 2; i <= NGRID; ++i) {
    dtmin = std::min(dtmin, TIME(i) - TIME(i - 1));
    if (!(TIME(i - 1) < TIME(i))) {
      list(eunit, "### error : data error");
      list(eunit, "time(i-1),time(i) = ", TIME(i - 1), TIME(i));
      list(eunit, "i =", i);
      list(eunit, "time(i-1) must be < time(i)");
      return false;
    }
  }
  grid_dtmin = dtmin * 0.999;
  return true;
}

// Reads: CYCLE, TIME(1), TIME(NGRID). Writes: TIME(NGRID+1), or the lines of
// a period not longer than the table's span. False on a fault.
bool complete_table(double cycle, int eunit) {
  const double t1 = TIME(1);
  if (cycle > 0.0) {
    const double span = TIME(NGRID) - t1;
    if (span < cycle) {
      TIME(NGRID + 1) = t1 + cycle;
      return true;
    }
    list(eunit, "### error : data error");
    list(eunit, "cycle = ", cycle);
    list(eunit, "it must be > time(ngrid)-time(1)");
    list(eunit, "time(ngrid)-time(1) = ", span);
    return false;
  }
  // Always below TIME(1), whatever its sign: the motion does not repeat.
  TIME(NGRID + 1) = std::min({0.9 * t1, t1 - 1.0, 1.1 * t1});
  return true;
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_movegrid)    (inputdata)");
  TIME.fill(0.0);
  double cycle = -1.0;
  NGRID = 1;
  ierr = 0;
  int ngrid_min = 1;

  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  const int status = file.read(group_keys(cycle));
  if (status >= 0) {
    if (!present_group_ok(status, eunit, ierr)) return fail(eunit, ierr);
    ngrid_min = 2;
  }
  // From here on 1 <= NGRID <= mgrid, so TIME(NGRID+1) exists.
  if (NGRID < ngrid_min) {
    list(eunit, "### error : data error");
    list(eunit, "ngrid =", NGRID);
    list(eunit, "it must be > 1");
    return fail(eunit, ierr);
  }
  if (!times_ok(eunit)) return fail(eunit, ierr);
  if (!complete_table(cycle, eunit)) return fail(eunit, ierr);
}

void reset() {
  NGRID = 1;
  TIME.fill(0.0);
  grid_dtmin = 0.0;
  counter = 0;
}

}  // namespace module_movegrid
