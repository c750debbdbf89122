#include <algorithm>
#include <cmath>

#include "control/module_boundary.hpp"
#include "control/module_dimnsn.hpp"
#include "control/module_flags.hpp"
#include "control/module_gravity.hpp"
#include "control/module_material.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/linear/linear_solvers.hpp"
#include "src_main/linear/linear_system.hpp"
#include "src_main/transport/conv_term.hpp"
#include "src_main/transport/grad_cell.hpp"
#include "src_main/transport/momentum_steps.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace solver {

namespace {

// The momentum step's arrays for one call.
struct Momentum {
  const Geometry& g;
  const Metrics& m;
  const larr1& mat_cal;
  Fields& f;
  const FaceFluxes& faces;
  const Properties& p;
  WorkArrays& w;
  double dt;
  cols src, timecoef, mueff, perfac, difmin;
  bool viscous;  // some fluid has VISC on

  double rho_vo_dt(int i) const { return f.DENSITY(i, 2) * g.CVVOLM_OLD(i) / dt; }

  // The viscous and convection terms of the current velocity into src.
  void explicit_terms() {
    if (viscous) vel_diff(g, m, mat_cal, f, p, w.cv_grad, w.face_work, src, mueff);
    conv_term_vel(g, mat_cal, m.FACE_WEIGHT, w.face_work, w.cv_grad, level(faces.FACE_MFLUX), level(f.VELOCITY),
                  src, timecoef);
  }
  void clear_src() {
    for (int k = 1; k <= 3; ++k)
      for (int i = 1; i <= g.NALLCV; ++i) src(i, k) = 0.0;
  }
  // Level 1 of the pressure's gradient into slot 1 of cv_grad, completed
  // at the dummies and corrected at the boundary faces.
  void pressure_gradient() {
    const ccols pr = level(f.PRESSURE);
    grad_cell1(g, mat_cal, m.FACE_WEIGHT, pr.span(), w.cv_grad.span(), pr.rows());
    bc_rotvec(1, g, mat_cal, w.cv_grad.span().first(static_cast<std::size_t>(3 * pr.rows())), 1);
    correct_pressure_gradient(g, mat_cal, w.cv_grad);
  }
  void runge_kutta();
};

// Four stages from B in level 1 of cv_mom_hist (level 2 cleared) and E1 in
// src; leaves src = H1 + (E1 + 2 E2 + 2 E3 + E4) / 6, H1 = B - V grad p,
// and the velocity at uo (rho_o Vo uo / dt over the time coefficient).
void Momentum::runge_kutta() {
  rarr3& H = f.cv_mom_hist;
  const ccols pr = level(f.PRESSURE);
  grad_cell(1, g, mat_cal, m.FACE_WEIGHT, pr.span(), w.cv_grad.span(), pr.rows());
  const double stage_weight[4] = {1.0 / 6.0, 1.0 / 3.0, 1.0 / 3.0, 1.0 / 6.0};
  const double step_part[3] = {0.5, 0.5, 1.0};
  for (int s = 0; s < 4; ++s) {
    if (s > 0) {
      clear_src();
      explicit_terms();
    }
    each_inner_cv(g, mat_cal, [&](int, int i) {
      for (int k = 1; k <= 3; ++k) {
        if (s == 0) H(i, k, 1) = H(i, k, 1) - g.CVVOLM(i) * w.cv_grad(i, k, 1);
        H(i, k, 2) = H(i, k, 2) + src(i, k) * stage_weight[s];
        const double old = rho_vo_dt(i) * f.VELOCITY(i, k, 2);
        if (s < 3) f.VELOCITY(i, k, 1) = (step_part[s] * (src(i, k) + H(i, k, 1)) + old) / timecoef(i);
        else f.VELOCITY(i, k, 1) = old / timecoef(i);
      }
    });
  }
  each_inner_cv(g, mat_cal, [&](int, int i) {
    for (int k = 1; k <= 3; ++k) src(i, k) = H(i, k, 2) + H(i, k, 1);
  });
}

// Sum of squares of column k of a over the computed materials' control volumes.
double sum_sq(const Geometry& g, const larr1& mat_cal, const auto& a, int k) {
  double s = 0.0;
  each_inner_cv(g, mat_cal, [&](int, int i) { s += a(i, k) * a(i, k); });
  return s;
}

}  // namespace

