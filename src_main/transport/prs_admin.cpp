#include <cmath>
#include <vector>

#include "control/module_boundary.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/module_usersub.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/driver/boundary_walk.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/linear/linear_solvers.hpp"
#include "src_main/linear/linear_system.hpp"
#include "src_main/transport/grad_cell.hpp"
#include "src_main/transport/momentum.hpp"
#include "src_main/transport/pressure_steps.hpp"
#include "src_main/transport/transport_stages.hpp"
#include "src_main/user/user_hooks.hpp"

namespace solver {

namespace {

// The user mass source m of every control volume of the computed fluids:
// b(i) -= m, and min(d) -= m V.
void user_mass_sources(int istep, double dt, const Geometry& g, const larr1& mat_cal, const Fields& f, rarr1& b,
                       std::vector<double>& min) {
  const int ncomp = module_dimension::NCOMP;
  std::vector<double> ys(static_cast<std::size_t>(ncomp)), yb(static_cast<std::size_t>(ncomp));
  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d) || g.MAT_NO(d) <= 0) continue;
    for (int i = g.MAT_CVIDX(d - 1) + 1; i <= g.MAT_CVIDX(d); ++i) {
      for (int k = 1; k <= ncomp; ++k) {
        ys[static_cast<std::size_t>(k - 1)] = f.MASS_FRACTION(i, k, 1);
        yb[static_cast<std::size_t>(k - 1)] = 0.0;
      }
      double m = 0.0, ub = 0.0, vb = 0.0, wb = 0.0, Tb = 0.0;
      usr_source(dt, istep, g.MAT_CV(i), fluid_number(g, d), 1, ncomp, f.VELOCITY(i, 1, 1), f.VELOCITY(i, 2, 1),
                 f.VELOCITY(i, 3, 1), f.TEMPERATURE(i, 1), f.PRESSURE(i, 1), f.DENSITY(i, 1), ys, g.CVVOLM(i), m, ub, vb,
                 wb, Tb, yb);
      b(i) -= m;
      min[static_cast<std::size_t>(d)] -= m * g.CVVOLM(i);
    }
  }
}

// Incompressible flow: every outlet face not open to the air carries its
// domain's net inflow min(d), shared by area.
void outlet_fluxes(const Geometry& g, const larr1& mat_cal, const Fields& f, FaceFluxes& faces,
                   std::vector<double>& min) {
  using namespace module_boundary;
  std::vector<double> aout(min.size(), 0.0);
  const auto domain = [](int b) { return static_cast<std::size_t>(BC_MATIDX(b, 1)); };
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const BoundaryFace s = own_face(g, j);
    const int kind = kind_row(0, b);
    if (kind == kind_inlet || kind == kind_touchinlet) {
      const vec3 u{f.VELOCITY(s.B, 1, 1), f.VELOCITY(s.B, 2, 1), f.VELOCITY(s.B, 3, 1)};
      min[domain(b)] += upwind_flux(area(g, s.f) * dot(normal(g, s.f), u), f.DENSITY(s.A, 1), f.DENSITY(s.B, 1));
    } else if (kind == kind_outlet && !open_air(b)) {
      aout[domain(b)] += area(g, s.f);
    }
  });
  for_boundary_positions(mat_cal, [&](int b, int j) {
    if (kind_row(0, b) != kind_outlet || open_air(b)) return;
    const BoundaryFace s = own_face(g, j);
    const double G = -(min[domain(b)] / aout[domain(b)]) / f.DENSITY(s.B, 1) * area(g, s.f);
    faces.FACE_MFLUX(s.f, 1) = upwind_flux(G, f.DENSITY(s.A, 1), f.DENSITY(s.B, 1));
  });
}

// p' at the dummies: across periodic and interface pairs the partner's
// inner value, else the own inner value; 0 at outlets of domains with
// MAT_PFLAG 0 and at static-pressure faces, where the pressure system holds
// it at 0.
void dummy_corrections(const Geometry& g, const DomainLists& d, const larr1& mat_cal, rarr1& pc) {
  using namespace module_boundary;
  copy_to_dummies(g, mat_cal, [&](int i) -> double& { return pc(i); });
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const int kind = kind_row(0, b);
    if ((kind == kind_outlet && d.MAT_PFLAG(BC_MATIDX(b, 1)) == 0) || kind == kind_static) pc(own_face(g, j).B) = 0.0;
  });
}

