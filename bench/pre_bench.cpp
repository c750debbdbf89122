// Whole serial preprocessor benchmark: builds in memory a block of
// n x n x n unit hexahedra (default n = 100: one million cells) of one
// fluid with a no-slip wall domain on every side and the wall distance on,
// and runs every stage of the serial pass once, in the driver's order, in a
// fresh work directory: the list stages, the metrics, the touch-inlet and
// interface pairs, the sub-face counts, the wall distance, the geometry
// files and the dimension file. It prints each stage's time and the
// process's peak resident memory after it, then the whole run's time and
// its peak memory per cell.
//
//   pre_bench [n] [work directory]
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "best_time.hpp"
#include "box_grid.hpp"
#include "control/module_boundary.hpp"
#include "peak_memory.hpp"
#include "control/module_hpc.hpp"
#include "control/module_material.hpp"
#include "control/module_movegrid.hpp"
#include "pre/grid/grid_regions.hpp"
#include "pre/stages.hpp"
#include "runtime/units.hpp"

namespace {

using bench::now;
using bench::peak_mb;

// Six no-slip wall domains, one per side: x = 0, x = n, y = 0, ...
void set_domains(int n) {
  using namespace module_boundary;
  std::vector<bench::BoxDomain> domains;
  for (int t = 1; t <= 6; ++t) {
    const int axis = (t - 1) / 2, side = (t - 1) % 2 == 0 ? 0 : n;
    bench::BoxDomain d{{}, {kind_unset, 1, 2, 2, kind_unset}};
    for (int k = 0; k <= n; ++k)
      for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
          if ((axis == 0 ? i : axis == 1 ? j : k) == side)
            d.vertices.push_back(static_cast<std::int32_t>(bench::box_vertex(n, i, j, k)));
    domains.push_back(std::move(d));
  }
  bench::store_domains(domains, "wall");
  bc_offset.allocate(6, 3);
}

// The grid as the grid input leaves it: cells with i fastest, material 1.
void grid_input(int n, pre::GridCounts& c, pre::GridArrays& g) {
  bench::box_cells(n, g, [](int) { return 1; });
  c.NCELL = n * n * n;
  c.NVRTX = (n + 1) * (n + 1) * (n + 1);
  c.NCOMP = 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const std::filesystem::path work =
      (argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path()) /
      ("pre_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  std::filesystem::current_path(work);
  std::ostringstream quiet;
  runtime::units::set_console_stream(&quiet);
  module_material::nflud = 1;
  module_material::fluid_mat.allocate(1);
  module_material::solid_mat.allocate(1);
  module_material::fluid_mat(1).imat_u = 1;
  module_material::fluid_mat(1).calc_walldist = true;
  module_material::counter = 1;
  module_hpc::ncpu = 1;
  module_movegrid::TIME(2) = -1.0;  // no moving-grid group
  set_domains(n);

  // Room for the sub-faces before their merge: eight per boundary face.
  const std::int64_t nc = std::int64_t{n} * n * n, nv = std::int64_t{n + 1} * (n + 1) * (n + 1);
  const std::int64_t nb = 6 * std::int64_t{n} * n, nsub = 8 * nb;
  const pre::GridSizes s{.MCELL = static_cast<std::int32_t>(nc + nb),
                         .MVRTX = static_cast<std::int32_t>(nv + nsub),
                         .MFACE = static_cast<std::int32_t>(3 * nc + 3 * std::int64_t{n} * n),
                         .MEDGE = static_cast<std::int32_t>(3 * nv + nsub),
                         .MSSFBC = static_cast<std::int32_t>(nsub)};
  pre::GridArrays& g = pre::grid;
  pre::GridCounts& c = pre::counts;
  int wall_written = 0;
  std::vector<std::pair<std::string, std::function<void(int&)>>> stages = {
      {"allocate", [&](int&) { pre::allocate_grid_arrays(s, g); }},
      {"grid input", [&](int&) { grid_input(n, c, g); }},
      {"list_face", [&](int& e) { ::list_face(s, c, g, e); }},
      {"list_facepr", [&](int& e) { ::list_facepr(s, c, g, e); }},
      {"list_facebc", [&](int&) { ::list_facebc(s, c, g); }},
      {"list_facein", [&](int& e) { ::list_facein(s, c, g, e); }},
      {"LIST_EDGE", [&](int& e) { ::LIST_EDGE(s, c, g, e); }},
      {"list_facechk", [&](int& e) { ::list_facechk(s, c, g, e); }},
      {"bc_check", [&](int& e) { ::bc_check(s, c, g, e); }},
      {"list_solid", [&](int& e) { ::list_solid(s, c, g, e); }},
      {"list_fluid", [&](int& e) { ::list_fluid(s, c, g, e); }},
      {"metric_admin", [&](int& e) { ::metric_admin(s, c, g, 0.0, -1.0, 0, e); }},
      {"list_touch_inlet", [&](int&) { ::list_touch_inlet(s, c, g); }},
      {"count_bc_faces", [&](int&) { ::count_bc_faces(s, c, g); }},
      {"list_wall_distance", [&](int&) {
         int written = 0;
         ::list_wall_distance(s, c, g, 0, written);
         wall_written = written;
       }},
      {"list_output_geom", [&](int&) { ::list_output_geom(s, c, g, 0, wall_written); }},
      {"write_dimen", [&](int&) {
         pre::GridCounts serial = c;
         serial.NBCTOT = 0;
         ::write_dimen(serial, 1, 0);
       }},
  };
  std::printf("n = %d: %lld cells\n%-20s %10s %12s\n", n, static_cast<long long>(nc), "stage", "s", "peak MB");
  const double start = now();
  for (auto& [name, run] : stages) {
    int ierr = 0;
    const double t0 = now();
    run(ierr);
    const double t = now() - t0;
    if (ierr != 0) {
      runtime::units::set_console_stream(nullptr);
      std::fprintf(stderr, "%s%s failed\n", quiet.str().c_str(), name.c_str());
      return 1;
    }
    std::printf("%-20s %10.3f %12.0f\n", name.c_str(), t, peak_mb());
  }
  const double total = now() - start;
  runtime::units::set_console_stream(nullptr);
  std::printf("NCV %d, NEDGE %d, NSSFBC %d, NBCWAL %d\n", c.NCV, c.NEDGE, c.NSSFBC, c.NBCWAL);
  std::printf("whole run %.2f s; peak memory %.0f MB, %.0f bytes a cell\n", total, peak_mb(),
              peak_mb() * 1048576.0 / static_cast<double>(nc));
  std::filesystem::current_path(work.parent_path());
  std::filesystem::remove_all(work);
  return 0;
}
