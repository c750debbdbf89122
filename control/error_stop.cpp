/*
 * Reports the routine name, then picks the way the run ends from the code.
 */
#include "error_stop.hpp"

#include <string>

#include "control/parallel_context.hpp"
#include "control/units.hpp"
#include "runtime/fstr.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

void error_stop(int code, std::string_view name) {
  using runtime::units::list;
  list(control::err_unit, "STOP Subroutine name: " + std::string(runtime::trim(name)));
  // The stop calls do not return, so only other codes reach the rank line.
  if (code == 1) runtime::stop(9999);
  if (code == 0) runtime::stop_plain(0);
  list(control::err_unit, "STOP ERROR CODE NO.= ", code, " MY_RANK= ", parallel_context::my_rank);
  runtime::stop_plain(1);
}
