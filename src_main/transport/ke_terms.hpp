// The k-epsilon terms of the scalar transport: production, sources with
// buoyancy, and the wall functions that pin k and epsilon next to log-law
// walls. Each works on the computed materials (mat_cal) and on columns of
// NALLCV entries (k, eps, the sources); velocity has three columns.
#pragma once

#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/transport/columns.hpp"

namespace solver {

// Production P per unit volume. Sets cv_grad to the velocity gradient,
// completed at the dummies (bc_grad_vel), and Q (NALLCV, 3) to the
// face forces summed per control volume. For every face of the computed
// materials (A, B, weight w, unit normal n, area, d = x_B - x_A,
// e = d / sqrt(dx^2 + 1e-25 + dy^2 + dz^2), dn = n.d):
//   mu_f  = mu_t(A) mu_t(B) / (w mu_t(A) + (1 - w) mu_t(B) + 1e-25),
//   T_ic  = (w G_ic(A) + (1 - w) G_ic(B)) (n_i - e_i) + n_i (u_c(B) - u_c(A)) / dn,
//   tau   = mu_f (T + T^T) - 2/3 (w rho k(A) + (1 - w) rho k(B)) I,
//   Q(A) += tau n area, Q(B) -= it; Wk(A) += n.tau.u_f area, Wk(B) -= it,
//   u_f = w u(A) + (1 - w) u(B);
// then P = max(Wk - u.Q, 0) / V on the materials' control volumes.
void ke_production(const Geometry& g, const larr1& mat_cal, const rarr1& face_weight, ccols velocity,
                   ccols turbvisc, ccols rhok, rarr3& cv_grad, cols Q, cols P);

// Reads: CEP1, CEP2, CEP3, G and the gravity switch; DENSITY, VELOCITY,
// TEMPERATURE (level 1), cv_turbvisc. Sets on the control volumes of the
// computed materials, with P of ke_production (rho k on the control
// volumes and dummies) and, with gravity, Gb = mu_t (g.grad T) / (0.9 T)
// (else 0; cv_grad then holds the temperature gradient):
//   S_k   = P + Gb - rho eps,
//   S_eps = eps / (k + 1e-10) (CEP1 P + CEP3 max(Gb, 0) - CEP2 rho eps),
//   Ai    = 2 CEP2 eps / (k + 1e-10).
void ke_source(const Geometry& g, const larr1& mat_cal, const rarr1& face_weight, const Fields& f,
               const Properties& p, ccols k, ccols eps, rarr3& cv_grad, cols Q, cols Sk, cols Seps, cols Ai);

// Reads: CMU, the kind table (row 4 "log-law" 3), VELOCITY, DENSITY,
// cv_lamvisc. At the inner control volume A of every face of a log-law
// boundary of the computed domains (an interface also at its partner
// faces, with cal_ustar mode 2 there; mode 1 on its own faces):
//   ut = |t|, t = d - (d.n) n, d = u(A) - u(B); dy = |n.(x_f - x_A)|,
//   k_w = u*^2 / sqrt(CMU), eps_w = u*^3 / (0.42 dy + 1e-25),
//   S_k = (k_w - k) BIG, S_eps = (eps_w - eps) BIG, Ai = BIG / rho,
// which with BIG = 1e20 / dt pins k and eps to k_w and eps_w. A control
// volume at several such faces keeps the last face's values.
void ke_wallfunc(double BIG, const Geometry& g, const larr1& mat_cal, const Fields& f, const Properties& p,
                 ccols k, ccols eps, cols Sk, cols Seps, cols Ai);

}  // namespace solver
