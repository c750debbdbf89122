/*
 * Computes face interpolation weights and the distances of control volumes and inlet faces to
 * walls, and stores them in Metrics. Two flags there steer repeated calls: one ends later calls at
 * once on a fixed grid, the other limits the clearing of FACE_VFLUX to a single time. The wall
 * faces are collected once per working call and shared by both distance steps.
 */
#include "src_main/geometry/metric_admin.hpp"

#include <algorithm>
#include <cmath>

#include "control/module_boundary.hpp"
#include "control/module_movegrid.hpp"
#include "control/units.hpp"
#include "runtime/spatial/nearest_index.hpp"
#include "runtime/units.hpp"
#include "src_main/geometry/wall_distance.hpp"
#include "src_main/geometry/wall_faces.hpp"

namespace {

using runtime::spatial::distance;
using solver::column3;
using solver::Geometry;
using solver::Metrics;

void face_weights(const Geometry& g, Metrics& m) {
  for (int mat = 1; mat <= g.NMAT; ++mat)
    for (int f = g.MAT_CFIDX(mat - 1) + 1; f <= g.MAT_CFIDX(mat); ++f) {
      const double da = distance(column3(g.CVCENT, g.LVEDGE(1, f)), column3(g.SFCENT, f));
      const double db = distance(column3(g.CVCENT, g.LVEDGE(2, f)), column3(g.SFCENT, f));
      // The nearer centre gets the larger weight: da = 1 and db = 3 give 0.75 for LVEDGE(1, f).
      // The tiny addend avoids 0/0 when both centres coincide with the face centre; the weight is
      // then 0.
      m.FACE_WEIGHT(f) = db / (da + db + 1.0e-25);
    }
}

void inlet_wall_distances(const Geometry& g, const solver::WallFaces& w, Metrics& m) {
  using module_boundary::BC_SSFIDX;
  m.INLET_WALLDIS.fill(0.0);
  if (module_boundary::inlet_profile == 0) return;
  for (int b = 1; b <= module_boundary::NBCDOM; ++b) {
    if (module_boundary::bc_kind_table(0, b) != module_boundary::kind_inlet) continue;
    for (int j = BC_SSFIDX(b - 1) + 1; j <= BC_SSFIDX(b); ++j) {
      const int in = g.LBC_SSF(j);
      double d = 0.0;
      const int k = w.nearest(column3(g.SFCENT, in), d);
      // Without a wall face the entry keeps the 0 from the fill above.
      if (k == 0) continue;
      // nearest gives a boundary position, which LBC_SSF turns into a face. The offset is then
      // projected on the wall normal: offset (3, 4, 0) with normal (0, 1, 0) gives 4, not the
      // centre distance 5.
      const int wall = g.LBC_SSF(k);
      m.INLET_WALLDIS(j) =
          std::abs(solver::dot_difference(column3(g.SFCENT, in), column3(g.SFCENT, wall), column3(g.SFAREA, wall)));
    }
  }
}

}  // namespace

void metric_admin(const Geometry& g, Metrics& m, std::span<double> FACE_VFLUX, double /*time*/, double dt,
                  int& ierr) {
  ierr = 0;
  if (m.done) return;
  if (module_movegrid::NGRID < 2) m.done = true;
  if (dt > module_movegrid::grid_dtmin) {
    const int e = control::err_unit;
    runtime::units::list(e, "### error : data error");
    runtime::units::list(e, "time increment is bigger than minimum ", "time interval of grid tables");
    runtime::units::list(e, "time increment = ", dt);
    runtime::units::list(e, "minimum time interval = ", module_movegrid::grid_dtmin);
    runtime::units::list(e, "(metric_admin)");
    ierr = 1;
    return;
  }
  if (m.first_call) {
    std::fill(FACE_VFLUX.begin(), FACE_VFLUX.end(), 0.0);
    m.first_call = false;
  }
  face_weights(g, m);
  const solver::WallFaces walls(g);
  wall_distance(g, walls, m);
  inlet_wall_distances(g, walls, m);
}
