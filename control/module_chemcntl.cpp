#include "module_chemcntl.hpp"

#include <string_view>

#include "control/control_file.hpp"
#include "control/nml_check.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_chemcntl {
namespace {

using runtime::units::list;

// Writes the three lines of a value out of range; returns false.
template <class T>
bool fault(int eunit, std::string_view key, T value, std::string_view rule) {
  list(eunit, "### error : data error");
  list(eunit, key, value);
  list(eunit, rule);
  return false;
}

// Reads: the module values as read. Writes: the lines of the first value out
// of range; the later values are not tested. A value that is not a number
// fails its "> 0" rule.
bool values_ok(int eunit) {
  if (ITINTG < 1) return fault(eunit, "itintg =", ITINTG, "it must be > 0");
  if (MSIZFC < 1) return fault(eunit, "msizfc =", MSIZFC, "it must be > 0");
  if (!(DIVINT > 0.0)) return fault(eunit, "divint = ", DIVINT, "it must be > 0");
  if (DIVINT > 1.0) return fault(eunit, "divint = ", DIVINT, "it must be <= 1");
  if (!(ABSERR > 0.0)) return fault(eunit, "abserr = ", ABSERR, "it must be > 0");
  if (!(RELERR > 0.0)) return fault(eunit, "relerr = ", RELERR, "it must be > 0");
  return true;
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_chemcntl)    (inputdata)");
  ierr = 0;
  runtime::NamelistGroup g("CHEMCNTL");
  g.bind("ITINTG", ITINTG);
  g.bind("MSIZFC", MSIZFC);
  g.bind("DIVINT", DIVINT);
  g.bind("ABSERR", ABSERR);
  g.bind("RELERR", RELERR);

  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  const int status = file.read(g);
  if (status < 0) return;  // no group: the start values stay
  control::nml_errmsg0(eunit, status, "chemcntl", ierr);
  if (ierr == 0 && values_ok(eunit)) return;
  control::nml_closing(eunit, "(module_chemcntl)    ");
  ierr = 1;
}

void reset() {
  ITINTG = 1000000;
  MSIZFC = 10;
  DIVINT = 0.01;
  ABSERR = 1.0e-5;
  RELERR = 1.0e-5;
  counter = 0;
}

}  // namespace module_chemcntl
