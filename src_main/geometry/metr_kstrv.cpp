/*
 * Builds the start-up geometry in stages that share g, d and m. The arrays are zeroed first, then
 * read_geom fills g, list_fluid derives the domain lists and metric_admin the metrics. Both later
 * stages read g, so read_geom must come before them.
 */
#include "src_main/geometry/metr_kstrv.hpp"

#include <algorithm>

#include "control/error_stop.hpp"
#include "control/parallel_context.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/geometry/list_fluid.hpp"
#include "src_main/geometry/metric_admin.hpp"
#include "src_main/geometry/read_geom.hpp"

namespace {

template <class... A>
void clear(A&... a) {
  (a.fill(0), ...);
}

}  // namespace

void METR_KSTRV(solver::Geometry& g, solver::DomainLists& d, solver::Metrics& m, std::span<double> FACE_MFLUX,
                std::span<double> FACE_VFLUX, int& ierr) {
  ierr = 0;
  clear(g.LVEDGE, g.LVRTCV, g.LBC_SSF, g.LCYCSF, g.SFAREA, g.SFCENT, g.CVVOLM, g.CVVOLM_OLD, g.CVCENT);
  clear(m.WALL_NEAREST, m.BC_DISTANCE, m.INLET_WALLDIS, m.FACE_WEIGHT, m.DISALL);
  std::fill(FACE_MFLUX.begin(), FACE_MFLUX.end(), 0.0);
  if (parallel_context::NPE < 1) {
    runtime::units::list(control::err_unit, "    ###    ERR : CPU number = ", parallel_context::NPE);
    error_stop(1, "METR_KSTRV");
  }
  read_geom(g);
  list_fluid(g, d);
  // The time step of -1.0 lies below any non-negative minimum grid interval, so metric_admin's
  // check on it passes at start-up.
  metric_admin(g, m, FACE_VFLUX, 0.0, -1.0, ierr);
  if (ierr == 0) return;
  runtime::units::list(control::err_unit, "(METR_KSTRV)");
  ierr = 1;
}
