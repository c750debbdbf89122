/*
 * Sorts the geometry's materials into fluids and solids, marks inlet and outlet faces, and works
 * out which fluids touch an outlet. All results go into the shared DomainLists. The steps build on
 * each other: the outlet search needs both the face marks and the fluid list, and strdata then
 * needs its result, so their order is fixed.
 */
#include "src_main/geometry/list_fluid.hpp"

#include <algorithm>
#include <vector>

#include "control/error_stop.hpp"
#include "control/module_boundary.hpp"
#include "control/module_chemreac.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/module_time.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"

namespace {

using solver::DomainLists;
using solver::Geometry;

// FACE_INOUT from the kind codes of the boundary domains.
void mark_inlets_and_outlets(const Geometry& g, DomainLists& d) {
  using module_boundary::BC_SSFIDX;
  d.FACE_INOUT.allocate(g.LVEDGE.extent(2));
  for (int b = 1; b <= module_boundary::NBCDOM; ++b) {
    const int kind = module_boundary::bc_kind_table(0, b);
    const int mark = kind == module_boundary::kind_outlet ? 1 : kind == module_boundary::kind_inlet ? 3 : 0;
    if (mark == 0) continue;
    // BC_SSFIDX holds the last position of each domain, so ends 0, 4, 9 give domain 2 the
    // positions 5 to 9; LBC_SSF turns a position into a face number.
    for (int k = BC_SSFIDX(b - 1) + 1; k <= BC_SSFIDX(b); ++k) d.FACE_INOUT(g.LBC_SSF(k)) = mark;
  }
}

// MAT_FLUDX, MAT_SLIDX and MAT_POISSON_START in position order.
void sort_materials(const Geometry& g, DomainLists& d) {
  // At least one element is allocated even when there are no materials.
  const int n = std::max(g.NMAT, 1);
  d.MAT_FLUDX.allocate(n);
  d.MAT_SLIDX.allocate(n);
  d.MAT_POISSON_START.allocate(n);
  d.NFLUDX = 0;
  d.NSLIDX = 0;
  for (int j = 1; j <= g.NMAT; ++j) {
    const int m = g.MAT_NO(j);
    if (m > 0) {
      d.MAT_FLUDX(++d.NFLUDX) = j;
      d.MAT_POISSON_START(j) = module_material::fluid_mat(m).poisson_start;
    } else if (m < 0) {
      d.MAT_SLIDX(++d.NSLIDX) = j;
      d.MAT_POISSON_START(j) = module_material::solid_mat(-m).poisson_start;
    }
  }
}

// MAT_OUTLET: both control volumes of every outlet face are marked; a fluid
// with a marked vertex control volume has an outlet.
void find_outlets(const Geometry& g, DomainLists& d) {
  d.MAT_OUTLET.allocate(runtime::bounds(0, module_material::nflud));
  // Sized by NALLCV, not NCV, because a side of a face may be a control volume numbered above NCV;
  // the extra element allows indices from 1.
  std::vector<char> marked(static_cast<std::size_t>(g.NALLCV) + 1, 0);
  for (int f = 1; f <= g.MAT_CFIDX(g.NMAT); ++f)
    if (d.FACE_INOUT(f) == 1) {
      marked[static_cast<std::size_t>(g.LVEDGE(1, f))] = 1;
      marked[static_cast<std::size_t>(g.LVEDGE(2, f))] = 1;
    }
  for (int i = 1; i <= d.NFLUDX; ++i) {
    const int j = d.MAT_FLUDX(i);
    for (int cv = g.MAT_NCVIDX(j - 1) + 1; cv <= g.MAT_NCVIDX(j); ++cv)
      if (marked[static_cast<std::size_t>(cv)] != 0) d.MAT_OUTLET(g.MAT_NO(j)) = 1;
  }
}

// One fire reaction is enough, wherever it stands in the list; with nneq 0 the answer is false.
bool any_fire_reaction() {
  for (int i = 1; i <= module_chemreac::nneq; ++i)
    if (module_chemreac::reac_model(i) == module_chemreac::model_fire) return true;
  return false;
}

}  // namespace

void list_fluid(const Geometry& g, DomainLists& d) {
  mark_inlets_and_outlets(g, d);
  sort_materials(g, d);
  // A material numbered 0 enters neither list: numbers -1, 0, 1 give 1 + 1 against NMAT = 3 and
  // stop the run here.
  if (d.NFLUDX + d.NSLIDX != g.NMAT) {
    runtime::units::list(runtime::units::console, "### error: NFLUDX-NSLIDX is not", d.NFLUDX, d.NSLIDX, g.NMAT);
    error_stop(1, "list_fluid");
  }
  find_outlets(g, d);
  int ierr = 0;
  module_material::strdata(control::err_unit, g.MAT_NO, g.NMAT, d, module_model::flow_type, any_fire_reaction(),
                           module_time::steady_stop, ierr);
  if (ierr == 0) return;
  runtime::units::list(control::err_unit, "(list_fluid)");
  error_stop(1, "list_fluid");
}
