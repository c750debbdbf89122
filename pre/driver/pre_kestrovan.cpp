/*
 * Runs the preprocessor from banner to closing lines and times it. The control-file pass fills the
 * sizes and counts, which the stage driver then works from; a fault of the driver leads to
 * failure_end, which does not return.
 */
#include "pre/driver/pre_kestrovan.hpp"

#include <ctime>

#include "control/build.hpp"
#include "control/units.hpp"
#include "pre/driver/banner.hpp"
#include "pre/driver/pre_main.hpp"
#include "pre/input/pre_namelist_admin.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

// User plus system processor time of the process, in seconds.
float processor_clock() { return static_cast<float>(std::clock()) / static_cast<float>(CLOCKS_PER_SEC); }

void banner() {
  const int lu = control::log_unit;
  runtime::units::write(lu, "");
  runtime::units::write(lu, pre::rule_line());
  runtime::units::write(lu, pre::title_line(" Welcome to Kestrovan "));
  runtime::units::write(lu, pre::rule_line());
}

[[noreturn]] void failure_end() {
  constexpr const char* abnormal = "    ###    EXECUTION TERMINATED ABNORMALY";
  runtime::units::list(control::err_unit, "(pre_KESTROVAN)");
  runtime::units::list(control::err_unit, abnormal);
  // Repeats the line in the log only when that is a separate unit, so a shared unit shows it once.
  if (control::log_unit != control::err_unit) runtime::units::list(control::log_unit, abnormal);
  runtime::stop(9999);
}

}  // namespace

int pre_KESTROVAN() {
  // Must come before the control-file pass, because checks such as modutl_chkset choose their way
  // of stopping by the build.
  control::set_build(control::Build::pre);
  const float start = processor_clock();
  banner();

  pre::GridSizes sizes;
  pre::GridCounts counts;
  counts.NCOMP = 1;
  counts.NRANS = 1;
  int ierr = 0;
  pre_namelist_admin(sizes, counts, ierr);
  pre_main(sizes, counts, ierr);
  // Tests the stage driver's result, as pre_main sets ierr afresh.
  if (ierr != 0) failure_end();

  const float run_time = processor_clock() - start;
  // Read again here because the control-file pass may have moved the log from the console to a
  // file.
  const int lu = control::log_unit;
  runtime::units::list(lu, "    %%%    RUN TIME (S) : ", run_time);
  runtime::units::list(lu, "    %%%    Pre-Exec  terminated normaly");
  runtime::units::write(lu, pre::rule_line());
  return 0;
}
