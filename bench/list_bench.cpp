// List and metric stage benchmark: builds in memory a block of n x n x n
// hexahedra (n even) whose lower half is a solid and upper half a fluid,
// with an interface domain between them, periodic in x and with walls on
// the other four sides (one domain per side and material), then runs the
// list stages in the driver's order and the metric stage, and times each,
// the best of seven runs from the grid as the grid input leaves it. The
// metric stage is timed whole and then by its parts, run again in its
// order on the same lists. It prints the time per cell of each stage on
// the full grid and on a grid of n/2 a side (1/8 of the cells): a stage
// that grows faster than the grid shows as a ratio above 1. The runs of the
// two grids alternate, so that the machine's other work weighs on both
// alike. Last, the peak memory beside the bytes of the grid arrays and of
// the metric stage's two moving-grid slots.
//
//   list_bench [n]      (n = 100: one million cells)
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "best_time.hpp"
#include "box_grid.hpp"
#include "control/module_boundary.hpp"
#include "peak_memory.hpp"
#include "control/module_hpc.hpp"
#include "control/module_material.hpp"
#include "control/module_movegrid.hpp"
#include "control/units.hpp"
#include "pre/grid/grid_regions.hpp"
#include "pre/lists/material_store.hpp"
#include "pre/metrics/metrics.hpp"
#include "pre/stages.hpp"
#include "runtime/units.hpp"

