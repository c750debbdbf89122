#include "module_dimnsn.hpp"

#include "control/control_file.hpp"
#include "control/nml_check.hpp"
#include "runtime/logical.hpp"
#include "runtime/namelist.hpp"

namespace module_dimnsn {

void inputdata(int ifli, int /*lunit*/, int eunit, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_dimnsn)    (inputdata)");
  ierr = 0;
  // The keys start from the module values, so an omitted key changes nothing.
  runtime::logical4 x = dim_off_x;
  runtime::logical4 y = dim_off_y;
  runtime::logical4 z = dim_off_z;
  runtime::NamelistGroup g("DIMENSION");
  g.bind("X", x);
  g.bind("Y", y);
  g.bind("Z", z);

  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  const int status = file.read(g);
  if (status < 0) return;  // no group: the module values stay
  control::nml_errmsg0(eunit, status, "dimension", ierr);
  if (ierr != 0) {
    control::nml_closing(eunit, "(module_dimnsn)    ");
    ierr = 1;
    return;
  }
  dim_off_x = x;
  dim_off_y = y;
  dim_off_z = z;
}

void reset() {
  dim_off_x = false;
  dim_off_y = false;
  dim_off_z = false;
  counter = 0;
}

}  // namespace module_dimnsn