// The gradient of p' in slot 1 at the boundary faces: compressible outlets,
// inlets and touch-inlets G(A) = G(B) = (g.n) n; walls and interfaces G(B)
// = (g.n) n.
void correct_correction_gradient(const Geometry& g, const larr1& mat_cal, rarr3& cv_grad) {
  using namespace module_boundary;
  const bool compressible = module_model::flow_type == 2;
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const BoundaryFace s = own_face(g, j);
    const vec3 gn = split_gradient(cv_grad, s.A, normal(g, s.f)).normal;
    const int kind = kind_row(0, b);
    const bool open = kind == kind_outlet || kind == kind_inlet || kind == kind_touchinlet;
    if (compressible && open) {
      set_gradient(cv_grad, s.A, gn);
      set_gradient(cv_grad, s.B, gn);
    } else if (kind == kind_unset || kind == kind_interface) {
      set_gradient(cv_grad, s.B, gn);
    }
  });
}

// The pressure level of incompressible and zero-Mach flow: each computed
// domain with MAT_PFLAG 0 and inner control volumes is shifted so that its
// largest control volume (the first of equal ones) carries 0; solids of
// that kind hold 0. On a fixed grid the largest volume is the same at
// every call.
void pressure_level(const Geometry& g, const DomainLists& d, const larr1& mat_cal, Fields& f) {
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m) || d.MAT_PFLAG(m) != 0) continue;
    const int lo = g.MAT_CVIDX(m - 1) + 1, hi = g.MAT_CVIDX(m);
    if (g.MAT_NO(m) < 0) {
      for (int i = lo; i <= hi; ++i) f.PRESSURE(i, 1) = 0.0;
      continue;
    }
    if (hi < lo) continue;
    int ref = lo;
    for (int i = lo + 1; i <= hi; ++i)
      if (g.CVVOLM(i) > g.CVVOLM(ref)) ref = i;
    const double pref = f.PRESSURE(ref, 1);
    for (int i = lo; i <= hi; ++i) f.PRESSURE(i, 1) -= pref;
    for (int i = g.MAT_DCIDX(m - 1) + 1; i <= g.MAT_DCIDX(m); ++i) f.PRESSURE(i, 1) -= pref;
  }
}

}  // namespace

