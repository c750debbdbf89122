#include <cmath>
#include <filesystem>
#include <string>

#include "control/module_boundary.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/units.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/output/output.hpp"
#include "pre/stages.hpp"
#include "runtime/console.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using runtime::units::list;

constexpr double not_computed = 1.0e25;
constexpr std::int32_t progress_every = 2000;
constexpr const char* no_room = "stop at allocating in list_wall_distance";

Point3 column(const rarr2& a, std::int64_t j) { return {a(1, j), a(2, j), a(3, j)}; }

// The question over an existing file until the answer is "y" (true) or "n".
bool compute_again() {
  for (;;) {
    list(control::log_unit, " ####    Wall Distance File existed, ", " Will you calculate again and over write it ? (n/y)");
    const char a = runtime::console::read_answer();
    if (a == 'y') return true;
    if (a == 'n') return false;
    list(control::log_unit, " ####    Input [n] or [y]");
  }
}

// "SLES", or the WALL_DISTANCE switch of the fluid group whose IMAT_U is
// the material.
bool wants_distance(std::int32_t material) {
  if (module_model::turb_model == 2) return true;
  for (std::int32_t i = 1; i <= module_material::nflud; ++i)
    if (module_material::fluid_mat(i).imat_u == material) return static_cast<bool>(module_material::fluid_mat(i).calc_walldist);
  return false;
}

void stars(const char* text) {
  runtime::units::write(control::log_unit, "  " + std::string(28, '*') + text + std::string(35, '*'));
}

// The positions of the wall domains' sub-faces in domain order, and their
// centres: the order of the exhaustive scan.
struct WallFaces {
  std::vector<std::int32_t> position;
  std::vector<Point3> centre;
};
WallFaces wall_faces(const GridCounts& c, const GridArrays& g, const std::vector<std::int32_t>& subface) {
  using module_boundary::BC_SSFIDX;
  WallFaces w;
  for (std::int32_t b = 1; b <= module_boundary::NBCDOM; ++b) {
    const std::int32_t vel = module_boundary::bc_kind_table(1, b);
    if (vel != 1 && vel != 3) continue;
    for (std::int32_t j = BC_SSFIDX(b - 1) + 1; j <= BC_SSFIDX(b); ++j) {
      w.position.push_back(j);
      w.centre.push_back(column(g.SFCENT, c.NEDGE + subface[static_cast<std::size_t>(j - 1)]));
    }
  }
  return w;
}

}  // namespace
}  // namespace pre

// Reads c.NCV, c.NBCWAL, c.NSSFBC, c.NEDGE, g.LMAT, g.LBCSSF, g.SFCENT,
// g.CVCENT, g.SFAREA, the velocity kinds, TRBMDL and WALL_DISTANCE; sets
// BC_SSFIDX (domain b at the positions of LBCSSF = b) and pre::wall_distances.
// For each fluid control volume k that wants it ("SLES", or its material's
// WALL_DISTANCE): the first wall sub-face F of the least centre distance
// |SFCENT(F) - CVCENT(k)|, DISALL(k) = |(CVCENT(k) - SFCENT(F)) . n(F)|,
// WALL_NEAREST(k) its position; others 1e25 and 0.
void list_wall_distance(const GridSizes&, const GridCounts& c, const GridArrays& g, int skip, int& written) {
  using namespace pre;
  written = 0;
  wall_distances = WallDistances{};
  const std::vector<std::int32_t> subface = group_subfaces(c.NSSFBC, g.LBCSSF, DomainRule::signed_number);
  std::vector<double> DISALL = work_vector<double>(c.NCV, no_room, not_computed);
  std::vector<std::int32_t> WALL_NEAREST = work_vector<std::int32_t>(c.NCV, no_room, 0);
  if (skip != 0 || c.NBCWAL <= 0) return;
  std::error_code ec;
  if (std::filesystem::exists("distance", ec) && !compute_again()) return;
  written = 1;
  stars(" Start measuring all Distance ");
  const WallFaces w = wall_faces(c, g, subface);
  const runtime::spatial::NearestIndex index(w.centre);
  for (std::int32_t k = 1; k <= c.NCV; ++k) {
    const std::int32_t m = g.LMAT(k);
    if (m < 0 || !wants_distance(m)) continue;
    const Point3 p = column(g.CVCENT, k);
    const runtime::spatial::Nearest near = index.nearest(p, not_computed);
    if (near.index < 0) continue;
    const std::int32_t j = w.position[static_cast<std::size_t>(near.index)];
    const std::int32_t F = c.NEDGE + subface[static_cast<std::size_t>(j - 1)];
    const Point3 s = column(g.SFCENT, F);
    const auto at = static_cast<std::size_t>(k - 1);
    DISALL[at] = std::abs((p[0] - s[0]) * g.SFAREA(1, F) + (p[1] - s[1]) * g.SFAREA(2, F) + (p[2] - s[2]) * g.SFAREA(3, F));
    WALL_NEAREST[at] = j;
    if (k % progress_every == 0)
      runtime::units::write(control::log_unit,
                            runtime::fmt::format("(12X,'Processing ... NO. ',I8,' FINISHED,   Dis. & BC ',4X,E10.4,I8,2X)",
                                                 {std::int64_t{k}, near.distance, std::int64_t{j}}));
  }
  wall_distances = {true, std::move(DISALL), std::move(WALL_NEAREST)};
  stars(" End   measuring all Distance ");
}
