// Sources and time terms of the enthalpy and species equations.
#include <algorithm>
#include <vector>

#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/module_species.hpp"
#include "control/module_usersub.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/transport/hys_step.hpp"
#include "src_main/transport/thermo_poly.hpp"
#include "src_main/user/user_hooks.hpp"

namespace solver {

HysHooks user_hooks() { return {usr_source, usr_hyssrc}; }

bool temperature_on() { return module_model::cal_t == 1; }

namespace {

// The user's mass source of control volume i: the species source per unit
// volume into rhs_y, the enthalpy it brings into rhs_h, and a sink on both
// diagonals.
void mass_source(int iphase, double dt, int istep, int imat, int i, const Geometry& g, const Fields& f,
                 const ThermoPoly& poly, const HysHooks& hooks, HysArrays& a, std::vector<double>& ys, std::vector<double>& yb) {
  const int ncomp = module_dimension::NCOMP;
  for (int k = 1; k <= ncomp; ++k) ys[static_cast<std::size_t>(k - 1)] = f.MASS_FRACTION(i, k, 1);
  // The hook starts from the local composition and temperature, so a source that leaves yb and Tb
  // alone brings in fluid like that already present.
  yb = ys;
  const double T = f.TEMPERATURE(i, 1);
  double m = 0.0, ub = 0.0, vb = 0.0, wb = 0.0, Tb = T;
  hooks.source(dt, istep, g.MAT_CV(i), imat, iphase, ncomp, f.VELOCITY(i, 1, 1), f.VELOCITY(i, 2, 1),
               f.VELOCITY(i, 3, 1), T, f.PRESSURE(i, 1), f.DENSITY(i, 1), ys, g.CVVOLM(i), m, ub, vb, wb, Tb, yb);
  // The small start value keeps an all-zero yb from dividing by zero. Otherwise the fractions are
  // scaled to sum to 1: 2 and 6 become 0.25 and 0.75.
  double sum = 1e-25;
  for (const double y : yb) sum += y;
  for (double& y : yb) y /= sum;
  const bool sink = m < 0.0;
  // Mass taken out has the state of the control volume, whatever the hook put in yb and Tb; only
  // mass brought in uses those.
  const std::vector<double>& y = sink ? ys : yb;
  const double t = sink ? T : Tb;
  double h = 0.0;
  for (int k = 1; k <= ncomp; ++k) {
    const double yk = y[static_cast<std::size_t>(k - 1)];
    a.rhs_y(i, k) = m * yk;
    h += poly.h(k, t) * yk;
  }
  a.rhs_h(i, 1) += m * h;
  // A sink enters the diagonals as the positive rate -m, which strengthens them; an inflow leaves
  // them at 0.
  if (sink) a.cv_diag_y(i) = a.cv_diag_h(i) = -m;
}

// The user's heat source of control volume i, a changed temperature
// counting as a heating rate over the step.
void heat_source(int iphase, double dt, int istep, int imat, int i, const Geometry& g, const Fields& f,
                 const Properties& p, const HysHooks& hooks, HysArrays& a, std::vector<double>& ys) {
  const int ncomp = module_dimension::NCOMP;
  for (int k = 1; k <= ncomp; ++k) ys[static_cast<std::size_t>(k - 1)] = f.MASS_FRACTION(i, k, 1);
  const double t_old = f.TEMPERATURE(i, 2);
  double T = t_old, q = 0.0;
  hooks.heat(dt, istep, g.MAT_CV(i), imat, iphase, ncomp, f.VELOCITY(i, 1, 1), f.VELOCITY(i, 2, 1),
             f.VELOCITY(i, 3, 1), f.DENSITY(i, 1), ys, T, q);
  // Raising T from 300 to 310 with cp = 1000, density 1 and dt = 0.1 counts as 10 * 1000 / 0.1 =
  // 100000 per unit volume. cv_cp must be up to date before this call.
  a.rhs_h(i, 1) += q + (T - t_old) * p.cv_cp(i) * f.DENSITY(i, 1) / dt;
}

}  // namespace

void hys_sources(int iphase, double dt, int istep, const Geometry& g, const larr1& mat_cal, const Fields& f,
                 const Properties& p, const HysHooks& hooks, HysArrays& a) {
  const int ncomp = module_dimension::NCOMP;
  const bool t_on = temperature_on();
  const bool user_mass = module_usersub::usrsub_source_r == 1;
  const bool user_heat = module_usersub::usrsub_source_t == 1 && t_on;
  const bool reaction_heat = module_species::nasa7;
  const ThermoPoly poly;
  std::vector<double> ys(static_cast<std::size_t>(std::max(ncomp, 0))), yb;
  // The helpers add to the enthalpy side and set the diagonals only for sinks, so everything has
  // to start from 0.
  a.rhs_h.fill(0.0);
  a.rhs_y.fill(0.0);
  a.cv_diag_y.fill(0.0);
  a.cv_diag_h.fill(0.0);

  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    const int mat_no = g.MAT_NO(m);
    // Fluid groups are looked up only for positive material numbers; the user hooks are likewise
    // called for those alone.
    const int imat = mat_no > 0 ? module_material::fluid_mat(mat_no).imat_u : 0;
    for (int i = g.MAT_CVIDX(m - 1) + 1; i <= g.MAT_CVIDX(m); ++i) {
      if (mat_no > 0 && user_mass) mass_source(iphase, dt, istep, imat, i, g, f, poly, hooks, a, ys, yb);
      if (mat_no > 0 && user_heat) heat_source(iphase, dt, istep, imat, i, g, f, p, hooks, a, ys);

      const double V = g.CVVOLM(i);
      // The old mass over the time step, from the old density and the old volume.
      const double At = f.DENSITY(i, 2) * g.CVVOLM_OLD(i) / dt;
      double r = 0.0;
      for (int k = 1; k <= ncomp; ++k) {
        const double q = p.cv_spcsrc(i, k);
        const double y_old = f.MASS_FRACTION(i, k, 2);
        // The unknown is the increment from the current iterate. With no sources or fluxes, the
        // right side over the diagonal is y_old - y, which leads back to the old level.
        a.rhs_y(i, k) = (a.rhs_y(i, k) + q) * V + At * (y_old - f.MASS_FRACTION(i, k, 1));
        // Keeps the fastest relative consumption of any species, never above 0. A rate of -2 at
        // y_old = 0.1 gives -20 and adds 20 V to the shared diagonal, which damps the increments;
        // production adds nothing.
        r = std::min(r, q / std::max(y_old, 1e-20));
        // Still per unit volume at this point; the multiplication by V follows after the loop, so
        // this must stay ahead of it.
        if (reaction_heat) a.rhs_h(i, 1) -= module_species::spec_ho(k) * q;
      }
      a.cv_diag_y(i) = At + V * (a.cv_diag_y(i) - r);
      if (t_on) {
        a.cv_diag_h(i) = a.cv_diag_h(i) * V + At;
        a.rhs_h(i, 1) = a.rhs_h(i, 1) * V + At * (f.ENTHALPY(i, 2) - f.ENTHALPY(i, 1));
      }
    }
  }
}

}  // namespace solver
