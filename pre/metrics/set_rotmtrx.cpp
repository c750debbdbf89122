#include "control/module_boundary.hpp"
#include "control/nml_check.hpp"
#include "pre/metrics/metrics.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_boundary {

// Reads NBCDOM, the kind table, BC_VALNOW(1..9, b) of the periodic domains;
// sets R(b) of those domains: R(i, j) = BC_VALNOW(3 (j-1) + i, b).
void set_rotmtrx(std::int32_t count, std::vector<pre::Matrix3>& R) {
  control::modutl_chkset('>', 1, counter, "(module_boundary)    (set_rotmtrx)");
  if (count != NBCDOM || static_cast<std::int64_t>(R.size()) < count) {
    runtime::units::list(runtime::units::console, "### program error -1- ", "(module_boundary)    ", "(set_rotmtrx)");
    runtime::stop_text("999", 1);
  }
  for (std::int32_t b = 1; b <= NBCDOM; ++b) {
    if (bc_kind_table(0, b) != kind_periodic) continue;
    pre::Matrix3& m = R[static_cast<std::size_t>(b - 1)];
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) m(i, j) = BC_VALNOW(3 * (j - 1) + i, b);
  }
}

}  // namespace module_boundary
