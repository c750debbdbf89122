/*
 * Finds the monitor control volume by a linear search and warns once when there is none; warned
 * keeps that state between calls until reset_find_index clears it.
 */
#include "src_main/geometry/find_index.hpp"

#include "control/module_hpc.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"

namespace {
bool warned = false;
}

int find_index(const solver::Geometry& g) {
  const int monitor = module_hpc::monitor_cv;
  for (int i = 1; i <= g.NCV; ++i)
    if (g.MAT_CV(i) == monitor) return i;
  if (!warned) {
    runtime::units::list(control::err_unit, "### warning : MONITOR names no inner control volume, MONITOR =", monitor);
    runtime::units::list(control::err_unit, "the monitor values are shown as 0");
    warned = true;
  }
  return 0;
}

void reset_find_index() { warned = false; }
