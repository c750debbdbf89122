// Explicit diffusion of heat and species, with the temperature and
// concentration conditions of the boundary groups.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "control/error_stop.hpp"
#include "control/module_boundary.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/linear/linear_system.hpp"
#include "src_main/transport/domain_walk.hpp"
#include "src_main/transport/grad_cell.hpp"
#include "src_main/transport/scalar_diffusion.hpp"

namespace solver {

void allocate(const FieldSizes& s, ScalarDiffusion& d) {
  // One column, so that solve_cnvdif can take it in the same place as the species' cv_deff.
  d.cv_keff.allocate(s.MXALLCV, 1);
  d.cv_deff.allocate(s.MXALLCV, s.MXCOMP);
  d.face_yflux.allocate(s.MXCVFAC, s.MXCOMP);
  d.cv_htc.allocate(s.MXALLCV);
  d.cv_mtc.allocate(s.MXALLCV);
}

namespace {

using namespace module_boundary;

// The dummy of every boundary face takes its inner value; across a
// periodic or interface pair each dummy takes the partner's inner value.
void copy_to_dummies(const Geometry& g, const larr1& mat_cal, cols c) {
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const BoundaryFace u = own_face(g, j);
    const int kind = kind_row(0, b);
    if (kind == kind_periodic || kind == kind_interface) {
      const BoundaryFace w = partner_face(g, j);
      // Both assignments read inner values, so the order of the two does not matter.
      c(u.B) = c(w.A);
      c(w.B) = c(u.A);
    } else {
      c(u.B) = c(u.A);
    }
  });
}

// The normal derivative of phi at face f from the difference across the
// face and the face-averaged gradient grad(:, :, 1) (the component-wise
// product of the non-orthogonal part as the scheme defines it).
double normal_derivative(const Geometry& g, int f, double w, ccols phi, const rarr3& grad) {
  const int I = g.LVEDGE(1, f), J = g.LVEDGE(2, f);
  double d[3], dd = 0.0;
  for (int c = 0; c < 3; ++c) {
    d[c] = g.CVCENT(c + 1, J) - g.CVCENT(c + 1, I);
    dd += d[c] * d[c];
  }
  const double L = std::sqrt(dd + 1e-25);
  // On an orthogonal face n equals d / L, the gradient part below vanishes and D is just s,
  // because the squares of n add up to 1. The averaged gradient counts only as far as the line
  // between the centres leans away from the normal.
  const double s = (phi(J) - phi(I)) / face_distance(g, f);
  double D = 0.0;
  for (int c = 0; c < 3; ++c) {
    const double n = g.SFAREA(c + 1, f);
    const double gc = w * grad(I, c + 1, 1) + (1.0 - w) * grad(J, c + 1, 1);
    D += n * (gc * (n - d[c] / L) + s * n);
  }
  return D;
}

// The face value of a coefficient: harmonic in the face weight.
double face_coefficient(double kI, double kJ, double w) { return kI * kJ / (kJ * (1.0 - w) + kI * w + 1e-25); }

// The gradient of column phi into cv_grad(:, :, 1), completed at the
// dummies by bc_rotvec when `complete`.
void gradient(const Geometry& g, const larr1& mat_cal, const rarr1& face_weight, ccols phi, rarr3& cv_grad,
              bool complete) {
  const std::int64_t ld = cv_grad.extent(1);
  grad_cell(1, g, mat_cal, face_weight, phi.span(), cv_grad.span(), ld);
  if (complete) bc_rotvec(1, g, mat_cal, cv_grad.span().first(static_cast<std::size_t>(3 * ld)), 1);
}

// Per-call sums of the face integrals.
struct Sums {
  std::vector<double> Q, W;
};
Sums acquire(const Geometry& g, int ncomp) {
  try {
    // One entry more than there are control volumes, so that the 1-based numbers index directly
    // and entry 0 stays unused.
    const auto n = static_cast<std::size_t>(g.NALLCV) + 1;
    return {std::vector<double>(n, 0.0), std::vector<double>(n * static_cast<std::size_t>(std::max(ncomp, 1)), 0.0)};
  } catch (const std::bad_alloc&) {
    error_stop(1, "hys_diff/allocation");
  }
}

}  // namespace

