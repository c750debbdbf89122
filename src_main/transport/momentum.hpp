// The pieces of the momentum and pressure-correction steps that the stages
// of one SIMPLE iteration share: the viscous stress and wall shear, the
// velocity-gradient completion at the dummies, the buoyancy force, the
// pressure-gradient correction at boundary faces, the upwind flux of a
// boundary face and the time-scheme rules. Vectors of NALLCV values pass as
// columns (columns.hpp): component k of control volume i at (i, k).
#pragma once

#include <array>

#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/geometry/domain_lists.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"
#include "src_main/transport/columns.hpp"

namespace solver {

// Scratch arrays of the momentum and pressure steps for the length of one
// call, k = 0, 1, 2, each: `rows` entries (the fields' MXALLCV), allocated
// when first asked for or when the bound changes, never cleared.
rarr1& transport_scratch(int k, std::int64_t rows);
// The same with one column, as the convection-diffusion solve takes a
// diffusivity.
rarr2& transport_scratch_column(std::int64_t rows);

// The fluid group of material position m (MAT_NO(m) > 0).
int fluid_number(const Geometry& g, int m);

// Reads: LVEDGE, LBC_SSF, LCYCSF, SFAREA of the computed boundary domains,
// the rotation matrices of set_rotmtrx. Sets the 3 x 3 block (k, i) of
// every dummy of a gradient array grad(c, k, i) by boundary kind: periodic
// G(B) = M G(PA) M^T, G(PB) = M^T G(A) M; interface G(B) = G(A), G(PB) =
// G(PA); symmetric G(B) = G - 2 (H G + G H) + 4 (n.G n) H, H = n n^T,
// G = G(A); any other kind G(B) = G(A).
void bc_grad_vel(const Geometry& g, const larr1& mat_cal, rarr3& grad);

// Wall treatment of the boundary domains with velocity kind 1 ("no-slip")
// or 3 ("log-law"), and 2 ("free-slip") in mode 2; an interface also treats
// its partner faces. With du = u(A) - u(B), t = du - (du.n) n, dy the
// position's BC_DISTANCE and u* its bf_ustar:
//   mode 1 mueff(A), mueff(B): no-slip cv_lamvisc; log-law with
//     y+ = dy u* rho(A) / mu(A) >= 11.6 (single precision) rho u*^2 dy /
//     (|t| + 1e-25) with each side's density, else cv_lamvisc;
//   mode 2 face_stress(f): free-slip 0; log-law -t / (|t| + 2e-25) u*^2
//     rho(A); no-slip -mu(A) t / dy (|t| + 1e-25 over the unit vector).
void vel_wall(int mode, const Geometry& g, const Metrics& m, const larr1& mat_cal, const Fields& f,
              const Properties& p, rarr2& face_stress, cols mueff);

// Viscous force of the momentum equations. Reads: level 2 of VELOCITY (its
// gradient, completed by bc_grad_vel, left in cv_grad), level 1 of
// VELOCITY and DENSITY, cv_lamvisc, cv_turbvisc, bf_ustar, BC_DISTANCE.
// Sets mueff = mu + mu_t on the fluids' control volumes and dummies (a
// paired dummy from its partner's inner value), the walls' values; the
// traction of every face of the computed materials
//   tau_i = mu_f sum_j (D(j,i) + D(i,j)) n_j,
//   mu_f = m1 m2 / (m2 (1 - w) + m1 w + 1e-25),
//   D(j,i) = G(j,i) (n_j - e_j) + n_j (u_i(c2) - u_i(c1)) / dn,
// G the weighted gradient, e the unit vector between the centres, dn =
// |d.n| + 1e-25; then the walls' tractions; and vel_src(c1) += A tau,
// vel_src(c2) -= A tau.
void vel_diff(const Geometry& g, const Metrics& m, const larr1& mat_cal, const Fields& f, const Properties& p,
              rarr3& cv_grad, rarr2& face_stress, cols vel_src, cols mueff);

// Buoyancy per unit volume into vel_src on the computed fluids' control
// volumes: incompressible -G BETA rho (T - T_r), other flow types G (rho -
// rho_r); the references the fluid's volume means of rho and T when it has
// no outlet (MAT_NOOUTLET), else RHO and T of the gravity group.
void vel_buoy(const Geometry& g, const DomainLists& d, const larr1& mat_cal, const Fields& f, cols vel_src);

// The pressure gradient in slot 1 of cv_grad at the boundary faces of the
// computed domains (g the gradient of A, n the normal): outlet G(B) = g -
// (g.n) n; compressible inlet and touch-inlet G(A) = G(B) = g - (g.n) n;
// wall and interface G(B) = (g.n) n; other kinds unchanged.
void correct_pressure_gradient(const Geometry& g, const larr1& mat_cal, rarr3& cv_grad);

// Slot 1 of cv_grad at control volume i, and its normal part (g.n) n.
struct SplitGradient {
  std::array<double, 3> g, normal;
};
SplitGradient split_gradient(const rarr3& cv_grad, int i, const std::array<double, 3>& n);
// Sets slot 1 of cv_grad at control volume i.
void set_gradient(rarr3& cv_grad, int i, const std::array<double, 3>& v);

// The upwind mass flux of a volume flux F through face A-B.
inline double upwind_flux(double F, double rho_A, double rho_B) {
  return (F > 0.0 ? F : 0.0) * rho_A + (F < 0.0 ? F : 0.0) * rho_B;
}

// True on the first step of a run that read no momentum history (a fresh
// or user start): the multi-level time schemes then take the explicit terms
// whole, with matrix weight 1.
bool first_step_without_history(int istep);

}  // namespace solver
