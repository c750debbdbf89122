// Diffusion of heat and species across the control-volume faces: the
// explicit fluxes of the enthalpy-species step with the temperature and
// concentration conditions of the boundary groups, and the interface
// fluxes between two domains. Face fluxes are densities per unit area,
// positive into the face's first control volume LVEDGE(1, f); areas enter
// only where they are summed into the right-hand sides.
#pragma once

#include "src_main/fields/field_sizes.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/transport/columns.hpp"

namespace solver {

// Turbulent Prandtl and Schmidt numbers of the effective coefficients.
inline constexpr double turbulent_prandtl = 0.9;
inline constexpr double turbulent_schmidt = 0.9;

// What the diffusion stage leaves for the implicit solves, kept by the
// enthalpy-species step for the whole run.
struct ScalarDiffusion {
  rarr2 cv_keff;     // (MXALLCV, 1) effective conductivity
  rarr2 cv_deff;     // (MXALLCV, MXCOMP) effective diffusivity of each species; solids keep 0
  rarr2 face_yflux;  // (MXCVFAC, MXCOMP) diffusive mass-flux density of each species
  rarr1 cv_htc;      // (MXALLCV) HTC at the dummy of each "transfer" face, else 0
  rarr1 cv_mtc;      // (MXALLCV) MTC at the dummy of each "transfer" face, else 0
};

void allocate(const FieldSizes& s, ScalarDiffusion& d);

// The boundary-face values the diffusion stage reads, per position j:
// bf_heatflux the heat-flux density of a "Neumann" temperature (the value
// the group gives as its temperature), bf_yflux the species mass-flux
// densities of a "Neumann" concentration (its mass fractions), bf_htc and
// bf_mtc the transfer coefficients, bf_qextra an extra interface heat flux
// (0).
struct DiffusionBoundary {
  const rarr1& bf_heatflux;
  const rarr2& bf_yflux;
  const rarr1& bf_htc;
  const rarr1& bf_mtc;
  const rarr1& bf_qextra;
};

// Reads: T, Y (NCOMP columns), cv_thermcond, cv_diffus, cv_turbvisc, cv_cp,
// cv_spcenth, the kind table's rows 0, 2 and 3, bf. Sets d, face_qcond,
// face_qspc, cv_grad (scratch); adds to rhs_h and rhs_y (NCOMP columns) on
// the vertex control volumes of the computed domains.
//   k_eff = lambda + cp mu_t / 0.9 (fluid), lambda (solid);
//   D_eff = rho D + mu_t / 0.9 (fluid); dummies of paired faces take the
//   partner's inner value, every other dummy its own inner value;
// per face f (I, J, weight w, normal n, d = C(J) - C(I), e = d / |d|):
//   g = w grad(I) + (1 - w) grad(J), s = (phi(J) - phi(I)) / |n.d|,
//   D = sum_c n_c (g_c (n_c - e_c) + s n_c),
//   flux = k_I k_J / (k_J (1 - w) + k_I w + 1e-25) D;
// "Neumann" faces their given flux, "transfer" faces HTC (T(dummy) - T(I))
// (MTC for the species); the largest species flux of every face (the first
// of equals) takes minus the others' sum; q_spc = sum_k max(F_k, 0) h_k(J)
// + min(F_k, 0) h_k(I); interfaces by bc_intrfc; then
//   rhs_h(I) += A (q_cond + q_spc), rhs_h(J) -= ..., rhs_y alike.
// The two per-call sums that cannot be allocated stop the run
// ("hys_diff/allocation").
void hys_diff(const Geometry& g, const rarr1& face_weight, const larr1& mat_cal, const Properties& p, ccols T,
              ccols Y, const DiffusionBoundary& bf, rarr3& cv_grad, cols face_qcond, cols face_qspc, cols rhs_h,
              cols rhs_y, ScalarDiffusion& d);

// Reads: T, cv_grad(:, :, 1) (the temperature gradient), cv_keff, bf_htc,
// bf_qextra, the interface domains (from the side whose material number
// is the larger). Sets, on both faces u (own) and w (partner) of each
// pair, the conduction flux q and -q in series through both half cells:
//   lambda = d.n / (|d|^2 + 1e-25), a = k lambda, b = k (n.grad T -
//   lambda d.grad T), r = 1 / (a + 1e-25) per side;
//   q = (r1 b1 - r2 b2 - T(i1) + T(i2)) / (R + r1 + r2),
// "Neumann" R = 0, "transfer" R = 1 / (HTC + 1e-25) with r1 = 0 from a
// fluid side; a fluid side also moves its species enthalpy flux across
// (q_spc(w) = q_extra - q_spc(u), added to b2). "transfer" clears cv_htc at
// the partner's dummy (and at the own dummy from a solid side). Any other
// temperature kind: "### program error -1- (bc_intrfc)" and the error stop.
void bc_intrfc(const Geometry& g, ccols T, const rarr3& cv_grad, ccols cv_keff, const rarr1& bf_htc,
               const rarr1& bf_qextra, cols face_qspc, cols face_qcond, rarr1& cv_htc);

}  // namespace solver