void hys_diff(const Geometry& g, const rarr1& face_weight, const larr1& mat_cal, const Properties& p, ccols T,
              ccols Y, const DiffusionBoundary& bf, rarr3& cv_grad, cols face_qcond, cols face_qspc, cols rhs_h,
              cols rhs_y, ScalarDiffusion& d) {
  const int ncomp = module_dimension::NCOMP;
  Sums sums = acquire(g, ncomp);
  const cols keff = whole(d.cv_keff);
  const cols deff = whole(d.cv_deff);
  const cols yflux = whole(d.face_yflux);

  each_cv_and_dummy(g, mat_cal, [&](int i, int mat_no) {
    // The eddy part, cp mu_t / Pr_t, exists only in fluids; other materials conduct with their
    // molecular value alone.
    keff(i) = p.cv_thermcond(i) + (mat_no > 0 ? p.cv_cp(i) * p.cv_turbvisc(i) / turbulent_prandtl : 0.0);
  });
  // The walk above also gave the dummies values of their own; the copy replaces them at the
  // boundary faces, so that the face coefficient there is built from inner values.
  copy_to_dummies(g, mat_cal, keff);
  each_cv_and_dummy(g, mat_cal, [&](int i, int mat_no) {
    if (mat_no >= 0)
      for (int k = 1; k <= ncomp; ++k) deff(i, k) = p.cv_diffus(i, k) + p.cv_turbvisc(i) / turbulent_schmidt;
  });
  for (int k = 1; k <= ncomp; ++k) copy_to_dummies(g, mat_cal, deff.column(k));

  // cv_grad holds one field at a time. The fluxes of a field must be finished before the next
  // gradient call overwrites it.
  gradient(g, mat_cal, face_weight, T, cv_grad, true);
  each_domain_face(g, mat_cal, [&](int f) {
    const double w = face_weight(f);
    const int I = g.LVEDGE(1, f), J = g.LVEDGE(2, f);
    face_qcond(f) = face_coefficient(keff(I), keff(J), w) * normal_derivative(g, f, w, T, cv_grad);
    face_qspc(f) = 0.0;
  });
  for (int k = 1; k <= ncomp; ++k) {
    const ccols Yk = Y.column(k);
    gradient(g, mat_cal, face_weight, Yk, cv_grad, true);
    each_domain_face(g, mat_cal, [&](int f) {
      const double w = face_weight(f);
      const int I = g.LVEDGE(1, f), J = g.LVEDGE(2, f);
      yflux(f, k) = face_coefficient(deff(I, k), deff(J, k), w) * normal_derivative(g, f, w, Yk, cv_grad);
    });
  }

  // Cleared first because the coefficients are set only at the dummies of transfer conditions;
  // elsewhere they must read 0.
  d.cv_htc.fill(0.0);
  d.cv_mtc.fill(0.0);
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const BoundaryFace u = own_face(g, j);
    const int temp = kind_row(2, b), conc = kind_row(3, b);
    // Condition 2 prescribes the flux itself and 3 gives it through a transfer coefficient; other
    // values keep the flux computed from the gradient. The coefficient is also stored at the
    // dummy, where the implicit solve picks it up.
    if (temp == 2) {
      face_qcond(u.f) = bf.bf_heatflux(j);
    } else if (temp == 3) {
      // Positive when the dummy is hotter than the inner control volume, the same sign as the
      // gradient flux it replaces.
      face_qcond(u.f) = bf.bf_htc(j) * (T(u.B) - T(u.A));
      d.cv_htc(u.B) = bf.bf_htc(j);
    }
    if (conc == 2) {
      for (int k = 1; k <= ncomp; ++k) yflux(u.f, k) = bf.bf_yflux(j, k);
    } else if (conc == 3) {
      for (int k = 1; k <= ncomp; ++k) yflux(u.f, k) = bf.bf_mtc(j) * (Y(u.B, k) - Y(u.A, k));
      d.cv_mtc(u.B) = bf.bf_mtc(j);
    }
  });

  // No net diffusive mass flux, then the enthalpy the species carry, from
  // the control volume each leaves.
  each_domain_face(g, mat_cal, [&](int f) {
    if (ncomp < 1) return;
    double S = 0.0;
    int big = 1;
    for (int k = 1; k <= ncomp; ++k) {
      S += yflux(f, k);
      // The strict comparison keeps the lowest species number on a tie.
      if (std::abs(yflux(f, k)) > std::abs(yflux(f, big))) big = k;
    }
    // The whole imbalance goes to the largest flux, where it is relatively smallest. Fluxes 0.5,
    // -0.3 and -0.1 sum to 0.1, so the first becomes 0.4 and the total 0. This has to follow the
    // boundary conditions, whose species fluxes need not cancel either.
    yflux(f, big) -= S;
    const int I = g.LVEDGE(1, f), J = g.LVEDGE(2, f);
    double q = 0.0;
    for (int k = 1; k <= ncomp; ++k) {
      const double F = yflux(f, k);
      q += std::max(F, 0.0) * p.cv_spcenth(J, k) + std::min(F, 0.0) * p.cv_spcenth(I, k);
    }
    face_qspc(f) += q;
  });

  // The species loop has left its last gradient in cv_grad, so that of T is built again, this time
  // without completing the dummies.
  gradient(g, mat_cal, face_weight, T, cv_grad, false);
  // Called before the sums, so that changes it makes to the face fluxes still enter the balance of
  // both sides.
  bc_intrfc(g, T, cv_grad, keff, bf.bf_htc, bf.bf_qextra, face_qspc, face_qcond, d.cv_htc);

  const auto W = [&](int i, int k) -> double& {
    // Species by species, each block NALLCV + 1 long: with NALLCV = 10, species 2 at control
    // volume 3 is entry 14.
    return sums.W[static_cast<std::size_t>(k - 1) * (static_cast<std::size_t>(g.NALLCV) + 1) +
                  static_cast<std::size_t>(i)];
  };
  each_domain_face(g, mat_cal, [&](int f) {
    const int I = g.LVEDGE(1, f), J = g.LVEDGE(2, f);
    const double A = g.SFAREA(4, f);
    const double q = A * (face_qcond(f) + face_qspc(f));
    // The same amount is added on one side and taken from the other, so what leaves one control
    // volume enters its neighbour exactly.
    sums.Q[static_cast<std::size_t>(I)] += q;
    sums.Q[static_cast<std::size_t>(J)] -= q;
    for (int k = 1; k <= ncomp; ++k) {
      W(I, k) += A * yflux(f, k);
      W(J, k) -= A * yflux(f, k);
    }
  });
  // Dummies collected sums as well, but those are dropped here: only inner control volumes have an
  // equation.
  each_inner_cv(g, mat_cal, [&](int, int i) {
    rhs_h(i) += sums.Q[static_cast<std::size_t>(i)];
    for (int k = 1; k <= ncomp; ++k) rhs_y(i, k) += W(i, k);
  });
}

}  // namespace solver
