#include "src_main/linear/linear_system.hpp"

#include <algorithm>
#include <new>
#include <utility>

#include "control/error_stop.hpp"
#include "control/module_boundary.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/linear/linear_solvers.hpp"

namespace solver {

namespace {

// Calls f(F, P) for every position of every periodic domain, computed or
// not, with F its face and P the partner face.
template <class F>
void each_periodic_pair(const Geometry& g, F&& f) {
  using namespace module_boundary;
  for (int b = 1; b <= NBCDOM; ++b) {
    if (bc_kind_table(0, b) != kind_periodic) continue;
    for (int j = BC_SSFIDX(b - 1) + 1; j <= BC_SSFIDX(b); ++j) f(b, g.LBC_SSF(j), g.LCYCSF(j));
  }
}

// Reads: g.LVEDGE over the inner control volumes. The most faces that
// name one control volume (the preprocessor's MAXIE).
int faces_at_one_cv(const Geometry& g) {
  std::vector<int> n(static_cast<std::size_t>(g.NCV) + 1, 0);
  for (int f = 1; f <= g.NCVFAC; ++f)
    for (int e = 1; e <= 2; ++e)
      if (g.LVEDGE(e, f) >= 1 && g.LVEDGE(e, f) <= g.NCV) ++n[static_cast<std::size_t>(g.LVEDGE(e, f))];
  return *std::max_element(n.begin(), n.end());
}

}  // namespace

std::int32_t row_capacity(const Geometry& g) {
  // (dummy, inner control volume) pairs that the row map can make.
  std::vector<std::pair<int, int>> maps;
  each_periodic_pair(g, [&](int, int F, int P) {
    maps.emplace_back(g.LVEDGE(2, F), g.LVEDGE(1, P));
    maps.emplace_back(g.LVEDGE(2, P), g.LVEDGE(1, F));
  });
  std::sort(maps.begin(), maps.end());
  maps.erase(std::unique(maps.begin(), maps.end()), maps.end());
  std::vector<std::int32_t> n(static_cast<std::size_t>(g.NALLCV) + 1, 0);
  for (int f = 1; f <= g.NCVFAC; ++f) {
    const int i1 = g.LVEDGE(1, f);
    const int i2 = g.LVEDGE(2, f);
    if (i2 <= g.NCV) {
      ++n[static_cast<std::size_t>(i1)];
      ++n[static_cast<std::size_t>(i2)];
      continue;
    }
    auto at = std::lower_bound(maps.begin(), maps.end(), std::pair<int, int>(i2, 0));
    if (at == maps.end() || at->first != i2) continue;
    ++n[static_cast<std::size_t>(i1)];
    for (; at != maps.end() && at->first == i2; ++at) ++n[static_cast<std::size_t>(at->second)];
  }
  return std::max<std::int32_t>(1, *std::max_element(n.begin(), n.end()));
}

void periodic_rowmap(const Geometry& g, const larr1& mat_cal, iarr1& cv_rowmap) {
  for (int i = 1; i <= g.NALLCV; ++i) cv_rowmap(i) = 0;
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    for (int i = g.MAT_CVIDX(m - 1) + 1; i <= g.MAT_CVIDX(m); ++i) cv_rowmap(i) = i;
    for (int i = g.MAT_DCIDX(m - 1) + 1; i <= g.MAT_DCIDX(m); ++i) cv_rowmap(i) = i;
  }
  each_periodic_pair(g, [&](int b, int F, int P) {
    if (!mat_cal(module_boundary::BC_MATIDX(b, 1))) return;
    cv_rowmap(g.LVEDGE(2, F)) = g.LVEDGE(1, P);
    cv_rowmap(g.LVEDGE(2, P)) = g.LVEDGE(1, F);
  });
}

// Reads: g, the periodic domains; MAXIE of the dimension file (when read).
// Sets: every array of linear_system, zero-filled, rows of row_capacity
// entries. A dimension file whose MAXIE is below the faces of one control
// volume is reported on the log unit; the run goes on with rows sized from
// the grid. Storage the system refuses ends the run through the error stop.
void allocate_linear_system(const Geometry& g) {
  LinearSystem& s = linear_system;
  if (module_dimension::build_sizes_read) {
    const int maxie = module_dimension::build_sizes.mx[13];
    const int faces = faces_at_one_cv(g);
    if (faces > maxie)
      runtime::units::list(control::log_unit, "###    warning : ", faces, " faces at one control volume, MAXIE = ",
                           maxie, " in ", module_dimension::serial_file);
  }
  const std::int64_t nall = std::max(g.NALLCV, 1);
  const std::int64_t ncv = std::max(g.NCV, 1);
  try {
    s.MAXIE = row_capacity(g);
    s.lin_coef.allocate(runtime::bounds(0, s.MAXIE), nall);
    s.lin_neib.allocate(s.MAXIE, nall);
    s.lin_count.allocate(2, nall);
    s.lin_nupper.allocate(ncv);
    s.lin_nlower.allocate(ncv);
    s.IAU.allocate(s.MAXIE, ncv);
    s.cv_rowmap.allocate(nall);
    s.x.assign(static_cast<std::size_t>(ncv), 0.0);
  } catch (const std::bad_alloc&) {
    runtime::units::list(control::err_unit, "### error : allocation failed of the linear systems");
    error_stop(1, "allocate_linear_system");
  }
}

}  // namespace solver
