// One SIMPLE iteration of the enthalpy and the species: properties,
// sources and time terms, diffusion, convection and pressure work, the
// increments (explicit, or implicit through solve_cnvdif), the update and
// the temperature from the enthalpy.
#include <span>

#include "control/module_flags.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/module_species.hpp"
#include "control/parallel_context.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/linear/linear_solvers.hpp"
#include "src_main/linear/linear_system.hpp"
#include "src_main/transport/bc_kind_tys.hpp"
#include "src_main/transport/conv_term.hpp"
#include "src_main/transport/domain_walk.hpp"
#include "src_main/transport/grad_cell.hpp"
#include "src_main/transport/hys_step.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace solver {

void allocate(const FieldSizes& s, HysArrays& a) {
  if (a.rhs_y.extent(1) == s.MXALLCV && a.rhs_y.extent(2) == s.MXCOMP && a.face_mask_h.extent(1) == s.MXCVFAC &&
      a.bf_qextra.extent(1) == s.MXSSFBC)
    return;
  a.rhs_h.allocate(s.MXALLCV, 1);
  a.rhs_y.allocate(s.MXALLCV, s.MXCOMP);
  a.cv_diag_h.allocate(s.MXALLCV);
  a.cv_diag_y.allocate(s.MXALLCV);
  a.cv_ones.allocate(s.MXALLCV);
  a.face_mask_h.allocate(s.MXCVFAC);
  a.face_mask_y.allocate(s.MXCVFAC);
  a.bf_qextra.allocate(s.MXSSFBC);
  allocate(s, a.diff);
}

HysArrays& hys_arrays() {
  static HysArrays a;
  return a;
}

namespace {

// The bounds of the arrays the step is handed.
FieldSizes sizes_of(const Fields& f, const FaceFluxes& faces, const BoundaryValues& b) {
  FieldSizes s;
  s.MXALLCV = static_cast<std::int32_t>(f.PRESSURE.extent(1));
  s.MXCOMP = static_cast<std::int32_t>(f.MASS_FRACTION.extent(2));
  s.MXCVFAC = static_cast<std::int32_t>(faces.FACE_MFLUX.extent(1));
  s.MXSSFBC = static_cast<std::int32_t>(b.tmpbnd.extent(1));
  return s;
}

// A computed fluid domain with DIFF_TY on (want true) or off (false).
bool fluid_diffusion(const Geometry& g, const larr1& mat_cal, int m, bool want) {
  return mat_cal(m) && g.MAT_NO(m) > 0 && (module_material::fluid_mat(g.MAT_NO(m)).diff_ty_on == 1) == want;
}

// Explicit diffusion, with the domains whose DIFF_TY is off diffusing
// nothing in the solves either.
void diffusion(const Geometry& g, const Metrics& mt, const larr1& mat_cal, const Fields& f, const Properties& p,
               const BoundaryValues& b, WorkArrays& w, HysArrays& a) {
  ScalarDiffusion& d = a.diff;
  bool any_on = false;
  for (int m = 1; m <= g.NMAT; ++m) any_on = any_on || fluid_diffusion(g, mat_cal, m, true);
  if (any_on) {
    const DiffusionBoundary bf{b.tmpbnd, b.yysbnd, b.htcbnd, b.mtcbnd, a.bf_qextra};
    const cols work = whole(w.face_work);
    hys_diff(g, mt.FACE_WEIGHT, mat_cal, p, level(f.TEMPERATURE), level(f.MASS_FRACTION), bf, w.cv_grad,
             work.column(1), work.column(2), whole(a.rhs_h), whole(a.rhs_y), d);
  } else {
    for (rarr2* x : {&d.cv_keff, &d.cv_deff}) x->fill(0.0);
    for (rarr1* x : {&d.cv_htc, &d.cv_mtc}) x->fill(0.0);
  }
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!fluid_diffusion(g, mat_cal, m, false)) continue;
    const auto clear = [&](int i) {
      d.cv_keff(i, 1) = d.cv_htc(i) = d.cv_mtc(i) = 0.0;
      for (int k = 1; k <= module_dimension::NCOMP; ++k) d.cv_deff(i, k) = 0.0;
    };
    for (int i = g.MAT_CVIDX(m - 1) + 1; i <= g.MAT_CVIDX(m); ++i) clear(i);
    for (int i = g.MAT_DCIDX(m - 1) + 1; i <= g.MAT_DCIDX(m); ++i) clear(i);
  }
}