namespace {

using bench::now;
using bench::peak_mb;

constexpr int nlist = 9, nstage = 15;
const char* const stage_names[nstage] = {"list_face",    "list_facepr", "list_facebc", "list_facein", "LIST_EDGE",
                                         "list_facechk", "bc_check",    "list_solid",  "list_fluid",  "metric_admin",
                                         "metric_3ds",   "metric_CV",   "dc_metric 1", "Merge_SSF",   "dc_metric 2"};

// The domains: 1 periodic in x, then per side y = 0, y = n, z = 0, z = n the
// wall of each material touching it, then the interface at z = n/2.
struct Block {
  int n;
  std::int64_t id(int i, int j, int k) const { return bench::box_vertex(n, i, j, k); }
};

void set_domains(const Block& b) {
  using namespace module_boundary;
  const int n = b.n, h = n / 2;
  std::vector<bench::BoxDomain> domains;
  const std::int32_t u = kind_unset;
  std::vector<std::int32_t> per;
  for (int k = 0; k <= n; ++k)
    for (int j = 0; j <= n; ++j) per.push_back(static_cast<std::int32_t>(b.id(0, j, k)));
  const std::size_t half = per.size();
  for (std::size_t i = 0; i < half; ++i) per.push_back(per[i] + n);
  domains.push_back({per, {kind_periodic, u, u, u, u}});
  // A side: the vertices with coordinate `axis` at `at` and z in [z0, z1].
  auto side = [&](int axis, int at, int z0, int z1, bool fluid) {
    std::vector<std::int32_t> v;
    for (int k = z0; k <= z1; ++k)
      for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
          if ((axis == 2 ? j : k) == at) v.push_back(static_cast<std::int32_t>(b.id(i, j, k)));
    domains.push_back({v, fluid ? std::array{u, 1, 2, 2, u} : std::array{u, u, 2, u, u}});
  };
  for (const int at : {0, n}) {
    side(2, at, 0, h, false);
    side(2, at, h, n, true);
  }
  side(3, 0, 0, 0, false);
  side(3, n, n, n, true);
  side(3, h, h, h, true);
  domains.back().kinds[0] = kind_interface;
  bench::store_domains(domains, "side");
  // No rotation across the periodic pair.
  for (int r = 1; r <= 9; r += 4) bc_value_now(r, 1) = 1.0;
}

// The grid as the grid input leaves it: unit cubes, cells with i fastest,
// the lower half material -1, the upper half material 1.
void grid_input(const Block& b, pre::GridCounts& c, pre::GridArrays& g) {
  const int n = b.n;
  g.lvcell.fill(0);
  g.lacell.fill(0);
  bench::box_cells(n, g, [n](int k) { return k < n / 2 ? -1 : 1; });
  c = pre::GridCounts{};
  c.NCELL = n * n * n;
  c.NVRTX = (n + 1) * (n + 1) * (n + 1);
  module_material::counter = 1;
  module_material::strdata_release();
}

struct Result {
  int n;
  double t[nstage];
  pre::GridCounts c;
  double array_mb = 0, slot_mb = 0;
};

// Bytes of the 23 grid arrays, and of the two slots that the metric stage
// keeps (coordinates and cell and face metrics).
double array_mb(const pre::GridArrays& g) {
  const auto b = [](const auto&... a) { return ((a.size() * static_cast<std::int64_t>(sizeof(*a.data()))) + ...); };
  return static_cast<double>(b(g.lvcell, g.lacell, g.lfcell, g.lvface, g.lcface, g.lbface, g.LEFACE, g.LCVFAC,
                               g.LVEDGE, g.LVRTCV, g.LBCSSF, g.LCYCSF, g.listpr, g.volume, g.gcell, g.area, g.gface,
                               g.cord, g.SFAREA, g.SFCENT, g.CVVOLM, g.CVCENT, g.LMAT)) /
         1048576.0;
}
double slot_mb(const pre::GridSizes& s) {
  return 2.0 * 8.0 * (3.0 * s.MVRTX + 7.0 * s.MFACE + 4.0 * s.MCELL) / 1048576.0;
}

// One run of every stage; each stage's time is kept when it is the best
// so far.
void run(int n, Result& r) {
  const Block b{n};
  const std::int64_t nc = std::int64_t{n} * n * n, nv = std::int64_t{n + 1} * (n + 1) * (n + 1);
  const std::int64_t nf = 3 * nc + 3 * std::int64_t{n} * n, ni = std::int64_t{n} * n;
  // Sub-faces before the merge: eight for each wall and interface face,
  // sixteen for each periodic pair.
  const std::int64_t nsub = 64 * ni;
  const pre::GridSizes s{.MCELL = static_cast<std::int32_t>(nc + 6 * n * n + 2 * ni),
                         .MVRTX = static_cast<std::int32_t>(nv + (n + 1) * (n + 1) + nsub),
                         .MFACE = static_cast<std::int32_t>(nf + ni),
                         .MEDGE = static_cast<std::int32_t>(3 * nv + 2 * (n + 1) * (n + 1) + nsub),
                         .MSSFBC = static_cast<std::int32_t>(nsub)};
  pre::GridArrays g;
  pre::allocate_grid_arrays(s, g);
  r.array_mb = array_mb(g);
  r.slot_mb = slot_mb(s);
  set_domains(b);
  r.n = n;
  {
    pre::GridCounts c;
    grid_input(b, c, g);
    int ierr = 0;
    auto timed = [&](int k, auto&& stage) {
      const double t0 = now();
      stage();
      r.t[k] = std::min(r.t[k], now() - t0);
      if (ierr != 0) throw std::runtime_error(std::string(stage_names[k]) + " failed");
    };
    timed(0, [&] { ::list_face(s, c, g, ierr); });
    timed(1, [&] { ::list_facepr(s, c, g, ierr); });
    timed(2, [&] { ::list_facebc(s, c, g); });
    timed(3, [&] { ::list_facein(s, c, g, ierr); });
    timed(4, [&] { ::LIST_EDGE(s, c, g, ierr); });
    timed(5, [&] { ::list_facechk(s, c, g, ierr); });
    timed(6, [&] { ::bc_check(s, c, g, ierr); });
    timed(7, [&] { ::list_solid(s, c, g, ierr); });
    timed(8, [&] { ::list_fluid(s, c, g, ierr); });
    timed(9, [&] { ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr); });
    r.c = c;
    timed(10, [&] { pre::metric_3ds(c, g.lcface, g.lvface, g.cord, g.area, g.volume, g.gface, g.gcell, ierr); });
    timed(11, [&] { pre::metric_CV(s, c, g); });
    timed(12, [&] { pre::dc_metric(c, g, 1); });
    timed(13, [&] { pre::Merge_SSF(s, c, g); });
    timed(14, [&] { pre::dc_metric(c, g, 2); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  int n = argc > 1 ? std::atoi(argv[1]) : 100;
  n += n % 2;
  std::ostringstream quiet;
  runtime::units::set_console_stream(&quiet);
  module_material::nflud = 1;
  module_material::nsold = 1;
  module_material::fluid_mat.allocate(1);
  module_material::solid_mat.allocate(1);
  module_material::fluid_mat(1).imat_u = 1;
  module_material::solid_mat(1).imat_u = -1;
  module_hpc::ncpu = 1;
  module_movegrid::TIME(2) = -1.0;  // no moving-grid group
  std::vector<Result> rs(2);
  for (Result& r : rs) std::fill(std::begin(r.t), std::end(r.t), 1e30);
  try {
    for (int rep = 0; rep < 7; ++rep) {
      run(n / 2 + (n / 2) % 2, rs[0]);
      run(n, rs[1]);
    }
  } catch (const std::exception& e) {
    runtime::units::set_console_stream(nullptr);
    std::fprintf(stderr, "%s%s\n", quiet.str().c_str(), e.what());
    return 1;
  }
  runtime::units::set_console_stream(nullptr);
  for (const Result& r : rs)
    std::printf("n = %d: %d cells, %d vertices, %d faces (%d inner), %d edges, %d control volumes, %d periodic pairs, "
                "%d sub-faces after the merge\n",
                r.n, r.c.NCELL, r.c.NVRTX, r.c.NFACE, r.c.NIFACE, r.c.NEDGE, r.c.NCV, r.c.npair_periodic, r.c.NSSFBC);
  std::printf("%-13s %12s %12s %12s %12s %9s\n", "stage", "small s", "large s", "small us/c", "large us/c", "ratio");
  const double c0 = rs[0].c.NCELL, c1 = rs[1].c.NCELL;
  // The list stages, their sum, the metric stage and its parts.
  auto line = [&](const char* name, double t0, double t1) {
    std::printf("%-13s %12.4f %12.4f %12.3f %12.3f %9.2f\n", name, t0, t1, 1e6 * t0 / c0, 1e6 * t1 / c1,
                (t1 / c1) / (t0 / c0));
  };
  double sum0 = 0, sum1 = 0;
  for (int k = 0; k < nlist; ++k) {
    sum0 += rs[0].t[k];
    sum1 += rs[1].t[k];
    line(stage_names[k], rs[0].t[k], rs[1].t[k]);
  }
  line("all lists", sum0, sum1);
  for (int k = nlist; k < nstage; ++k) line(stage_names[k], rs[0].t[k], rs[1].t[k]);
  std::printf("peak memory %.0f MB; full grid: grid arrays %.0f MB, moving-grid slots %.0f MB\n", peak_mb(),
              rs[1].array_mb, rs[1].slot_mb);
  return 0;
}