// Reads: integ_vv, the gravity switch, SOURCE_UVW, SOURCE_R, VISC of the
// fluid groups, the dimension group, the boundary domains; the geometry,
// FACE_WEIGHT, WALL_NEAREST, BC_DISTANCE, DENSITY, PRESSURE, TEMPERATURE,
// MASS_FRACTION, cv_lamvisc, cv_turbvisc, bf_ustar, FACE_MFLUX. Sets:
// VELOCITY (level 1), cv_mom_hist, vel (iterations and errors of the
// solve, change the residuals), ierr; w.cv_work3 (vel_src), w.face_work,
// w.cv_grad are scratch.
// With V, Vo the volumes, rho_o the density of the previous step:
//   a_t = rho_o Vo / dt + V (-a of a mass sink), S = V (buoyancy + user
//   sources) + viscous + convection, combined by the time scheme, then
//   S += -V grad p + rho_o Vo / dt (uo - u);
//   du = S / a_t (explicit kinds) or the implicit solve of S;
//   res_k = |du_k| / (|u_k| + 1e-15), 0 for a held direction; u += du,
//   0 in solids.
void vel_admin(int iphase, int istep, int iter, double dt, int /*ITER*/, const Geometry& g, const Metrics& m,
               const DomainLists& d, const larr1& mat_cal, Fields& f, const FaceFluxes& faces, Properties& p,
               WorkArrays& w, SolveReport& vel, int& ierr) {
  const int code = module_flags::integ_vv;
  const std::int64_t ld = f.PRESSURE.extent(1);
  rarr1& timecoef = transport_scratch(0, ld);
  rarr2& mueff = transport_scratch_column(ld);
  rarr1& perfac = transport_scratch(1, ld);
  rarr1& difmin = transport_scratch(2, ld);
  Momentum mo{g, m, mat_cal, f, faces, p, w, dt, cols(w.cv_work3.span(), w.cv_work3.extent(1), 3),
              whole(timecoef), whole(mueff), whole(perfac), whole(difmin), false};
  cols& src = mo.src;
  mo.clear_src();
  for (int i = 1; i <= g.NALLCV; ++i) {
    timecoef(i) = 0.0;
    mueff(i, 1) = 0.0;
    difmin(i) = -1.0;
  }
  ierr = 0;
  if (module_gravity::gravity_on == 1) vel_buoy(g, d, mat_cal, f, src);
  user_momentum_sources(iphase, istep, dt, g, m, mat_cal, f, p, src, mo.timecoef);
  each_inner_cv(g, mat_cal, [&](int, int i) {
    const double V = g.CVVOLM(i);
    timecoef(i) = mo.rho_vo_dt(i) + V * timecoef(i);
    for (int k = 1; k <= 3; ++k) src(i, k) = src(i, k) * V;
  });
  bool inviscid = false;
  for (int dm = 1; dm <= g.NMAT; ++dm) {
    if (g.MAT_NO(dm) <= 0) continue;
    const bool on = module_material::fluid_mat(g.MAT_NO(dm)).visc_on == 1;
    mo.viscous = mo.viscous || on;
    inviscid = inviscid || !on;
  }
  if (code == 5) {
    each_inner_cv(g, mat_cal, [&](int, int i) {
      for (int k = 1; k <= 3; ++k) {
        f.cv_mom_hist(i, k, 1) = src(i, k);
        f.cv_mom_hist(i, k, 2) = 0.0;
      }
    });
    mo.clear_src();
  }
  if (mo.viscous) vel_diff(g, m, mat_cal, f, p, w.cv_grad, w.face_work, src, mo.mueff);
  if (inviscid)
    for (int dm = 1; dm <= g.NMAT; ++dm) {
      if (!mat_cal(dm) || g.MAT_NO(dm) <= 0 || module_material::fluid_mat(g.MAT_NO(dm)).visc_on == 1) continue;
      const auto clear = [&](int i) { mueff(i, 1) = difmin(i) = 0.0; };
      for (int i = g.MAT_CVIDX(dm - 1) + 1; i <= g.MAT_CVIDX(dm); ++i) clear(i);
      for (int i = g.MAT_DCIDX(dm - 1) + 1; i <= g.MAT_DCIDX(dm); ++i) clear(i);
    }
  conv_term_vel(g, mat_cal, m.FACE_WEIGHT, w.face_work, w.cv_grad, level(faces.FACE_MFLUX), level(f.VELOCITY), src,
                mo.timecoef);
  if (code == 5) mo.runge_kutta();
  mo.pressure_gradient();
  if (code != 5) {
    combine_time_levels(istep, iter, g, mat_cal, f.cv_mom_hist, src);
    each_inner_cv(g, mat_cal, [&](int, int i) {
      const double V = g.CVVOLM(i), c = mo.rho_vo_dt(i);
      for (int k = 1; k <= 3; ++k)
        src(i, k) += -V * w.cv_grad(i, k, 1) + c * (f.VELOCITY(i, k, 2) - f.VELOCITY(i, k, 1));
    });
  }
  const auto solids = [&](auto fn) {
    for (int dm = 1; dm <= g.NMAT; ++dm)
      if (g.MAT_NO(dm) < 0)
        for (int i = g.MAT_CVIDX(dm - 1) + 1; i <= g.MAT_CVIDX(dm); ++i) fn(i);
  };
  solids([&](int i) {
    for (int k = 1; k <= 3; ++k) src(i, k) = 0.0;
  });

  if (code == 0 || code == 2 || code == 5) {
    // Solids keep the 0 just set: they may hold no density to divide by.
    for (int dm = 1; dm <= g.NMAT; ++dm) {
      if (!mat_cal(dm) || g.MAT_NO(dm) < 0) continue;
      for (int i = g.MAT_CVIDX(dm - 1) + 1; i <= g.MAT_CVIDX(dm); ++i)
        for (int k = 1; k <= 3; ++k) src(i, k) = src(i, k) / timecoef(i);
    }
  } else {
    for (int i = 1; i <= g.NALLCV; ++i) perfac(i) = 1.0;
    using namespace module_boundary;
    runtime::farray<double, 3> rot(3, 3, std::max(NBCDOM, 1));
    set_rotmtrx(NBCDOM, rot);
    for_boundary_positions(mat_cal, [&](int b, int j) {
      if (kind_row(0, b) == kind_periodic)
        perfac(own_face(g, j).B) = std::max(0.0, std::min({rot(1, 1, b), rot(2, 2, b), rot(3, 3, b)}));
    });
    w.face_work.fill(0.0);
    int err = 0;
    solve_cnvdif(true, 1, 3, 'v', g, mat_cal, w.face_bckind_vel, faces.FACE_MFLUX, w.face_work, mueff, timecoef,
                 perfac, difmin, w.cv_work3, vel.iter.span().first(3), vel.reps.span().first(3),
                 vel.aeps.span().first(3), matrix_weight_step(istep), err);
    if (err != 0) {
      runtime::units::list(control::err_unit, "(vel_admin)");
      ierr = 1;
      return;
    }
  }

  const bool held[3] = {module_dimnsn::dim_off_x, module_dimnsn::dim_off_y, module_dimnsn::dim_off_z};
  const ccols u = level(f.VELOCITY);
  for (int k = 1; k <= 3; ++k) {
    const double r = std::sqrt(sum_sq(g, mat_cal, src, k)) / (std::sqrt(sum_sq(g, mat_cal, u, k)) + 1.0e-15);
    vel.change(k) = held[k - 1] ? 0.0 : r;
  }
  each_inner_cv(g, mat_cal, [&](int, int i) {
    for (int k = 1; k <= 3; ++k) f.VELOCITY(i, k, 1) += src(i, k);
  });
  solids([&](int i) {
    for (int k = 1; k <= 3; ++k) f.VELOCITY(i, k, 1) = 0.0;
  });
}

}  // namespace solver