// Reads flow_type. Zero-Mach: V (p_b - p_b,old) / dt; compressible:
// V ((p - p_old) / dt + u.grad p); incompressible nothing.
void pressure_work(double dt, const Geometry& g, const Metrics& mt, const larr1& mat_cal, const Fields& f,
                   WorkArrays& w, HysArrays& a) {
  const int flow = module_model::flow_type;
  if (flow == 0) return;
  if (flow == 2)
    grad_cell(1, g, mat_cal, mt.FACE_WEIGHT, level(f.PRESSURE).span(), w.cv_grad.span(), w.cv_grad.extent(1));
  each_inner_cv(g, mat_cal, [&](int, int i) {
    const double V = g.CVVOLM(i);
    if (flow == 1) {
      a.rhs_h(i, 1) += V * (f.STATE_PRESSURE(i, 1) - f.STATE_PRESSURE(i, 2)) / dt;
      return;
    }
    double ugp = 0.0;
    for (int k = 1; k <= 3; ++k) ugp += f.VELOCITY(i, k, 1) * w.cv_grad(i, k, 1);
    a.rhs_h(i, 1) += V * ((f.PRESSURE(i, 1) - f.PRESSURE(i, 2)) / dt + ugp);
  });
}

// The implicit solves of dh (solid domains conduct) and dY (solids keep
// their fractions). ierr 1 when one did not converge.
void implicit_increments(int istep, bool t_on, const Geometry& g, const larr1& mat_cal, const FaceFluxes& faces,
                         const Properties& p, WorkArrays& w, HysArrays& a, SolveReport& ty, int& ierr) {
  const int ncomp = module_dimension::NCOMP;
  ScalarDiffusion& d = a.diff;
  a.cv_ones.fill(1.0);
  bc_kind_tys(g, mat_cal, a.face_mask_h, a.face_mask_y);
  const auto entries = [](auto& x, int first, int n) {
    return x.span().subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(n));
  };
  if (t_on) {
    each_cv_and_dummy(g, mat_cal, [&](int i, int) { d.cv_keff(i, 1) /= p.cv_cp(i); });
    each_domain_face(g, mat_cal, [&](int f) {
      if (g.LVEDGE(2, f) > g.NCV) d.cv_htc(g.LVEDGE(2, f)) /= p.cv_cp(g.LVEDGE(1, f));
    });
    w.face_work.fill(0.0);
    solve_cnvdif(false, 1, 1, 'h', g, mat_cal, a.face_mask_h, faces.FACE_MFLUX, w.face_work, d.cv_keff, a.cv_diag_h,
                 a.cv_ones, d.cv_htc, a.rhs_h, entries(ty.iter, 0, 1), entries(ty.reps, 0, 1),
                 entries(ty.aeps, 0, 1), istep, ierr);
    if (ierr != 0) return;
  }
  if (ncomp < 1) return;
  w.face_work.fill(0.0);
  solve_cnvdif(true, ncomp, ncomp, 'y', g, mat_cal, a.face_mask_y, faces.FACE_MFLUX, w.face_work, d.cv_deff,
               a.cv_diag_y, a.cv_ones, d.cv_mtc, a.rhs_y, entries(ty.iter, 1, ncomp), entries(ty.reps, 1, ncomp),
               entries(ty.aeps, 1, ncomp), istep, ierr);
}

}  // namespace