// Reads: flow_type, SOURCE_R, the boundary domains and OPEN_AIR,
// MAT_PFLAG, MAT_NOOUTLET, the pressure under-relaxation of each domain,
// the geometry, FACE_WEIGHT, DENSITY (both levels), VELOCITY, cv_sound2
// (c^2), face_bckind_prs. Sets: PRESSURE, DENSITY, VELOCITY, FACE_MFLUX
// (level 1), STATE_PRESSURE (compressible flow, and the zero-Mach surplus),
// w.prs_refcv, w.prs_refflag, prs (iterations and errors of the solve,
// change the continuity residual), ierr on a failed solve; w.cv_grad is
// scratch.
//   b = (rho_o Vo - rho V) / dt + m V - (net outflow of the faces), made
//   compatible (prs_compat) or with V / (c^2 dt) on the diagonal
//   (compressible); p' from the pressure system;
//   p += alpha p', rho += drho + C p' / (c^2 + 1e-25), u = (u rho - dt grad
//   p') / (rho + 1e-25); F -= dt A (p'(c2) - p'(c1)) / dn;
//   residual = |imbalance| / (|sum of |F|| + 1e-25) over the fluids' control volumes.
void prs_admin(int istep, int /*iter*/, double dt, int /*ITER*/, const Geometry& g, const Metrics& m,
               const DomainLists& d, const larr1& mat_cal, Fields& f, FaceFluxes& faces, Properties& p,
               WorkArrays& w, SolveReport& prs, int& ierr) {
  const int ft = module_model::flow_type;
  const std::int64_t ld = f.PRESSURE.extent(1);
  rarr1& diag = transport_scratch(0, ld);
  rarr1& pc = transport_scratch(1, ld);
  rarr1& drho = transport_scratch(2, ld);
  for (int i = 1; i <= g.NALLCV; ++i) drho(i) = pc(i) = 0.0;
  std::vector<double> min(static_cast<std::size_t>(g.NMAT) + 1, 0.0);
  if (module_usersub::usrsub_source_r == 1) user_mass_sources(istep, dt, g, mat_cal, f, pc, min);
  if (ft == 0) outlet_fluxes(g, mat_cal, f, faces, min);

  rarr2& F = faces.FACE_MFLUX;
  for (int dm = 1; dm <= g.NMAT; ++dm) {
    if (!mat_cal(dm)) continue;
    for (int i = g.MAT_CVIDX(dm - 1) + 1; i <= g.MAT_CVIDX(dm); ++i)
      pc(i) = (f.DENSITY(i, 2) * g.CVVOLM_OLD(i) - f.DENSITY(i, 1) * g.CVVOLM(i)) / dt - pc(i) * g.CVVOLM(i);
    for (int fc = g.MAT_CFIDX(dm - 1) + 1; fc <= g.MAT_CFIDX(dm); ++fc) {
      pc(g.LVEDGE(1, fc)) -= F(fc, 1);
      pc(g.LVEDGE(2, fc)) += F(fc, 1);
    }
  }
  if (ft == 2) {
    for (int i = 1; i <= g.NCV; ++i) diag(i) = g.CVVOLM(i) / ((p.cv_sound2(i) + 1.0e-25) * dt);
  } else {
    prs_compat(dt, g, d, mat_cal, p, f, pc, drho, w);
    for (int i = 1; i <= g.NALLCV; ++i) diag(i) = 0.0;
  }
  int err = 0;
  solve_poisson(istep, dt, g, mat_cal, w.prs_refcv, w.prs_refflag, w.face_bckind_prs, diag, pc, prs.iter(1),
                prs.reps(1), prs.aeps(1), err);
  if (err != 0) {
    runtime::units::list(control::err_unit, "(prs_admin)");
    ierr = 1;
    return;
  }
  dummy_corrections(g, d, mat_cal, pc);
  grad_cell(1, g, mat_cal, m.FACE_WEIGHT, pc.span(), w.cv_grad.span(), ld);
  correct_correction_gradient(g, mat_cal, w.cv_grad);

  const double C = ft == 2 ? 1.0 : 0.0;
  for (int dm = 1; dm <= g.NMAT; ++dm) {
    if (!mat_cal(dm) || g.MAT_NO(dm) < 0) continue;
    const double alpha = module_material::mat_all(dm).relax_p;
    for (int i = g.MAT_CVIDX(dm - 1) + 1; i <= g.MAT_CVIDX(dm); ++i) {
      f.PRESSURE(i, 1) += alpha * pc(i);
      const double rho = f.DENSITY(i, 1) + drho(i) + C * pc(i) / (p.cv_sound2(i) + 1.0e-25);
      f.DENSITY(i, 1) = rho;
      for (int k = 1; k <= 3; ++k)
        f.VELOCITY(i, k, 1) = (f.VELOCITY(i, k, 1) * rho - dt * w.cv_grad(i, k, 1)) / (rho + 1.0e-25);
    }
  }
  for (int dm = 1; dm <= g.NMAT; ++dm) {
    if (!mat_cal(dm)) continue;
    for (int fc = g.MAT_CFIDX(dm - 1) + 1; fc <= g.MAT_CFIDX(dm); ++fc)
      F(fc, 1) -= (pc(g.LVEDGE(2, fc)) - pc(g.LVEDGE(1, fc))) / face_distance(g, fc) * g.SFAREA(4, fc) * dt;
  }

  // Solids carry no flow: the fluxes the face step gives their faces are
  // cleared at the end of the iteration and stay out of the residual.
  for (int i = 1; i <= g.NALLCV; ++i) diag(i) = pc(i) = 0.0;
  for (int dm = 1; dm <= g.NMAT; ++dm) {
    if (!mat_cal(dm) || g.MAT_NO(dm) < 0) continue;
    for (int fc = g.MAT_CFIDX(dm - 1) + 1; fc <= g.MAT_CFIDX(dm); ++fc) {
      const int c1 = g.LVEDGE(1, fc), c2 = g.LVEDGE(2, fc);
      diag(c1) += std::abs(F(fc, 1));
      diag(c2) += std::abs(F(fc, 1));
      pc(c1) -= F(fc, 1);
      pc(c2) += F(fc, 1);
    }
  }
  double sr = 0.0, sa = 0.0;
  for (int dm = 1; dm <= g.NMAT; ++dm) {
    if (!mat_cal(dm) || g.MAT_NO(dm) < 0) continue;
    for (int i = g.MAT_CVIDX(dm - 1) + 1; i <= g.MAT_CVIDX(dm); ++i) {
      sr += pc(i) * pc(i);
      sa += diag(i) * diag(i);
    }
  }
  prs.change(1) = std::sqrt(sr) / (std::sqrt(sa) + 1.0e-25);

  if (ft == 0 || ft == 1) {
    pressure_level(g, d, mat_cal, f);
  } else if (ft == 2) {
    for (int dm = 1; dm <= g.NMAT; ++dm) {
      if (!mat_cal(dm)) continue;
      for (int i = g.MAT_CVIDX(dm - 1) + 1; i <= g.MAT_CVIDX(dm); ++i) f.STATE_PRESSURE(i, 1) = f.PRESSURE(i, 1);
      for (int i = g.MAT_DCIDX(dm - 1) + 1; i <= g.MAT_DCIDX(dm); ++i) f.STATE_PRESSURE(i, 1) = f.PRESSURE(i, 1);
    }
  }
}

}  // namespace solver
