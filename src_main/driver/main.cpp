// kestrovan: the flow solver's main program.
#include <filesystem>
#include <string>

#include "control/build.hpp"
#include "control/error_stop.hpp"
#include "control/parallel_context.hpp"
#include "control/units.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/geometry_records.hpp"
#include "src_main/driver/input_kstrv.hpp"
#include "src_main/driver/main01.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/driver/utl_clock.hpp"
#include "src_main/geometry/metr_kstrv.hpp"

namespace {

bool is_root() { return parallel_context::my_rank == parallel_context::root; }

std::string box_rule(char c) { return "  |" + std::string(108, c) + "|"; }

// Failure road: the abnormal-end box, then the error stop with 9999.
[[noreturn]] void failure_road() {
  using runtime::units::write;
  if (is_root()) {
    runtime::units::list(control::err_unit, "(main)");
    write(control::log_unit, box_rule('#'));
    write(control::err_unit, "  |" + std::string(40, ' ') + "execution terminated abnormaly" + std::string(38, ' ') + "|");
    write(control::log_unit, box_rule('#'));
    if (control::log_unit != control::err_unit)
      runtime::units::list(control::log_unit, "### execution terminated abnormaly");
  }
  error_stop(1, "KESTROVAN");
}

// Reads: the working directory's "STOP" (removed at the start),
// "dimen.h_serial", fort.1, "geom" and "distance". Writes: the banner, the
// clock line, "distance" when the wall distance is computed, what the time
// loop writes ("wall_dist", the monitor blocks), the closing box; ends
// through the error stop.
int kestrovan() {
  std::error_code ec;
  std::filesystem::remove("STOP", ec);
  control::set_build(control::Build::solver);
  parallel_context::hpc_init_serial();
  utl_clock(0);
  if (is_root()) write_banner();
  module_dimension::n_size_serial(0);

  int ierr = 0;
  INPUT_KSTRV(ierr);
  if (parallel_context::NPE == 1) {
    module_dimension::n_size_serial(1);
  } else if (parallel_context::NPE < 1) {
    runtime::units::list(control::err_unit, "ERR: IN MPI INITIALIZATION");
    error_stop(1, "KESTROVAN");
  }
  if (ierr != 0) failure_road();

  solver::GeometryRecords a;
  solver::allocate(a);
  METR_KSTRV(a.geometry, a.domains, a.metrics, a.faces.FACE_MFLUX.span(), a.faces.FACE_VFLUX.span(), ierr);
  if (ierr != 0) failure_road();
  solver::main01(a.geometry, a.domains, a.metrics, a.faces, ierr);
  if (ierr != 0) failure_road();

  utl_clock(999);
  if (is_root()) {
    using runtime::units::write;
    write(control::log_unit, box_rule('*'));
    write(control::log_unit, "  |" + std::string(40, ' ') + "execution terminated normaly" + std::string(40, ' ') + "|");
    write(control::log_unit, box_rule('*'));
  }
  error_stop(0, "KESTROVAN");
}

}  // namespace

int main() { return runtime::run_program(kestrovan); }
