/*
 * Reports a failed work allocation under the routine's name, then ends the run with code 1.
 */
#include "src_main/transport/work_alloc.hpp"

#include "control/error_stop.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"

namespace solver {

void work_alloc_failed(std::string_view routine) {
  runtime::units::list(control::err_unit, "### error : allocation failed in ", routine);
  error_stop(1, routine);
}

}  // namespace solver
