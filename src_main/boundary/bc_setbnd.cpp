// The boundary values of every boundary-face position at the time of the
// step, from the current values of its boundary group.
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "control/error_stop.hpp"
#include "control/module_boundary.hpp"
#include "control/module_dimnsn.hpp"
#include "control/module_scalar.hpp"
#include "control/module_usersub.hpp"
#include "runtime/units.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/driver/utl_random.hpp"
#include "src_main/user/user_hooks.hpp"

namespace solver {

namespace {

using namespace module_boundary;

// Value row r of domain b's current values.
double now(int r, int b) { return BC_VALNOW(r, b); }

// Reads: BC_COEF(3:4, b), the set velocity (rows 2 to 4). Adds to each
// component c = 1, 2, 3 of velbnd(i, .) in turn, from two draws r1, r2:
// d = A sqrt(-2 ln r1) sin(2 pi r2), A = VSGM(1) |U|, clamped to
// +-VSGM(2) |U|. No draw when VSGM(1) or VSGM(2) is not above 0.
void disturb(int i, int b, BoundaryValues& v) {
  const double s = BC_COEF(3, b);
  const double e = BC_COEF(4, b);
  if (!(s > 0.0) || !(e > 0.0)) return;
  const double u = std::sqrt(now(2, b) * now(2, b) + now(3, b) * now(3, b) + now(4, b) * now(4, b));
  const double amplitude = s * u;
  const double bound = e * u;
  for (int c = 1; c <= 3; ++c) {
    double r1 = 0.0;
    double r2 = 0.0;
    utl_random(r1);
    utl_random(r2);
    const double z = std::sqrt(-2.0 * std::log(r1)) * std::sin(2.0 * std::numbers::pi * r2);
    double d = amplitude * z;
    if (d > bound) d = bound;
    if (d < -bound) d = -bound;
    v.velbnd(i, c) += d;
  }
}

// The copy rule: position i from domain b's current values and
// coefficients, then the disturbance of b.
void set_position(int i, int b, BoundaryValues& v) {
  v.prsbnd(i) = now(1, b);
  for (int c = 1; c <= 3; ++c) v.velbnd(i, c) = now(1 + c, b);
  v.tmpbnd(i) = now(5, b);
  for (int m = 1; m <= module_dimension::NCOMP; ++m) v.yysbnd(i, m) = now(bc_ys_base + m, b);
  if (module_scalar::scalar_on)
    for (int m = 1; m <= module_dimension::NRANS; ++m) v.aksbnd(i, m) = now(bc_aks_base + m, b);
  v.htcbnd(i) = BC_COEF(1, b);
  v.mtcbnd(i) = BC_COEF(2, b);
  disturb(i, b, v);
}

// usr_inlet on every position of the computed domains, with the domain's
// undisturbed set values and the position's species and scalars; takes
// back the velocity, pressure, temperature and (with scalar_on) scalars.
void user_inlet(const Geometry& g, const Metrics& m, const larr1& mat_cal, BoundaryValues& v) {
  const int ncomp = module_dimension::NCOMP;
  const int nrans = module_dimension::NRANS;
  const bool scalars = module_scalar::scalar_on;
  std::vector<double> ys(static_cast<std::size_t>(ncomp));
  std::vector<double> aks(static_cast<std::size_t>(nrans));
  for_boundary_positions(mat_cal, [&](int b, int i) {
    const int f = g.LBC_SSF(i);
    double p = now(1, b);
    std::array<double, 3> vel{now(2, b), now(3, b), now(4, b)};
    double t = now(5, b);
    for (int k = 1; k <= ncomp; ++k) ys[static_cast<std::size_t>(k - 1)] = v.yysbnd(i, k);
    for (int k = 1; k <= nrans; ++k) aks[static_cast<std::size_t>(k - 1)] = scalars ? v.aksbnd(i, k) : 0.0;
    const std::array<double, 4> face_area{g.SFAREA(1, f), g.SFAREA(2, f), g.SFAREA(3, f), g.SFAREA(4, f)};
    const std::array<double, 3> centre{g.SFCENT(1, f), g.SFCENT(2, f), g.SFCENT(3, f)};
    usr_inlet(f, bc_no(b), nrans, ncomp, face_area, centre, m.INLET_WALLDIS(i), vel, p, t, aks, ys);
    v.prsbnd(i) = p;
    for (int c = 1; c <= 3; ++c) v.velbnd(i, c) = vel[static_cast<std::size_t>(c - 1)];
    v.tmpbnd(i) = t;
    if (scalars)
      for (int k = 1; k <= nrans; ++k) v.aksbnd(i, k) = aks[static_cast<std::size_t>(k - 1)];
  });
}

}  // namespace

void bc_setbnd(const Geometry& g, const Metrics& m, const BoundaryPairs& pairs, const larr1& mat_cal,
               BoundaryValues& v) {
  chkncomp(module_dimension::NCOMP, "(bc_setbnd)");
  chknrans(module_dimension::NRANS, "(bc_setbnd)");
  for (int b = 1; b <= NBCDOM; ++b) {
    if (!mat_cal(BC_MATIDX(b, 1))) continue;
    for (int i = BC_SSFIDX(b - 1) + 1; i <= BC_SSFIDX(b); ++i) set_position(i, b, v);
    if (bc_kind_table(0, b) != kind_interface) continue;
    // The partner faces that are positions take this domain's values too.
    for (int i = BC_SSFIDX(b - 1) + 1; i <= BC_SSFIDX(b); ++i)
      if (const int j = pairs.partner_position(i); j > 0) set_position(j, b, v);
  }
  using runtime::units::console;
  using runtime::units::list;
  if (inlet_profile == 1) {
    if (module_usersub::usrsub_inlet != 1) {
      list(console, "### [usrsub/inlet] must [yes] when user inlet");
      list(console, "at bc_setbnd");
      error_stop(1, "bc_setbnd");
    }
    user_inlet(g, m, mat_cal, v);
  }
  const bool off[3] = {module_dimnsn::dim_off_x, module_dimnsn::dim_off_y, module_dimnsn::dim_off_z};
  for (int c = 1; c <= 3; ++c)
    if (off[c - 1])
      for (int i = 1; i <= g.NSSFBC; ++i) v.velbnd(i, c) = 0.0;
}

}  // namespace solver
