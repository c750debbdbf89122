// Linear solver benchmark: the momentum system (solve_cnvdif, three
// components, BiCGSTAB) and the pressure-correction system (solve_poisson,
// ICCG) of a box of n x n x n hexahedra (a channel: inlet at x = 0, an
// outlet holding p' = 0 at x = 1, walls around), for n = 32, 64, 128. For
// each solver it prints the iterations, the time per iteration per control
// volume and the bandwidth it achieves: the bytes an iteration must stream
// (every array its passes read or write, counted once a pass) over the time
// of an iteration, beside a triad a(i) = b(i) + s c(i) over three arrays of
// 2^24 doubles timed in the same run. An iteration's time is the time of a
// converged solve less that of a solve that stops after its set-up, over
// the iterations; each time is the best of five runs.
//
//   linear_bench [n ...]      (default 32 64 128)
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "best_time.hpp"
#include "kit_box.hpp"
#include "control/module_boundary.hpp"
#include "control/module_cgsolver.hpp"
#include "control/module_material.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/geometry/list_fluid.hpp"
#include "src_main/kit/solver_kit.hpp"
#include "src_main/linear/linear_solvers.hpp"
#include "src_main/linear/linear_system.hpp"
#include "src_main/linear/utl_bcgstb.hpp"
#include "src_main/linear/utl_iccg.hpp"

