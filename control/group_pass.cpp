/*
 * Runs one loop for counting and storing passes alike, leaving the reader's step to judge each
 * status and end the pass.
 */
#include "control/group_pass.hpp"

#include "control/nml_check.hpp"
#include "runtime/units.hpp"

namespace control {

int group_pass(const GroupPass& pass, const GroupStep& step) {
  pass.file.rewind();
  int read = 0;
  // Without a limit and with step_at_end set, only a false step ends the loop.
  for (int k = 1; pass.limit == no_limit || k <= pass.limit; ++k) {
    if (pass.reset) pass.reset();
    const int status = pass.file.read(pass.group);
    if (status < 0 && !pass.step_at_end) break;
    // A bad group counts too: if the step goes on, statuses 0, 5, -1 return 2.
    if (status >= 0) read = k;
    if (!step(k, status)) break;
  }
  return read;
}

bool group_to_store(int unit, int status, std::string_view group_name, int k, int count) {
  int bad = 0;
  nml_errmsg0(unit, status, group_name, bad);
  if (bad != 0) return false;
  if (k <= count) return true;
  runtime::units::list(unit, "### error : data error");
  runtime::units::list(unit, "sequence no. of the namelist =", k, "it must be <= number of groups =", count);
  return false;
}

}  // namespace control
