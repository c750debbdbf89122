/*
 * Collects switch numbers from the group in a local list and sets the matching entries of
 * debug_switch only after a good read, so an absent or faulty group changes none.
 */
#include "module_debug.hpp"

#include <array>
#include <span>

#include "control/control_file.hpp"
#include "control/nml_check.hpp"
#include "runtime/namelist.hpp"

namespace module_debug {

void inputdata(int ifli, int /*lunit*/, int eunit, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_debug)    (inputdata)");
  ierr = 0;
  // Starts at zero, which the range test skips; a list of 3, 3, 250 turns on switch 3 alone.
  std::array<std::int32_t, nswitch> flag{};
  runtime::NamelistGroup g("DEBUG");
  g.bind("FLAG", std::span<std::int32_t>(flag));

  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  const int status = file.read(g);
  if (status < 0) return;  // no group: no switch is set
  control::nml_errmsg0(eunit, status, "debug", ierr);
  if (ierr != 0) {
    control::nml_closing(eunit, "(module_debug)    ");
    ierr = 1;
    return;
  }
  // Values outside 1..100 name no switch and are passed over.
  for (const std::int32_t v : flag)
    if (v >= 1 && v <= nswitch) debug_switch(v) = 1;
}

void reset() {
  debug_switch.fill(0);
  counter = 0;
}

}  // namespace module_debug
