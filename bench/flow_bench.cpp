// Flow benchmark: the lid-driven cavity in the unit cube on n x n x n
// hexahedra (lid speed 1, nu 0.01, dt 0.001, 20 steps of 2 SIMPLE
// iterations, "implicit"), marched with the stages of main01's inner
// iteration on the solver fixture kit's box. It prints the time per step
// and per control-volume step, split into the momentum predictor
// (bc_kind_vel, vel_admin), the pressure chain (cal_facevel, prs_admin) and
// the rest (boundary values and fluxes, time levels); the linear solvers'
// iterations per inner iteration and each stage's time per solver
// iteration and control volume; the peak resident memory per control
// volume after the kit's set-up (B/CV0) and after the run (B/CV); then a triad a = b + s c over
// 2^24 doubles in the same run.
//
//   flow_bench [n ...]      (default 32 64)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "best_time.hpp"
#include "peak_memory.hpp"
#include "kit_box.hpp"
#include "control/module_boundary.hpp"
#include "control/module_flags.hpp"
#include "control/module_time.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/kit/solver_kit.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace {

using kit::Side;

template <class A>
void new_level(A& a) {
  const auto s = a.span();
  std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2),
            s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2));
}

struct Figures {
  double momentum = 0, pressure = 0, rest = 0;  // seconds over the run
  long vel_iter = 0, prs_iter = 0;              // solver iterations over the run
  int inner = 0;
};

Figures cavity(kit::Case& c) {
  using namespace module_boundary;
  solver::Geometry& g = c.g();
  counter = 1;
  bc_value_now.allocate(runtime::bounds(0, 9), runtime::bounds(bc_count));
  for (int b = 1; b <= bc_count; ++b)
    for (int i = 0; i < 3; ++i) bc_value_now(1 + 4 * i, b) = 1.0;
  bc_open_air.allocate(runtime::bounds(bc_count));
  module_flags::integ_vv = 1;
  module_time::START = -1;
  c.f.DENSITY.fill(1.0);
  c.p.cv_lamvisc.fill(0.01);
  c.p.cv_sound2.fill(1.0);
  c.p.bf_ustar.fill(1.0);
  solver::SolveReport vel, prs;
  solver::allocate(runtime::bounds(1, 3), vel);
  solver::allocate(runtime::bounds(1, 1), prs);
  const int lid = c.domain[0][kit::z_hi];
  const auto dummies = [&] {
    solver::bc_rotvec(1, g, c.mat_cal, c.f.VELOCITY.span().first(c.f.VELOCITY.span().size() / 2), 1);
    for (int b = 1; b <= bc_count; ++b)
      for (const int j : c.positions(b))
        for (int k = 1; k <= 3; ++k) c.f.VELOCITY(g.LVEDGE(2, g.LBC_SSF(j)), k, 1) = b == lid && k == 1 ? 1.0 : 0.0;
  };
  dummies();
  Figures r;
  const double dt = 0.001;
  for (int istep = 0; istep < 20; ++istep) {
    double t0 = bench::now();
    g.CVVOLM_OLD = g.CVVOLM;
    for (solver::rarr2* a : {&c.f.DENSITY, &c.f.PRESSURE, &c.a.faces.FACE_MFLUX}) new_level(*a);
    for (solver::rarr3* a : {&c.f.VELOCITY, &c.f.cv_mom_hist}) new_level(*a);
    r.rest += bench::now() - t0;
    for (int it = 1; it <= 2; ++it) {
      int ierr = 0;
      t0 = bench::now();
      solver::bc_kind_vel(g, c.a.domains, c.mat_cal, c.w);
      solver::vel_admin(1, istep, it, dt, 2, g, c.a.metrics, c.a.domains, c.mat_cal, c.f, c.a.faces, c.p, c.w, vel,
                        ierr);
      const double t1 = bench::now();
      solver::cal_facevel(istep, it, dt, 2, g, c.a.metrics, c.a.domains, c.mat_cal, c.f, c.a.faces, c.w, ierr);
      solver::prs_admin(istep, it, dt, 2, g, c.a.metrics, c.a.domains, c.mat_cal, c.f, c.a.faces, c.p, c.w, prs, ierr);
      const double t2 = bench::now();
      if (ierr != 0) std::abort();
      dummies();
      solver::bc_mfxbnd(g, c.mat_cal, c.b, c.f, c.a.faces);
      r.momentum += t1 - t0;
      r.pressure += t2 - t1;
      r.rest += bench::now() - t2;
      r.vel_iter += vel.iter(1) + vel.iter(2) + vel.iter(3);
      r.prs_iter += prs.iter(1);
      ++r.inner;
    }
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {32, 64};
  // The kit's metrics write "distance": work in a directory of our own.
  char dir[] = "/tmp/flow_bench_XXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  std::filesystem::current_path(dir);
  std::ostringstream quiet;  // the set-up's progress and the solvers' lines
  runtime::units::set_console_stream(&quiet);

  std::printf("%4s %8s | %8s %8s | %7s %7s %7s | %6s %6s | %9s %9s | %6s %6s\n", "n", "CVs", "s/step", "us/CVst",
              "mom", "prs", "rest", "itV", "itP", "ns/itV/CV", "ns/itP/CV", "B/CV0", "B/CV");
  for (const int n : sizes) {
    kit::Options o;
    o.n = {n, n, n};
    auto c = bench::fresh_box(o);
    const double setup = bench::peak_mb();
    const Figures f = cavity(*c);
    const double N = c->g().NCV, steps = 20.0;
    const double total = f.momentum + f.pressure + f.rest;
    std::printf("%4d %8d | %8.3f %8.3f | %7.3f %7.3f %7.3f | %6.1f %6.1f | %9.2f %9.2f | %6.0f %6.0f\n", n,
                c->g().NCV, total / steps, 1e6 * total / steps / N, f.momentum / steps, f.pressure / steps,
                f.rest / steps, static_cast<double>(f.vel_iter) / f.inner / 3.0,
                static_cast<double>(f.prs_iter) / f.inner, 1e9 * f.momentum / (static_cast<double>(f.vel_iter) * N),
                1e9 * f.pressure / (static_cast<double>(f.prs_iter) * N), setup * 1048576.0 / N,
                bench::peak_mb() * 1048576.0 / N);
    std::fflush(stdout);
  }
  // Last, so that its arrays stay out of the peak memory above.
  std::printf("triad: %.2f GB/s\n", bench::triad_bandwidth() / 1e9);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
