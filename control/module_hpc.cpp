#include "module_hpc.hpp"

#include <string_view>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/error_stop.hpp"
#include "control/nml_check.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_hpc {
namespace {

using runtime::units::list;

constexpr std::string_view modtext = "(module_hpc)        ";

// Reads: NCPU, MONITOR of a good read and the process count. Writes:
// monitor_cv; a wrong CPU count or a monitor number below 1 ends the run.
void check_solver(std::int32_t NCPU, std::int32_t MONITOR, int nprocs, int eunit) {
  if (NCPU != nprocs) {
    list(eunit, " ### ERR : ncpu must be equal to", nprocs);
    error_stop(1, "module_hpc/inputdata");
  }
  monitor_cv = MONITOR;
  if (monitor_cv < 1) {
    list(eunit, " ### ERR : MONITOR CELL NUMBER have be > 0", MONITOR);
    error_stop(1, "module_hpc/inputdata");
  }
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int nprocs, int& ierr) {
  ierr = 0;
  control::modutl_chkset('=', 1, counter, "(module_hpc)        (inputdata)");
  const bool pre = control::pre_build();
  std::int32_t NCPU = 1;
  std::int32_t MONITOR = 1;
  if (pre)
    ncpu = 1;
  else
    monitor_cv = 1;

  runtime::NamelistGroup g("HPC");
  g.bind("NCPU", NCPU);
  g.bind("MONITOR", MONITOR);
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  control::nml_errmsg0(eunit, file.read(g), "hpc", ierr);
  if (ierr != 0) {
    ierr = 1;
    control::nml_closing(eunit, modtext);
    return;
  }
  // The preprocessor keeps the CPU count only; a count below 2 is a serial
  // run there, so no value of it reaches a table.
  if (pre)
    ncpu = NCPU;
  else
    check_solver(NCPU, MONITOR, nprocs, eunit);
  ierr = 0;
}


void init_hpcfiles(int /*my_rank*/, int /*nprocs*/, int /*ifli*/, int /*lunit*/, int /*eunit*/,
                   int& /*ierr*/) {
  hpc_counters = {1, 0, 0};
  hpc_files.fill("");
}

void reset() {
  monitor_cv = 1;
  ncpu = 1;
  hpc_counters = {};
  hpc_files.fill("");
  counter = 0;
}

}  // namespace module_hpc
