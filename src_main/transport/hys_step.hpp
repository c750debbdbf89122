// The parts of the enthalpy-species step (hys_admin): the arrays it keeps
// for the whole run, the sources and time terms, and the update of the
// fields from the solved increments. The right-hand sides are integrated
// over each control volume and in increment form: after the solve (or the
// explicit division) they hold dh and dY.
#pragma once

#include <functional>
#include <span>

#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/field_sizes.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/fields/solve_report.hpp"
#include "src_main/transport/scalar_diffusion.hpp"

namespace solver {

struct HysArrays {
  rarr2 rhs_h;        // (MXALLCV, 1) enthalpy right-hand side, then dh
  rarr2 rhs_y;        // (MXALLCV, MXCOMP) species right-hand sides, then dY
  rarr1 cv_diag_h;    // (MXALLCV) diagonal of the enthalpy equation
  rarr1 cv_diag_y;    // (MXALLCV) diagonal of the species equations
  rarr1 cv_ones;      // (MXALLCV) off-diagonal weight 1 of both solves
  iarr1 face_mask_h;  // (MXCVFAC) boundary masks (bc_kind_tys)
  iarr1 face_mask_y;
  rarr1 bf_qextra;    // (MXSSFBC) extra interface heat flux: 0
  ScalarDiffusion diff;
};

// Allocates a for the bounds s unless it already has them (zero-filled
// when it does not).
void allocate(const FieldSizes& s, HysArrays& a);
// The step's own arrays, allocated at its first call.
HysArrays& hys_arrays();

// The user hooks of the sources (usr_source and usr_hyssrc by default).
struct HysHooks {
  std::function<void(double dt, int istep, int vertex, int IMAT, int iphase, int NCOMP, double u, double v, double w,
                     double T, double p, double rho, std::span<const double> ys, double V, double& m, double& ub,
                     double& vb, double& wb, double& Tb, std::span<double> yb)>
      source;
  std::function<void(double dt, int istep, int vertex, int IMAT, int iphase, int NCOMP, double u, double v, double w,
                     double rho, std::span<const double> ys, double& T, double& q)>
      heat;
};
HysHooks user_hooks();

// Whether the temperature equation runs (CAL_T) in this step.
bool temperature_on();

// Reads: SOURCE_R, SOURCE_T, FLAG_A7, HO of the species, f (both levels),
// cv_cp, cv_spcsrc, CVVOLM, CVVOLM_OLD; the hooks. Sets rhs_h, rhs_y,
// cv_diag_y and cv_diag_h on the vertex control volumes of the computed
// domains (every other entry as it came), with A_t = rho_old V_old / dt:
//   user mass source m >= 0: rhs_y = m Y_src, rhs_h += m sum h_k(T_src) Y_src;
//   m < 0: rhs_y = m Y, rhs_h += m sum h_k(T) Y, both diagonals -m;
//   user heat: rhs_h += q + (T_returned - T_old) cp rho / dt;
//   rhs_y = (rhs_y + q_k) V + A_t (Y_old - Y), diag_y = A_t + V (diag_y - r),
//   r = min(0, min_k q_k / max(Y_old, 1e-20));
//   reaction heat rhs_h -= sum_k HO_k q_k (seven coefficients only: the
//   five-coefficient species enthalpies hold HO already);
// with the temperature equation: diag_h = diag_h V + A_t, rhs_h = rhs_h V
// + A_t (h_old - h). Fluid domains only take the user sources.
void hys_sources(int iphase, double dt, int istep, const Geometry& g, const larr1& mat_cal, const Fields& f,
                 const Properties& p, const HysHooks& hooks, HysArrays& a);

// Reads: dh, dY (a), UNRELAX_T of each domain. Sets ENTHALPY (with the
// temperature equation only) and MASS_FRACTION (level 1) on the vertex
// control volumes of the computed domains, and ty.change:
//   h += UNRELAX_T dh;  Y'_k = max(Y_k + dY_k, 0) (NaN: 0), Y = Y' / sum Y'
//   (a control volume whose Y' sum to 0 keeps its fractions);
//   change(0) = |dh| / (1e-8 + |h|), change(k) = |dY_k| / (1e-8 + |Y_k|)
// over all those control volumes (dh counted 0 without the equation).
void hys_update(const Geometry& g, const larr1& mat_cal, const HysArrays& a, Fields& f, SolveReport& ty);

}  // namespace solver
