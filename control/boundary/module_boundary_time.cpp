// Routines of the boundary module that the boundary stages call after the
// reader: the time-table step, the rotation matrices, the count checks.
#include <string_view>

#include "control/build.hpp"
#include "control/error_stop.hpp"
#include "control/module_boundary.hpp"
#include "control/nml_check.hpp"
#include "control/time_table.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_boundary {
namespace {

using runtime::units::console;
using runtime::units::list;

constexpr std::string_view modtext = "(module_boundary)    ";

// A count the boundary stages hold that differs from the reader's.
[[noreturn]] void count_fault(std::string_view routine, std::string_view sbnm, std::string_view stop_text) {
  list(console, "### program error -1- ", modtext, routine);
  list(console, "sbnm=", sbnm);
  error_stop(1, stop_text);
}

}  // namespace

// With no boundary groups this returns before the counter check and leaves the tables untouched.
void setnow(double t) {
  if (bc_count < 1) return;
  control::modutl_chkset('>', 1, counter, "(module_boundary)    (setnow)");
  control::time_table_step(bc_count, bc_nval, bc_time_idx, bc_value_tab, bc_value_now, t);
}

void set_rotmtrx(int count, runtime::farray<double, 3>& m) {
  control::modutl_chkset('>', 1, counter, "(module_boundary)    (set_rotmtrx)");
  // Only the extents are tested, since the copy below offsets from each lower bound and so accepts
  // an array of any index base.
  const bool fits = m.extent(1) >= 3 && m.extent(2) >= 3 && m.extent(3) >= count;
  if (count != bc_count || !fits) {
    list(console, "### program error -1- ", modtext, "(set_rotmtrx)");
    if (control::pre_build()) runtime::stop_text("999", 1);
    error_stop(1, "module_boundary/set_rotmtrx");
  }
  const bool pre = control::pre_build();
  for (int b = 1; b <= bc_count; ++b) {
    const int kind = bc_kind_table(0, b);
    // Periodic boundaries get a matrix in both builds, touchinlet ones in the solver's build only;
    // the slice of any other boundary keeps what the caller had in it.
    if (kind != kind_periodic && (pre || kind != kind_touchinlet)) continue;
    // The nine elements lie column by column in rows 1 to 9, after the cycle in row 0: i = 2, j =
    // 3 reads row 3 * 2 + 2 = 8.
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i)
        m(m.lbound(1) + i - 1, m.lbound(2) + j - 1, m.lbound(3) + b - 1) = bc_value_now(3 * (j - 1) + i, b);
  }
}

// A matching count returns without looking at the counter; a mismatch does not return, and sbnm
// tells the message which caller held the differing count.
void chkncomp(int n, std::string_view sbnm) {
  if (n == bc_ncomp) return;
  control::modutl_chkset('>', 1, counter, "(module_boundary)    (chkncomp)");
  count_fault("(chkncomp)", sbnm, "module_boundary/chkncomp");
}

void chknrans(int n, std::string_view sbnm) {
  if (n == bc_nrans) return;
  control::modutl_chkset('>', 1, counter, "(module_boundary)    (chknrans)");
  count_fault("(chknrans)", sbnm, "module_boundary/chknrans");
}

}  // namespace module_boundary
