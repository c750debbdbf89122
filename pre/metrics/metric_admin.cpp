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

// One slot of the moving-grid table: coordinates and their metrics.
struct Slot {
  rarr2 cord, area, gface, gcell;
  rarr1 volume;
};

// The two slots, kept for the run. They take the capacities of the call
// that allocates them; a call with other capacities (never in a run, whose
// arrays are allocated once) allocates them anew.
struct Slots {
  bool allocated = false;
  GridSizes at;
  std::array<Slot, 2> slot;
};
Slots& table_slots() {
  static Slots s;
  return s;
}

bool same_sizes(const GridSizes& a, const GridSizes& b) {
  return a.MCELL == b.MCELL && a.MVRTX == b.MVRTX && a.MFACE == b.MFACE && a.MEDGE == b.MEDGE && a.MSSFBC == b.MSSFBC;
}

// Allocates and zeroes the slots in the order of their names; false after
// the report of the first that fails.
bool allocate_slots(const GridSizes& s) {
  Slots& t = table_slots();
  if (t.allocated && same_sizes(t.at, s)) return true;
  t = Slots{};
  const char* name = "cordsq(:,:,:)";
  try {
    for (Slot& x : t.slot) x.cord.allocate(3, s.MVRTX);
    name = "areasq(:,:,:)";
    for (Slot& x : t.slot) x.area.allocate(4, s.MFACE);
    name = "volumesq(:,:)";
    for (Slot& x : t.slot) x.volume.allocate(s.MCELL);
    name = "gfacesq(:,:,:)";
    for (Slot& x : t.slot) x.gface.allocate(3, s.MFACE);
    name = "gcellsq(:,:,:)";
    for (Slot& x : t.slot) x.gcell.allocate(3, s.MCELL);
  } catch (const std::exception&) {  // bad_alloc, or a length beyond the vector's
    t = Slots{};
    const int eu = control::err_unit;
    list(eu, std::string("### error : allocating ") + name);
    list(eu, "### error : allocation failed");
    list(eu, "(metric_admin)");
    return false;
  }
  t.allocated = true;
  t.at = s;
  return true;
}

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

// (1 - w) a(., 1) + w a(., 2) of the first n columns of the two slots'
// arrays into a.
void interpolate(double w, const rarr2& a1, const rarr2& a2, std::int64_t rows, std::int64_t n, rarr2& a) {
  for (std::int64_t j = 1; j <= n; ++j)
    for (std::int64_t i = 1; i <= rows; ++i) a(i, j) = (1.0 - w) * a1(i, j) + w * a2(i, j);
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
// Both slots take the current coordinates and their metrics; cord, volume,
// gcell, area and gface := (1 - w) slot 1 + w slot 2 with the table's
// weight w at time T. IEMAX: the most control-volume faces at one control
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
  if (!allocate_slots(s)) {
    ierr = 1;
    return;
  }
  const TableWeight tw = grid_table_weight(T);
  Slots& t = table_slots();
  for (std::int32_t v = 1; v <= c.NVRTX; ++v)
    for (int i = 1; i <= 3; ++i) t.slot[0].cord(i, v) = t.slot[1].cord(i, v) = g.cord(i, v);
  for (int k = 1; k <= 2; ++k) {
    list(lu, "    ###    LIST CELL ...", k);
    Slot& x = t.slot[static_cast<std::size_t>(k - 1)];
    int failed = 0;
    metric_3ds(c, g.lcface, g.lvface, x.cord, x.area, x.volume, x.gface, x.gcell, failed);
    if (failed != 0) {
      list(eu, "(metric_admin)");
      ierr = 1;
      return;
    }
  }
  const double w = tw.w;
  const Slot &a = t.slot[0], &b = t.slot[1];
  interpolate(w, a.cord, b.cord, 3, c.NVRTX, g.cord);
  for (std::int32_t k = 1; k <= c.NCELL; ++k) g.volume(k) = (1.0 - w) * a.volume(k) + w * b.volume(k);
  interpolate(w, a.gcell, b.gcell, 3, c.NCELL, g.gcell);
  interpolate(w, a.area, b.area, 4, c.NFACE, g.area);
  interpolate(w, a.gface, b.gface, 3, c.NFACE, g.gface);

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
