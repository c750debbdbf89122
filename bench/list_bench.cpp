// List stage benchmark: builds in memory a block of n x n x n hexahedra
// (n even) whose lower half is a solid and upper half a fluid, with an
// interface domain between them, periodic in x and with walls on the other
// four sides (one domain per side and material), then runs the list stages
// in the driver's order and times each, the best of seven runs from the
// grid as the grid input leaves it. It prints the time per cell of each
// stage on the full grid and on a grid of n/2 a side (1/8 of the cells):
// a stage that grows faster than the grid shows as a ratio above 1. The
// runs of the two grids alternate, so that the machine's other work
// weighs on both alike.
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

#include "control/module_boundary.hpp"
#include "control/module_hpc.hpp"
#include "control/module_material.hpp"
#include "control/units.hpp"
#include "pre/grid/grid_regions.hpp"
#include "pre/lists/material_store.hpp"
#include "pre/stages.hpp"
#include "runtime/units.hpp"

namespace {

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double peak_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

constexpr int nstage = 9;
const char* const stage_names[nstage] = {"list_face", "list_facepr", "list_facebc", "list_facein", "LIST_EDGE",
                                         "list_facechk", "bc_check", "list_solid", "list_fluid"};

// The domains: 1 periodic in x, then per side y = 0, y = n, z = 0, z = n the
// wall of each material touching it, then the interface at z = n/2.
struct Block {
  int n;
  std::int64_t id(int i, int j, int k) const { return 1 + i + (n + 1) * (j + static_cast<std::int64_t>(n + 1) * k); }
};

void set_domains(const Block& b) {
  using namespace module_boundary;
  const int n = b.n, h = n / 2;
  std::vector<std::vector<std::int32_t>> blocks;
  std::vector<std::array<std::int32_t, 5>> kinds;
  const std::int32_t u = kind_unset;
  std::vector<std::int32_t> per;
  for (int k = 0; k <= n; ++k)
    for (int j = 0; j <= n; ++j) per.push_back(static_cast<std::int32_t>(b.id(0, j, k)));
  const std::size_t half = per.size();
  for (std::size_t i = 0; i < half; ++i) per.push_back(per[i] + n);
  blocks.push_back(per);
  kinds.push_back({kind_periodic, u, u, u, u});
  // A side: the vertices with coordinate `axis` at `at` and z in [z0, z1].
  auto side = [&](int axis, int at, int z0, int z1, bool fluid) {
    std::vector<std::int32_t> v;
    for (int k = z0; k <= z1; ++k)
      for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
          if ((axis == 2 ? j : k) == at) v.push_back(static_cast<std::int32_t>(b.id(i, j, k)));
    blocks.push_back(v);
    kinds.push_back(fluid ? std::array{u, 1, 2, 2, u} : std::array{u, u, 2, u, u});
  };
  for (const int at : {0, n}) {
    side(2, at, 0, h, false);
    side(2, at, h, n, true);
  }
  side(3, 0, 0, 0, false);
  side(3, n, n, n, true);
  side(3, h, h, h, true);
  kinds.back()[0] = kind_interface;
  const auto nd = static_cast<std::int64_t>(blocks.size());
  bc_count = static_cast<std::int32_t>(nd);
  bc_no.allocate(nd);
  bc_name.allocate(nd, 2);
  bc_kind_table.allocate(runtime::bounds(0, 4), nd);
  pre::bnd_domain_vidx.allocate(runtime::bounds(0, nd));
  std::int64_t total = 0;
  for (const auto& x : blocks) total += static_cast<std::int64_t>(x.size());
  pre::bnd_domain_vrtx.allocate(total);
  std::int64_t at = 0;
  for (std::int64_t t = 1; t <= nd; ++t) {
    bc_no(t) = static_cast<std::int32_t>(t);
    bc_name(t, 1) = "side " + std::to_string(t);
    for (int r = 0; r <= 4; ++r) bc_kind_table(r, t) = kinds[static_cast<std::size_t>(t - 1)][static_cast<std::size_t>(r)];
    for (const std::int32_t v : blocks[static_cast<std::size_t>(t - 1)]) pre::bnd_domain_vrtx(++at) = v;
    pre::bnd_domain_vidx(t) = static_cast<std::int32_t>(at);
  }
}

// The grid as the grid input leaves it: cells with i fastest, the lower
// half material -1, the upper half material 1.
void grid_input(const Block& b, pre::GridCounts& c, pre::GridArrays& g) {
  const int n = b.n;
  g.lvcell.fill(0);
  g.lacell.fill(0);
  std::int64_t cell = 0;
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        ++cell;
        const std::int64_t v[8] = {b.id(i, j, k),     b.id(i + 1, j, k),     b.id(i + 1, j + 1, k),
                                   b.id(i, j + 1, k), b.id(i, j, k + 1),     b.id(i + 1, j, k + 1),
                                   b.id(i + 1, j + 1, k + 1), b.id(i, j + 1, k + 1)};
        for (int s = 0; s < 8; ++s) g.lvcell(s + 1, cell) = static_cast<std::int32_t>(v[s]);
        g.lacell(cell) = k < n / 2 ? -1 : 1;
      }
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
};

