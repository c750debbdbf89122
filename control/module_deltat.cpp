#include "module_deltat.hpp"

#include <string_view>

#include "control/control_file.hpp"
#include "control/nml_check.hpp"
#include "control/units.hpp"
#include "runtime/fstr.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_deltat {
namespace {

using runtime::units::list;

constexpr std::string_view modtext = "(module_deltat)    ";

// The keys of the group as read; SAFE starts at the module's value.
struct Keys {
  runtime::fstr<10> OPTION;
  double DT = control::undef_d;
  double SAFE = module_deltat::SAFE;
};

runtime::NamelistGroup group_keys(Keys& k) {
  runtime::NamelistGroup g("DELTAT");
  g.bind("OPTION", k.OPTION);
  g.bind("DT", k.DT);
  g.bind("SAFE", k.SAFE);
  return g;
}

// Reads: DT, SAFE. Writes: the lines of the first fault. Returns false
// after a fault. The rules are pass tests, so a NaN fails them.
bool check_values(const Keys& k, int eunit) {
  if (k.DT == control::undef_d) {
    list(eunit, "### error : data error");
    list(eunit, "lack of data : dt");
    return false;
  }
  if (!(k.DT > 0.0)) {
    list(eunit, "### error : data error");
    list(eunit, "dt = ", k.DT);
    list(eunit, "it must be > 0");
    return false;
  }
  if (!(k.SAFE > 0.0)) {
    list(eunit, "### error : data error");
    list(eunit, "safe = ", k.SAFE);
    list(eunit, "it must be > 0");
    return false;
  }
  return true;
}

// Reads: OPTION. Writes: deltat_option (the word's position), or the
// option-word lines. Returns false for a blank, unknown or ambiguous word.
bool set_option(const Keys& k, int eunit) {
  const int code = control::nml_keyword(k.OPTION.view(), {"constant", "auto"}, 8);
  int ierr = 0;
  control::nml_chkchr0(eunit, "option", k.OPTION.view(), code, ierr);
  if (ierr != 0) return false;
  deltat_option = code;
  return true;
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_deltat)    (inputdata)");
  ierr = 0;
  Keys k;
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  control::nml_errmsg0(eunit, file.read(group_keys(k)), "deltat", ierr);
  if (ierr != 0 || !check_values(k, eunit) || !set_option(k, eunit)) {
    control::nml_closing(eunit, modtext);
    ierr = 1;
    return;
  }
  DT = k.DT;
  SAFE = k.SAFE;
}

void reset() {
  deltat_option = 1;
  DT = 1.0;
  SAFE = 0.8;
  counter = 0;
}

}  // namespace module_deltat
