#include "module_gravity.hpp"

#include <cmath>
#include <span>
#include <string_view>

#include "control/control_file.hpp"
#include "control/nml_check.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_gravity {
namespace {

using runtime::units::list;

constexpr std::string_view modtext = "(module_gravity)    ";

// The reader's own copies of G, RHO and T, from the module's values; BETA
// is read straight into the module.
struct Keys {
  std::array<double, 3> G = module_gravity::G;
  double RHO = module_gravity::RHO;
  double T = module_gravity::T;
};

runtime::NamelistGroup group_keys(Keys& k) {
  runtime::NamelistGroup g("GRAVITY");
  g.bind("G", std::span<double>(k.G));
  g.bind("RHO", k.RHO);
  g.bind("T", k.T);
  g.bind("BETA", BETA);
  return g;
}

// Writes the lines of a value that must be above 0; returns whether it is.
bool positive(std::string_view item, double value, int eunit) {
  if (value > 0.0) return true;
  list(eunit, "### error : data error");
  list(eunit, item, value);
  list(eunit, "it must be > 0");
  return false;
}

// Reads: T and BETA in an incompressible flow, else RHO. Writes: the lines
// of the first fault. Returns false after a fault.
bool check_reference(const Keys& k, bool compressible, int eunit) {
  if (!compressible) return positive("t = ", k.T, eunit) && positive("beta = ", BETA, eunit);
  return positive("rho = ", k.RHO, eunit);
}

// Writes: T, RHO, G and gravity_on.
void store(const Keys& k) {
  T = k.T;
  RHO = k.RHO;
  G = k.G;
  for (const double g : G)
    if (std::abs(g) > 0.0) gravity_on = 1;
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, bool compressible, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_gravity)    (inputdata)");
  Keys k;
  ierr = 0;
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  const int status = file.read(group_keys(k));
  if (status < 0) return;  // no group: the module keeps its values
  control::nml_errmsg0(eunit, status, "gravity", ierr);
  if (ierr != 0 || !check_reference(k, compressible, eunit)) {
    control::nml_closing(eunit, modtext);
    ierr = 1;
    return;
  }
  store(k);
}

void reset() {
  G = {0.0, 0.0, 0.0};
  RHO = 1.0;
  T = 273.15;
  BETA = 0.00021;
  gravity_on = 0;
  counter = 0;
}

}  // namespace module_gravity
