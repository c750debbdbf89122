#include "module_simple.hpp"

#include <string_view>

#include "control/control_file.hpp"
#include "control/nml_check.hpp"
#include "control/units.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_simple {
namespace {

using runtime::units::list;

constexpr std::string_view modtext = "(module_simple)    ";

// The keys of the group as read; TOLSIMP starts at the module's value, so
// an omitted TOLSIMP keeps it.
struct Keys {
  std::int32_t ITER = control::undef_i;
  double TOLSIMP = module_simple::TOLSIMP;
};

runtime::NamelistGroup group_keys(Keys& k) {
  runtime::NamelistGroup g("SIMPLE");
  g.bind("ITER", k.ITER);
  g.bind("TOLSIMP", k.TOLSIMP);
  return g;
}

// Reads: ITER. Writes: the lines of a fault. Returns false after a fault.
bool check_values(const Keys& k, int eunit) {
  if (k.ITER == control::undef_i) {
    list(eunit, "### error : data error");
    list(eunit, "lack of data : iter");
    return false;
  }
  if (k.ITER <= 0) {
    list(eunit, "### error : data error");
    list(eunit, "iter =", k.ITER);
    list(eunit, "it must be > 0");
    return false;
  }
  return true;
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_simple)    (inputdata)");
  ierr = 0;
  Keys k;
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  control::nml_errmsg0(eunit, file.read(group_keys(k)), "simple", ierr);
  if (ierr != 0 || !check_values(k, eunit)) {
    control::nml_closing(eunit, modtext);
    ierr = 1;
    return;
  }
  TOLSIMP = k.TOLSIMP;
  ITER = k.ITER;
}

void reset() {
  ITER = 1;
  TOLSIMP = 0.15;
  counter = 0;
}

}  // namespace module_simple
