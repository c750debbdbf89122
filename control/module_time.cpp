#include "module_time.hpp"

#include <string_view>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/error_stop.hpp"
#include "control/nml_check.hpp"
#include "control/units.hpp"
#include "runtime/namelist.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_time {
namespace {

using runtime::units::list;

constexpr std::string_view modtext = "(module_time)    ";

// The keys of the group as read. FLOWCON starts at the not-given marker and
// TOLTIME at the module's value, so an omitted key is never read unset.
struct Keys {
  std::int32_t START = control::undef_i;
  std::int32_t END = control::undef_i;
  double END_TIME = std::numeric_limits<double>::max();
  std::int32_t FLOWCON = control::undef_i;
  double TOLTIME = module_time::TOLTIME;
};

runtime::NamelistGroup group_keys(Keys& k) {
  runtime::NamelistGroup g("TIME");
  g.bind("START", k.START);
  g.bind("END", k.END);
  g.bind("END_TIME", k.END_TIME);
  g.bind("FLOWCON", k.FLOWCON);
  g.bind("TOLTIME", k.TOLTIME);
  return g;
}

// Ends the run after a FLOWCON or TOLTIME fault: the error stop in the
// solver, a plain stop with the same text in the preprocessor.
[[noreturn]] void stop_run() {
  if (control::pre_build()) runtime::stop_text("module_time/inputdata", 1);
  error_stop(1, "module_time/inputdata");
}

// Reads: START, END, END_TIME. Writes: the lines of the first fault.
// Returns false after a fault.
bool check_steps(const Keys& k, int eunit) {
  if (k.START == control::undef_i) {
    list(eunit, "### error : data error");
    list(eunit, "lack of data : start");
    return false;
  }
  if (k.START < -1) {
    list(eunit, "### error : data error");
    list(eunit, "start =", k.START);
    list(eunit, "it must be >= -1");
    return false;
  }
  if (k.END == control::undef_i) {
    list(eunit, "### error : data error");
    list(eunit, "lack of data : end");
    return false;
  }
  if (k.END < k.START) {
    list(eunit, "### error : data error");
    list(eunit, "end =", k.END);
    list(eunit, "it must be >= start");
    return false;
  }
  // Written as a pass test so that a NaN end time is refused too.
  if (!(k.END_TIME >= 0.0)) {
    list(eunit, "### error : data error");
    list(eunit, "end_time = ", k.END_TIME);
    list(eunit, "it must be >= 0");
    return false;
  }
  return true;
}

// Reads: FLOWCON, TOLTIME. Writes: steady_stop and TOLTIME, or the lines of
// a fault. A missing FLOWCON returns false; a bad FLOWCON or TOLTIME ends
// the run.
bool set_steady_test(const Keys& k, int eunit) {
  if (k.FLOWCON == control::undef_i) {
    list(eunit, "### error : data error");
    list(eunit, "lack of data : flowcon");
    return false;
  }
  if (k.FLOWCON == 1) {
    steady_stop = true;
    if (!(k.TOLTIME > 0.0)) {
      list(eunit, "### error : data error");
      list(eunit, "toltime must be great than zero");
      stop_run();
    }
    if (k.TOLTIME > 1.0) {
      list(eunit, "### error : data error");
      list(eunit, "toltime must be smaller than one");
      stop_run();
    }
    TOLTIME = k.TOLTIME;
    return true;
  }
  if (k.FLOWCON == 2) {
    TOLTIME = 0.0;
    steady_stop = false;
    return true;
  }
  list(eunit, "### error : data error");
  list(eunit, "flowcon must be 1 or 2");
  stop_run();
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_time)    (inputdata)");
  ierr = 0;
  Keys k;
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  control::nml_errmsg0(eunit, file.read(group_keys(k)), "time", ierr);
  bool ok = ierr == 0 && check_steps(k, eunit);
  if (ok) {
    END_TIME = k.END_TIME;
    START = k.START;
    END = k.END;
    ok = set_steady_test(k, eunit);
  }
  if (!ok) {
    control::nml_closing(eunit, modtext);
    ierr = 1;
  }
}

void reset() {
  START = 0;
  END = 0;
  END_TIME = std::numeric_limits<double>::max();
  steady_stop = false;
  TOLTIME = toltime_start;
  counter = 0;
}

}  // namespace module_time
