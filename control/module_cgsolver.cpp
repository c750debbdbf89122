#include "module_cgsolver.hpp"

#include <string_view>

#include "control/control_file.hpp"
#include "control/nml_check.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_cgsolver {
namespace {

using runtime::units::list;

constexpr std::string_view modtext = "(module_cgsolver)    ";

runtime::NamelistGroup group_keys() {
  runtime::NamelistGroup g("CGSOLVER");
  g.bind("AEPSCG", AEPSCG);
  g.bind("REPSCG", REPSCG);
  g.bind("ITERCG", ITERCG);
  g.bind("AEPSBCG", AEPSBCG);
  g.bind("REPSBCG", REPSBCG);
  g.bind("ITERBCG", ITERBCG);
  return g;
}

// A pair of tolerances passes when the larger of the two is above 0: one of
// them may be 0 or negative.
bool pair_positive(std::string_view item, double aeps, double reps, int eunit) {
  if (aeps > 0.0 || reps > 0.0) return true;
  list(eunit, "### error : data error");
  list(eunit, item, aeps, reps);
  list(eunit, "max. of them must be > 0");
  return false;
}

bool limit_positive(std::string_view item, std::int32_t iter, int eunit) {
  if (iter >= 1) return true;
  list(eunit, "### error : data error");
  list(eunit, item, iter);
  list(eunit, "it must be > 0");
  return false;
}

// Reads: the six module values. Writes: the lines of the first fault.
// Returns false after a fault.
bool check_values(int eunit) {
  return pair_positive("aepscg,repscg = ", AEPSCG, REPSCG, eunit) &&
         limit_positive("itercg =", ITERCG, eunit) &&
         pair_positive("aepsbcg,repsbcg = ", AEPSBCG, REPSBCG, eunit) &&
         limit_positive("iterbcg =", ITERBCG, eunit);
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_cgsolver)    (inputdata)");
  ierr = 0;
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  const int status = file.read(group_keys());
  if (status < 0) return;  // no group: the defaults stay
  control::nml_errmsg0(eunit, status, "cgsolver", ierr);
  if (ierr != 0 || !check_values(eunit)) {
    control::nml_closing(eunit, modtext);
    ierr = 1;
  }
}

void reset() {
  AEPSCG = 1.0E-12;
  REPSCG = 1.0E-12;
  ITERCG = 1001;
  AEPSBCG = 1.0E-12;
  REPSBCG = 1.0E-12;
  ITERBCG = 1000;
  counter = 0;
}

}  // namespace module_cgsolver
