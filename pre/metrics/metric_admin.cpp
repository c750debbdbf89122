#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "control/module_movegrid.hpp"
#include "control/units.hpp"
#include "pre/dbg_dump.hpp"
#include "pre/lists/lists.hpp"
#include "pre/metrics/metrics.hpp"
#include "pre/stages.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using runtime::units::list;

// Cells 1..NCELL without a material stop the program.
void check_cell_materials(const GridCounts& c, const GridArrays& g) {
  const int eu = control::err_unit;
  std::int32_t missing = 0;
  for (std::int32_t k = 1; k <= c.NCELL; ++k)
    if (g.lacell(k) == 0) {
      list(eu, " ### ERR: NOT defined material number: ", k);
      ++missing;
    }
  if (missing == 0) return;
  list(eu, " ### ERR: some cell NOT defined material Number");
  list(eu, " ### ERR: NOT defined material : ", missing);
  runtime::stop_text("metric_admin", 1);
}

// a := (1 - w) a + w a over the first n columns: the weighting of the
// moving-grid table's two slots, which in this program both hold the
// current coordinates and their metrics, so the arrays themselves serve as
// both slots and no copy of them is kept.
void weigh(double w, std::int64_t rows, std::int64_t n, rarr2& a) {
  for (std::int64_t j = 1; j <= n; ++j)
    for (std::int64_t i = 1; i <= rows; ++i) a(i, j) = (1.0 - w) * a(i, j) + w * a(i, j);
}

void dump_arrays(const GridCounts& c, const GridArrays& g) {
  if (!debug_on(3)) return;
  const auto nv = static_cast<std::size_t>(c.NVRTX), nf = static_cast<std::size_t>(c.NFACE),
             nc = static_cast<std::size_t>(c.NCELL);
  dbg_dump_rary2("cord/metric_admin", g.cord.span().first(3 * nv), 3, c.NVRTX);
  dbg_dump_rary2("area/metric_admin", g.area.span().first(4 * nf), 4, c.NFACE);
  dbg_dump_rary1("volume/metric_admin", g.volume.span().first(nc), 1, c.NCELL);
  dbg_dump_rary2("gface/metric_admin", g.gface.span().first(3 * nf), 3, c.NFACE);
  dbg_dump_rary2("gcell/metric_admin", g.gcell.span().first(3 * nc), 3, c.NCELL);
}

}  // namespace

// Reads NGRID, TIME(1..NGRID+1). The table is cyclic when TIME(1) <
// TIME(NGRID+1): T is folded into [t1, t1 + P), P = TIME(NGRID+1) - t1.
// i = the last row j > cyclic with TIME(j) < T', i0 = min(i, NGRID +
// cyclic - 1), at least 1; w = (T' - TIME(i0)) / (TIME(i0+1) - TIME(i0)),
// held in [0, 1].
TableWeight grid_table_weight(double T) {
  using module_movegrid::NGRID;
  using module_movegrid::TIME;
  const double t1 = TIME(1), tn = TIME(NGRID + 1);
  const std::int32_t cyclic = t1 < tn ? 1 : 0;
  double Tp = T;
  if (cyclic == 1) {
    const double P = tn - t1;
    const double n = std::trunc((T - t1) / P);
    double r = (T - t1) - n * P;
    if (r < 0.0) r = r + P;
    Tp = t1 + r;
  }
  std::int32_t i = cyclic;
  for (std::int32_t j = cyclic + 1; j <= NGRID; ++j)
    if (TIME(j) < Tp) i = j;
  TableWeight r;
  r.i0 = std::max(std::min(i, NGRID + cyclic - 1), 1);
  double w = (Tp - TIME(r.i0)) / (TIME(r.i0 + 1) - TIME(r.i0));
  if (!(w > 0.0)) w = 0.0;
  if (w > 1.0) w = 1.0;
  r.w = w;
  return r;
}

}  // namespace pre

// Reads every size, c.NCELL, c.NVRTX, c.NFACE, c.NEDGE, c.NCV, the face,
// edge and boundary lists, g.lacell, g.cord, the moving-grid table; sets
// the metrics (metric_3ds, metric_CV, dc_metric, Merge_SSF), c.NSSFBC,
// c.NCVFAC, c.NALLCV, c.IEMAX.
// Both slots of the moving-grid table take the current coordinates and
// their metrics; cord, volume, gcell, area and gface := (1 - w) slot 1 + w
// slot 2 with the table's weight w at time T. IEMAX: the most control-volume faces at one control
// volume after the merge.
void metric_admin(const GridSizes& s, GridCounts& c, GridArrays& g, double T, double dt, int /*mode*/, int& ierr) {
  using namespace pre;
  check_cell_materials(c, g);
  ierr = 0;
  const int eu = control::err_unit, lu = control::log_unit;
  if (dt > module_movegrid::grid_dtmin) {
    list(eu, "### error : data error");
    list(eu, "time increment is bigger than minimum ", "time interval of grid tables");
    list(eu, "time increment = ", dt);
    list(eu, "minimum time interval = ", module_movegrid::grid_dtmin);
    list(eu, "(metric_admin)");
    ierr = 1;
    return;
  }
  const TableWeight tw = grid_table_weight(T);
  // Both slots would take the same coordinates: each slot's metrics are
  // computed into the grid's own arrays, which then serve as both slots.
  for (int k = 1; k <= 2; ++k) {
    list(lu, "    ###    LIST CELL ...", k);
    int failed = 0;
    metric_3ds(c, g.lcface, g.lvface, g.cord, g.area, g.volume, g.gface, g.gcell, failed);
    if (failed != 0) {
      list(eu, "(metric_admin)");
      ierr = 1;
      return;
    }
  }
  const double w = tw.w;
  weigh(w, 3, c.NVRTX, g.cord);
  for (std::int32_t k = 1; k <= c.NCELL; ++k) g.volume(k) = (1.0 - w) * g.volume(k) + w * g.volume(k);
  weigh(w, 3, c.NCELL, g.gcell);
  weigh(w, 4, c.NFACE, g.area);
  weigh(w, 3, c.NFACE, g.gface);

  list(lu, "    ###    METRIC_CV ...");
  metric_CV(s, c, g);
  list(lu, "    ###    dc_metric (SSF)...");
  dc_metric(c, g, 1);
  list(lu, "    ###    MERGE_SSF ...");
  Merge_SSF(s, c, g);
  c.IEMAX = 0;
  c.IEMAX = list_edgvtx(2, c.NCVFAC, c.NALLCV, g.LVEDGE);
  list(lu, "    ###    dc_metric (After merge SSF)...");
  dc_metric(c, g, 2);
  dump_arrays(c, g);
}
