#include "src_main/geometry/wall_distance.hpp"

#include <cmath>
#include <filesystem>
#include <string>

#include "control/error_stop.hpp"
#include "control/module_boundary.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/parallel_context.hpp"
#include "control/units.hpp"
#include "runtime/console.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/geometry/distance_file.hpp"

namespace {

using runtime::units::list;
using solver::column3;
using solver::Geometry;
using solver::Metrics;

constexpr double not_computed = 1.0e25;
constexpr int progress_every = 2000;

void boundary_distances(const Geometry& g, Metrics& m) {
  m.BC_DISTANCE.fill(1.0);
  const int last = module_boundary::BC_SSFIDX(module_boundary::NBCDOM);
  for (int j = 1; j <= last; ++j) {
    const int f = g.LBC_SSF(j);
    const int p = g.LVEDGE(1, f);
    m.BC_DISTANCE(j) = std::abs(solver::dot_difference(column3(g.CVCENT, p), column3(g.SFCENT, f), column3(g.SFAREA, f)));
  }
}

// The working NBCWAL from the geometry, checked against the dimension file's.
void count_wall_faces(const solver::WallFaces& w) {
  module_dimension::NBCWAL = static_cast<int>(w.position.size());
  if (module_dimension::NBCWAL == module_dimension::NBCWAL_L) return;
  const int e = control::err_unit;
  list(e, "error");
  list(e, "NBCWAL is NOT equal to NBCWAL_L", module_dimension::NBCWAL, module_dimension::NBCWAL_L);
  list(e, " ####    ", "Please run prekstrv program again");
  list(e, "at metric_admin");
  error_stop(1, "METR_KSTRV");
}

// The question over an existing file; true for "y". Blank lines are passed
// over; any answer but "y" or "n" asks again.
bool compute_again() {
  for (;;) {
    list(control::log_unit, " ####    Wall Distance File existed, ", " Will you calculate again and over write it ? (n/y)");
    char c = ' ';
    while (c == ' ' || c == '\t') c = runtime::console::read_answer();
    if (c == 'y') return true;
    if (c == 'n') return false;
    list(control::log_unit, " ####    Input [n] or [y]");
  }
}

std::string stars_line(const char* text) {
  return "  " + std::string(28, '*') + text + runtime::fmt::I(parallel_context::my_rank, 4) + " !!! " +
         std::string(28, '*');
}

bool wants_distance(int material) {
  if (module_model::turb_model == 2) return true;
  // A positive material number is the position of the domain's fluid group
  // in the control file, the row of fluid_mat that holds its option.
  return material > 0 && static_cast<bool>(module_material::fluid_mat(material).calc_walldist);
}

// Every control volume of the fluids that want it: the nearest wall face by
// centre distance, then the distance to its plane.
void compute(const Geometry& g, const solver::WallFaces& w, Metrics& m) {
  runtime::units::write(control::log_unit, stars_line(" Start measuring all Distance at my_rank= "));
  for (int mat = 1; mat <= g.NMAT; ++mat) {
    if (g.MAT_NO(mat) < 0 || !wants_distance(g.MAT_NO(mat))) continue;
    for (int p = g.MAT_NCVIDX(mat - 1) + 1; p <= g.MAT_NCVIDX(mat); ++p) {
      double d = 0.0;
      const int j = w.nearest(column3(g.CVCENT, p), d);
      if (j == 0) continue;
      const int f = g.LBC_SSF(j);
      m.DISALL(p) = std::abs(solver::dot_difference(column3(g.CVCENT, p), column3(g.SFCENT, f), column3(g.SFAREA, f)));
      m.WALL_NEAREST(p) = j;
      if (p % progress_every == 0)
        runtime::units::write(control::log_unit, std::string(12, ' ') + "Processing ... NO. " + runtime::fmt::I(p, 8) +
                                                      " FINISHED,   Dis. & BC " + std::string(4, ' ') +
                                                      runtime::fmt::E(d, 10, 4) + runtime::fmt::I(j, 8) + "  " +
                                                      " at my_rank" + runtime::fmt::I(parallel_context::my_rank, 4));
    }
  }
  solver::write_distance(g, m);
  runtime::units::write(control::log_unit, stars_line(" End   measuring all Distance at my_rank= "));
}

}  // namespace

void wall_distance(const Geometry& g, const solver::WallFaces& w, Metrics& m) {
  boundary_distances(g, m);
  count_wall_faces(w);
  for (int p = 1; p <= g.NCV; ++p) {
    m.WALL_NEAREST(p) = 0;
    m.DISALL(p) = not_computed;
  }
  if (w.position.empty()) return;
  std::error_code ec;
  if (std::filesystem::exists(solver::distance_file, ec) && !compute_again()) {
    solver::read_distance(g, m);
    return;
  }
  compute(g, w, m);
}