// Reads: cal_t, FLAG_A7, INTEG_TY, flow_type, the usrsub switches and the
// fluid groups' DIFF_TY, CNV_TY, LIMITR_TY, UNRELAX_T. Sets ENTHALPY,
// TEMPERATURE (with the temperature equation) and MASS_FRACTION (level
// 1), cv_spcenth, cv_spccp, cv_cp (0 without the equation), cv_gasconst
// and cv_hw (the mixture enthalpy, scratch), ty; w.cv_grad, w.face_work and
// the step's own arrays are scratch. Increments: explicit dh = rhs_h /
// diag_h, dY = rhs_y / diag_y; implicit from solve_cnvdif with k_eff / cp
// and HTC / cp (enthalpy), D_eff and MTC (species).
void hys_admin(int iphase, double dt, int istep, const Geometry& g, const Metrics& m, const larr1& mat_cal,
               Fields& f, const FaceFluxes& faces, Properties& p, const BoundaryValues& b, WorkArrays& w,
               SolveReport& ty, int& ierr) {
  const int ncomp = module_dimension::NCOMP;
  const bool t_on = temperature_on();
  HysArrays& a = hys_arrays();
  allocate(sizes_of(f, faces, b), a);
  for (rarr2* x : {&p.cv_spcenth, &p.cv_spccp}) x->fill(0.0);
  p.cv_cp.fill(0.0);
  w.face_work.fill(0.0);
  for (int k = 0; k <= ncomp; ++k) {
    ty.iter(k) = 0;
    ty.reps(k) = ty.aeps(k) = 0.0;
  }
  if (t_on) {
    refresh_cp(g, mat_cal, f, p);
    if (module_species::nasa7)
      cal_t2h(g, mat_cal, level(f.TEMPERATURE), level(f.MASS_FRACTION), whole(p.cv_spcenth), whole(p.cv_hw));
  }
  hys_sources(iphase, dt, istep, g, mat_cal, f, p, user_hooks(), a);
  diffusion(g, m, mat_cal, f, p, b, w, a);

  const ccols mflux = level(faces.FACE_MFLUX);
  if (t_on)
    conv_term(ConvFamily::TY, g, mat_cal, m.FACE_WEIGHT, w.face_work, w.cv_grad, mflux, level(f.ENTHALPY),
              whole(a.rhs_h), conv_enthalpy);
  for (int k = 1; k <= ncomp; ++k)
    conv_term(ConvFamily::TY, g, mat_cal, m.FACE_WEIGHT, w.face_work, w.cv_grad, mflux,
              level(f.MASS_FRACTION).column(k), whole(a.rhs_y).column(k), conv_species);
  if (t_on) pressure_work(dt, g, m, mat_cal, f, w, a);
  for (int d = 1; d <= g.NMAT; ++d)
    if (mat_cal(d) && g.MAT_NO(d) < 0)
      for (int i = g.MAT_CVIDX(d - 1) + 1; i <= g.MAT_CVIDX(d); ++i)
        for (int k = 1; k <= ncomp; ++k) a.rhs_y(i, k) = 0.0;

  if (module_flags::integ_ty == 0) {
    each_inner_cv(g, mat_cal, [&](int, int i) {
      for (int k = 1; k <= ncomp; ++k) a.rhs_y(i, k) /= a.cv_diag_y(i);
      if (t_on) a.rhs_h(i, 1) /= a.cv_diag_h(i);
    });
  } else {
    implicit_increments(istep, t_on, g, mat_cal, faces, p, w, a, ty, ierr);
    if (ierr != 0) {
      if (parallel_context::my_rank == parallel_context::root)
        runtime::units::list(control::err_unit, "(hys_admin)");
      ierr = 1;
      return;
    }
  }
  hys_update(g, mat_cal, a, f, ty);
  if (t_on) cal_h2t(g.NCV, g, mat_cal, level(f.ENTHALPY), level(f.MASS_FRACTION), level(f.TEMPERATURE));
}

}  // namespace solver
