// One SIMPLE iteration of the transported scalars: k and epsilon of the
// KE model and the user's scalars, all with the same transport.
#include <algorithm>
#include <cmath>
#include <vector>

#include "control/module_boundary.hpp"
#include "control/module_flags.hpp"
#include "control/module_model.hpp"
#include "control/module_rans.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/driver/scalar_positions.hpp"
#include "src_main/linear/linear_solvers.hpp"
#include "src_main/linear/linear_system.hpp"
#include "src_main/transport/bc_ransbnd.hpp"
#include "src_main/transport/conv_term.hpp"
#include "src_main/transport/domain_walk.hpp"
#include "src_main/transport/face_frame.hpp"
#include "src_main/transport/grad_cell.hpp"
#include "src_main/transport/ke_terms.hpp"
#include "src_main/transport/transport_stages.hpp"
#include "src_main/transport/work_alloc.hpp"

namespace solver {

namespace {

constexpr int tk_neumann = 2;

// The per-call arrays: right-hand side and increment R, explicit source S,
// diffusivity D (NALLCV, NRANS); face diffusion flux Fd (NCVFAC, NRANS);
// the shared diagonal and the implicit coefficient Ai; the face marks; and
// the zero and unit arrays of the linear solve.
struct RansWork {
  rarr2 R, S, D, Fd, face_coef;
  rarr1 diag, Ai, ones, zeros;
  iarr1 face_mark;
};

RansWork acquire(const Geometry& g, int nrans) {
  RansWork w;
  const std::int64_t n = std::max(g.NALLCV, 1), nf = std::max(g.NCVFAC, 1);
  acquire_work("rans_admin", [&] {
    for (rarr2* a : {&w.R, &w.S, &w.D}) a->allocate(n, nrans);
    w.Fd.allocate(nf, nrans);
    w.face_coef.allocate(nf, 2);
    for (rarr1* a : {&w.diag, &w.Ai, &w.ones, &w.zeros}) a->allocate(n);
    w.face_mark.allocate(nf);
  });
  w.ones.fill(1.0);
  return w;
}

cols columns_of(rarr2& a) { return cols(a.span(), a.extent(1), a.extent(2)); }

// The k-epsilon sources into the k and epsilon columns of S and Ai, then
// the wall functions with BIG = 1e20 / dt.
void ke_terms(double dt, const Geometry& g, const Metrics& m, const larr1& mat_cal, const Fields& f,
              const Properties& p, WorkArrays& w, RansWork& r) {
  const ccols phi = level(f.SCALARS);
  const ccols k = phi.column(k_position()), eps = phi.column(eps_position());
  const cols S = columns_of(r.S);
  const cols Sk = S.column(k_position()), Seps = S.column(eps_position());
  const cols Ai = whole(r.Ai);
  ke_source(g, mat_cal, m.FACE_WEIGHT, f, p, k, eps, w.cv_grad, whole(w.cv_work3), Sk, Seps, Ai);
  ke_wallfunc(1.0e20 / dt, g, mat_cal, f, p, k, eps, Sk, Seps, Ai);
}

// The face diffusion flux of scalar is, per unit area, from its gradient
// (completed at the dummies) and D:
//   q = (phi_B - phi_A) / |dn|, G = w grad(A) + (1 - w) grad(B),
//   T_i = G_i (n_i - e_i) + n_i q, Fd = (w D(A) + (1 - w) D(B)) n.T;
// then the given flux of "Neumann" boundaries (an interface also on its
// partner faces).
void diffusion_fluxes(int is, const Geometry& g, const Metrics& m, const larr1& mat_cal, ccols phi,
                      const BoundaryValues& b, const rarr3& grad, RansWork& r) {
  each_domain_face(g, mat_cal, [&](int f) {
    const FaceFrame fr = face_frame(g, m.FACE_WEIGHT, f);
    const double q = (phi(fr.B, is) - phi(fr.A, is)) / std::abs(fr.dn);
    double fn = 0.0;
    for (int i = 0; i < 3; ++i) {
      const double G = fr.w * grad(fr.A, i + 1, 1) + (1.0 - fr.w) * grad(fr.B, i + 1, 1);
      fn += fr.n[i] * (G * (fr.n[i] - fr.e[i]) + fr.n[i] * q);
    }
    r.Fd(f, is) = (fr.w * r.D(fr.A, is) + (1.0 - fr.w) * r.D(fr.B, is)) * fn;
  });
  for_computed_domains(mat_cal, [&](int bd, int first, int last) {
    if (kind_row(4, bd) != tk_neumann) return;
    for (int j = first; j <= last; ++j) {
      r.Fd(g.LBC_SSF(j), is) = b.aksbnd(j, is);
      if (kind_row(0, bd) == module_boundary::kind_interface) r.Fd(g.LCYCSF(j), is) = b.aksbnd(j, is);
    }
  });
}

}  // namespace

// Reads: NRANS, turb_model, integ_ke, rans_min, rans_sgm, the kind table;
// SCALARS (both levels), DENSITY (both levels), CVVOLM, CVVOLM_OLD,
// FACE_MFLUX, cv_lamvisc, cv_turbvisc, aksbnd. Per call, after bc_ransbnd
// and (KE) the k-epsilon sources S, Ai and wall functions:
//   diag = V rho Ai + rho_o Vo / dt,
//   R    = rho_o Vo / dt (phi_old - phi) + V S
//          + sum_f Fd area (D = mu + mu_t / sigma, on the control volumes
//          and dummies) + the explicit convection (CNV_KE, LIMITR_KE);
// the increment R / diag ("explicit"), or the solve of R with the upwind
// operator and diag (no implicit diffusion); phi = max(phi + R, rans_min).
// rans.change = sqrt(sum R^2) / (sqrt(sum phi^2) + 1e-25) per scalar;
// rans.iter, reps, aeps from the solve. A failed solve: "(rans_admin)" on
// the error unit, ierr 1, the scalars as they were (dummies reset).
void rans_admin(double dt, int istep, const Geometry& g, const Metrics& m, const larr1& mat_cal, Fields& f,
                const FaceFluxes& faces, Properties& p, const BoundaryValues& b, WorkArrays& w, SolveReport& rans,
                int& ierr) {
  const int nrans = module_dimension::NRANS;
  if (nrans < 1) return;
  RansWork r = acquire(g, nrans);
  const cols phi = level(f.SCALARS);
  const ccols phi_old = level(f.SCALARS, 2);
  bc_ransbnd(g, mat_cal, faces.FACE_MFLUX, b.aksbnd, phi, r.face_mark);
  if (module_model::turb_model == 1) ke_terms(dt, g, m, mat_cal, f, p, w, r);

  each_inner_cv(g, mat_cal, [&](int, int i) {
    const double V = g.CVVOLM(i), rho = f.DENSITY(i, 1);
    const double tt = f.DENSITY(i, 2) * g.CVVOLM_OLD(i) / dt;
    r.diag(i) = V * rho * r.Ai(i) + tt;
    for (int is = 1; is <= nrans; ++is) r.R(i, is) = tt * (phi_old(i, is) - phi(i, is)) + V * r.S(i, is);
  });

  const std::int64_t ld = w.cv_grad.extent(1);
  const std::span<double> grad1 = w.cv_grad.span().first(static_cast<std::size_t>(3 * ld));
  for (int is = 1; is <= nrans; ++is) {
    grad_cell(1, g, mat_cal, m.FACE_WEIGHT, phi.column(is).span(), w.cv_grad.span(), ld);
    bc_rotvec(1, g, mat_cal, grad1, 1);
    const double sigma = module_rans::rans_sgm(is);
    each_cv_and_dummy(g, mat_cal, [&](int i, int) { r.D(i, is) = p.cv_lamvisc(i) + p.cv_turbvisc(i) / sigma; });
    diffusion_fluxes(is, g, m, mat_cal, phi, b, w.cv_grad, r);
  }
  for (int is = 1; is <= nrans; ++is)
    each_domain_face(g, mat_cal, [&](int fc) {
      const double flux = r.Fd(fc, is) * g.SFAREA(4, fc);
      r.R(g.LVEDGE(1, fc), is) += flux;
      r.R(g.LVEDGE(2, fc), is) -= flux;
    });
  const cols R = columns_of(r.R);
  for (int is = 1; is <= nrans; ++is)
    conv_term(ConvFamily::KE, g, mat_cal, m.FACE_WEIGHT, w.face_work, w.cv_grad, level(faces.FACE_MFLUX),
              phi.column(is), R.column(is), conv_turbulence);

  if (module_flags::integ_ke == 0) {
    each_inner_cv(g, mat_cal, [&](int, int i) {
      for (int is = 1; is <= nrans; ++is) r.R(i, is) /= r.diag(i) + 1.0e-25;
    });
  } else {
    r.D.fill(0.0);
    solve_cnvdif(true, nrans, nrans, 'k', g, mat_cal, r.face_mark, faces.FACE_MFLUX, r.face_coef, r.D, r.diag,
                 r.ones, r.zeros, r.R, rans.iter.span(), rans.reps.span(), rans.aeps.span(), istep, ierr);
    if (ierr != 0) {
      runtime::units::list(control::err_unit, "(rans_admin)");
      ierr = 1;
      return;
    }
  }

  std::vector<double> sum_r(static_cast<std::size_t>(nrans) + 1, 0.0), sum_p(sum_r);
  each_inner_cv(g, mat_cal, [&](int, int i) {
    for (int is = 1; is <= nrans; ++is) {
      const double v = std::max(phi(i, is) + r.R(i, is), module_rans::rans_min(is));
      phi(i, is) = v;
      sum_r[static_cast<std::size_t>(is)] += r.R(i, is) * r.R(i, is);
      sum_p[static_cast<std::size_t>(is)] += v * v;
    }
  });
  for (int is = 1; is <= nrans; ++is)
    rans.change(is) =
        std::sqrt(sum_r[static_cast<std::size_t>(is)]) / (std::sqrt(sum_p[static_cast<std::size_t>(is)]) + 1.0e-25);
}

}  // namespace solver
