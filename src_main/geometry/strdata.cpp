// The solver's material store.
#include <algorithm>

#include "control/module_material.hpp"
#include "control/nml_check.hpp"
#include "control/table_alloc.hpp"
#include "runtime/units.hpp"
#include "src_main/geometry/list_fluid.hpp"

namespace module_material {

// Sets the pressure flags of each fluid from its outlet mark, then the relaxation factors. d must
// already hold the fluid and solid lists and MAT_OUTLET.
void strdata(int eunit, const solver::iarr1& MAT_NO, int NMAT, solver::DomainLists& d, int flow_type,
             bool fire, bool steady, int& ierr) {
  control::modutl_chkset('=', 1, strdata_counter, "(module_material) (strdata)");
  ierr = 0;
  const bool allocated = control::allocate_tables(NMAT + 1, [&] {
    d.MAT_PFLAG.allocate(runtime::bounds(0, NMAT));
    d.MAT_NOOUTLET.allocate(runtime::bounds(0, NMAT));
  });
  if (!allocated) {
    runtime::units::list(eunit, "### error : allocation failed");
    runtime::units::list(eunit, "(module_material) ", "(strdata)");
    ierr = 1;
    // Leaves before any flag is written, since the arrays may not exist.
    return;
  }
  d.MAT_PFLAG(0) = 1;
  d.MAT_NOOUTLET(0) = 1;
  for (int i = 1; i <= d.NFLUDX; ++i) {
    const int j = d.MAT_FLUDX(i);
    // MAT_OUTLET is indexed by material number, while the flags set below are indexed by position
    // j.
    const int outlet = d.MAT_OUTLET(MAT_NO(j));
    d.MAT_PFLAG(j) = flow_type == 2 ? (outlet == 1 ? 0 : 1) : 1;
    // This follows the flow-type choice so that fire overrides it: flow_type 1 first gives 1, then
    // fire makes it 0. MAT_NOOUTLET is not affected.
    if (fire) d.MAT_PFLAG(j) = 0;
    if (outlet == 0) d.MAT_NOOUTLET(j) = 1;
  }
  // Once read_geom has passed, NFLUDX and NSLIDX are the group counts.
  for (int j = 1; j <= nmat_all; ++j) mat_all(j).relax_p = mat_all(j).relax_t = 1.0;
  // Runs without the steady-state switch keep the 1.0 just set for every factor.
  if (!steady) return;
  for (int i = 1; i <= std::min(nflud, d.NFLUDX); ++i) {
    mat_all(d.MAT_FLUDX(i)).relax_p = fluid_mat(i).unrelax_p;
    mat_all(d.MAT_FLUDX(i)).relax_t = fluid_mat(i).unrelax_t;
  }
  for (int i = 1; i <= std::min(nsold, d.NSLIDX); ++i) mat_all(d.MAT_SLIDX(i)).relax_t = solid_mat(i).unrelax_t;
}

}  // namespace module_material