namespace {

using kit::Side;

struct Figures {
  int iter = 0;
  double per_iter = 0.0;  // seconds
  double bytes = 0.0;     // per iteration
};

// The momentum system: the time term of a step of 20 cells' travel, flux
// of the velocity (1, 0.3, 0.2), viscosity 1e-3; the right-hand sides
// smooth fields of the volume.
Figures momentum(kit::Case& c, int n) {
  const solver::Geometry& g = c.g();
  const std::int64_t nf = c.a.faces.FACE_MFLUX.extent(1), nc = c.f.PRESSURE.extent(1);
  solver::iarr1 mask(nf);
  solver::rarr2 mflux(nf, 2), coef2(nf, 2), diff(nc, 1), rhs(nc, 3);
  solver::rarr1 diag(nc), weight(nc), floor(nc);
  const double u[3] = {1.0, 0.3, 0.2}, h = 1.0 / n;
  for (int f = 1; f <= g.NCVFAC; ++f) {
    mask(f) = g.LVEDGE(2, f) > g.NCV ? 1 : 0;
    mflux(f, 1) = g.SFAREA(4, f) * (u[0] * g.SFAREA(1, f) + u[1] * g.SFAREA(2, f) + u[2] * g.SFAREA(3, f));
  }
  diff.fill(1e-3);
  weight.fill(1.0);
  for (int i = 1; i <= g.NALLCV; ++i) {
    diag(i) = g.CVVOLM(i) / (20.0 * h);
    for (int k = 1; k <= 3; ++k) rhs(i, k) = g.CVVOLM(i) * std::sin(3.0 * k * g.CVCENT(k, i) + g.CVCENT(1, i));
  }
  std::vector<std::int32_t> iter(3);
  std::vector<double> reps(3), aeps(3);
  int ierr = 0;
  solver::rarr2 work = rhs;
  solver::solve_cnvdif(true, 1, 3, 'v', g, c.mat_cal, mask, mflux, coef2, diff, diag, weight, floor, work, iter, reps,
                       aeps, 2, ierr);
  if (ierr != 0) std::abort();
  // The first component again on the assembled rows, converged and set up only.
  const solver::LinearSystem& s = solver::linear_system;
  std::vector<double> x(static_cast<std::size_t>(g.NCV));
  int it = 0;
  const auto solve = [&](double re) {
    for (int i = 1; i <= g.NCV; ++i) x[static_cast<std::size_t>(i - 1)] = rhs(i, 1);
    double ae = module_cgsolver::AEPSBCG;
    it = module_cgsolver::ITERBCG;
    solver::utl_bcgstb(g.NMAT, s.lin_count, s.lin_neib, s.lin_coef, g.MAT_CVIDX, c.mat_cal, x, ae, re, it, ierr);
  };
  const double t1 = bench::time_of([&] { solve(module_cgsolver::REPSBCG); });
  Figures r;
  r.iter = it;
  const double t0 = bench::time_of([&] { solve(1.0); });
  r.per_iter = (t1 - t0) / r.iter;
  std::int64_t nnz = 0;
  for (int i = 1; i <= g.NCV; ++i) nnz += s.lin_count(2, i);
  const double N = g.NCV;
  // Two preconditioner applications (each triangle's entries and row
  // starts once; 9 and 8 vector streams, the updates of p and s riding on
  // the forward sweeps), two products (both triangles, 3 vector streams
  // each), the update of x' and r with its norm and product (8 streams).
  r.bytes = 4 * 12.0 * nnz + 2 * 16.0 * N + 2 * 16.0 * N + (9 + 8 + 3 + 3 + 8) * 8.0 * N;
  return r;
}

// The pressure-correction system: walls and inlet closed (code 2), the
// outlet holding p' = 0 (code 1), no compressibility, dt = h.
Figures pressure(kit::Case& c, int n) {
  const solver::Geometry& g = c.g();
  const std::int64_t nf = c.a.faces.FACE_MFLUX.extent(1), nc = c.f.PRESSURE.extent(1);
  solver::iarr1 code(nf), ref(runtime::bounds(0, g.NMAT)), flag(runtime::bounds(0, g.NMAT));
  solver::rarr1 diag(nc), b(nc);
  for (int f = 1; f <= g.NCVFAC; ++f) code(f) = g.LVEDGE(2, f) > g.NCV ? 2 : 0;
  for (const int j : c.positions(c.domain[0][kit::x_hi])) code(g.LBC_SSF(j)) = 1;
  for (int i = 1; i <= g.NALLCV; ++i) b(i) = g.CVVOLM(i) * std::cos(2.0 * g.CVCENT(1, i) + g.CVCENT(2, i) * g.CVCENT(3, i));
  const solver::rarr1 b0 = b;
  int iter = 0, ierr = 0;
  double reps = 0, aeps = 0;
  solver::solve_poisson(1, 1.0 / n, g, c.mat_cal, ref, flag, code, diag, b, iter, reps, aeps, ierr);
  if (ierr != 0) std::abort();
  const solver::LinearSystem& s = solver::linear_system;
  std::vector<double> x(static_cast<std::size_t>(g.NCV));
  int it = 0;
  const auto solve = [&](double re) {
    for (int i = 1; i <= g.NCV; ++i) x[static_cast<std::size_t>(i - 1)] = b0(i);
    double ae = module_cgsolver::AEPSCG;
    it = module_cgsolver::ITERCG;
    solver::utl_iccg(g.NMAT, g.MAT_CVIDX, c.mat_cal, s.lin_nupper, s.lin_neib, s.lin_coef, x, ae, re, it, ierr);
  };
  const double t1 = bench::time_of([&] { solve(module_cgsolver::REPSCG); });
  Figures r;
  r.iter = it;
  const double t0 = bench::time_of([&] { solve(1.0); });
  r.per_iter = (t1 - t0) / r.iter;
  std::int64_t nnz = 0;
  for (int i = 1; i <= g.NCV; ++i) nnz += s.lin_nupper(i);
  const double N = g.NCV;
  // Product (upper entries, row starts, p, push twice, q), the update of
  // x' and r with the copy of r that the preconditioner starts from (seven
  // streams), the preconditioner (both sweeps' entries and row starts,
  // seven vector streams), the update of p (three).
  r.bytes = 12.0 * nnz + 8.0 * N + 32.0 * N + 56.0 * N + 24.0 * nnz + 16.0 * N + 56.0 * N + 24.0 * N;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {32, 64, 128};
  // The kit's metrics write "distance": work in a directory of our own.
  char dir[] = "/tmp/linear_bench_XXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  std::filesystem::current_path(dir);
  std::ostringstream quiet;  // the set-up's progress lines
  runtime::units::set_console_stream(&quiet);

  std::printf("%6s %10s | %28s | %28s | %8s\n", "n", "CVs", "momentum (BiCGSTAB)", "pressure (ICCG)", "triad");
  std::printf("%6s %10s | %5s %11s %10s | %5s %11s %10s | %8s\n", "", "", "iter", "ns/iter/CV", "GB/s", "iter",
              "ns/iter/CV", "GB/s", "GB/s");
  for (const int n : sizes) {
    kit::Options o;
    o.n = {n, n, n};
    o.sides = {Side::inlet, Side::outlet, Side::wall, Side::wall, Side::wall, Side::wall};
    auto c = bench::fresh_box(o);
    const double triad = bench::triad_bandwidth();
    const Figures m = momentum(*c, n);
    const Figures p = pressure(*c, n);
    const double N = c->g().NCV;
    std::printf("%6d %10d | %5d %11.2f %10.2f | %5d %11.2f %10.2f | %8.2f\n", n, c->g().NCV, m.iter,
                1e9 * m.per_iter / N, m.bytes / m.per_iter / 1e9, p.iter, 1e9 * p.per_iter / N,
                p.bytes / p.per_iter / 1e9, triad / 1e9);
    std::fflush(stdout);
  }
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