// One run of every stage; each stage's time is kept when it is the best
// so far.
void run(int n, Result& r) {
  const Block b{n};
  const std::int64_t nc = std::int64_t{n} * n * n, nv = std::int64_t{n + 1} * (n + 1) * (n + 1);
  const std::int64_t nf = 3 * nc + 3 * std::int64_t{n} * n, ni = std::int64_t{n} * n;
  const pre::GridSizes s{.MCELL = static_cast<std::int32_t>(nc + 6 * n * n + 2 * ni),
                         .MVRTX = static_cast<std::int32_t>(nv + (n + 1) * (n + 1)),
                         .MFACE = static_cast<std::int32_t>(nf + ni),
                         .MEDGE = static_cast<std::int32_t>(3 * nv + 2 * (n + 1) * (n + 1)),
                         .MSSFBC = 1};
  pre::GridArrays g;
  // Only the arrays the list stages use.
  g.lvcell.allocate(8, s.MCELL);
  g.lacell.allocate(s.MCELL);
  g.lfcell.allocate(7, s.MCELL);
  g.lvface.allocate(4, s.MFACE);
  g.lcface.allocate(2, s.MFACE);
  g.lbface.allocate(2, s.MFACE);
  g.LEFACE.allocate(5, s.MFACE);
  g.LCVFAC.allocate(4, s.MFACE);
  g.LVEDGE.allocate(2, s.MEDGE);
  g.LVRTCV.allocate(s.MVRTX);
  g.listpr.allocate(runtime::bounds(0, 3), s.MVRTX);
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
    r.c = c;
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
  std::vector<Result> rs(2);
  for (Result& r : rs) std::fill(std::begin(r.t), std::end(r.t), 1e30);
  for (int rep = 0; rep < 7; ++rep) {
    run(n / 2 + (n / 2) % 2, rs[0]);
    run(n, rs[1]);
  }
  runtime::units::set_console_stream(nullptr);
  for (const Result& r : rs)
    std::printf("n = %d: %d cells, %d vertices, %d faces (%d inner), %d edges, %d control volumes, %d periodic pairs\n",
                r.n, r.c.NCELL, r.c.NVRTX, r.c.NFACE, r.c.NIFACE, r.c.NEDGE, r.c.NCV, r.c.npair_periodic);
  std::printf("%-13s %12s %12s %12s %12s %9s\n", "stage", "small s", "large s", "small us/c", "large us/c", "ratio");
  const double c0 = rs[0].c.NCELL, c1 = rs[1].c.NCELL;
  double sum0 = 0, sum1 = 0;
  for (int k = 0; k < nstage; ++k) {
    sum0 += rs[0].t[k];
    sum1 += rs[1].t[k];
    std::printf("%-13s %12.4f %12.4f %12.3f %12.3f %9.2f\n", stage_names[k], rs[0].t[k], rs[1].t[k],
                1e6 * rs[0].t[k] / c0, 1e6 * rs[1].t[k] / c1, (rs[1].t[k] / c1) / (rs[0].t[k] / c0));
  }
  std::printf("%-13s %12.4f %12.4f %12.3f %12.3f %9.2f\n", "all", sum0, sum1, 1e6 * sum0 / c0, 1e6 * sum1 / c1,
              (sum1 / c1) / (sum0 / c0));
  std::printf("peak memory %.0f MB\n", peak_mb());
  return 0;
}
