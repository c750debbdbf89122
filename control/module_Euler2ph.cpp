#include "module_Euler2ph.hpp"

#include <string_view>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/error_stop.hpp"
#include "control/nml_check.hpp"
#include "runtime/namelist.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_Euler2ph {
namespace {

using runtime::units::list;

// Ends the run: the error stop in the solver, a plain stop with the same
// text in the preprocessor.
[[noreturn]] void stop_run() {
  if (control::pre_build()) runtime::stop_text("module_Euler2ph", 1);
  error_stop(1, "module_Euler2ph");
}

}  // namespace

// No once-only guard: the reader may run again and reads the group afresh.
void inputdata(int ifli, int /*lunit*/, int eunit, bool& two_phase, int& ierr) {
  ierr = 0;
  two_phase = false;
  std::int32_t key = 0;
  runtime::NamelistGroup g("EUL2PH");
  g.bind("EULER2PH", key);
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  const int status = file.read(g);
  // Every status is reported, so an absent group leaves its end-of-file lines.
  int report = 0;
  control::nml_errmsg0(eunit, status, "Eul2ph", report);
  if (status < 0) return;
  if (report != 0) stop_run();
  if (key != 0 && key != 1) {
    list(eunit, " ### ERR : Euler2ph must be 0 or 1 at &Eul2ph");
    list(eunit, " ### Reset [Euler2ph] in fort.1 file");
    stop_run();
  }
  EULER2PH = key;
  two_phase = EULER2PH == 1;
}

void reset() { EULER2PH = 0; }

}  // namespace module_Euler2ph
