// Explicit convection terms of the transport steps. Face values of the
// quantity are reconstructed on both sides of every face of the computed
// fluid domains with the scheme of the domain's fluid group, optionally
// limited, taken upwind by the sign of the face mass flux, and
//   rhs(i) += -sum_f m_f (phi_f - phi_i)
// (m_f leaving control volume i) is added on the vertex control volumes.
// The implicit operator carries the same term at first order, so the
// higher-order part acts as a deferred correction. Solids get nothing.
#pragma once

#include "src_main/fields/field_sizes.hpp"
#include "src_main/transport/columns.hpp"

namespace solver {

// The fluid group's words that a quantity follows: CNV_VV and LIMITR_VV
// (velocity), CNV_TY and LIMITR_TY (enthalpy, species), CNV_KE and
// LIMITR_KE (transported scalars).
enum class ConvFamily { VV, TY, KE };

// Quantity kinds of conv_term.
inline constexpr int conv_enthalpy = 1;
inline constexpr int conv_species = 2;
inline constexpr int conv_turbulence = 3;

// One scalar phi (NALLCV) into rhs. Reads the geometry, FACE_WEIGHT,
// face_massflux (positive from LVEDGE(1,f) to LVEDGE(2,f)), the boundary
// domains, RNCK and BLDFCT. Sets face_value(f, 1..2), the values from the
// face's first and second control volume, and cv_grad(:, :, 1) (the
// gradient of phi, when a fluid domain's scheme is "2nd" or "3rd").
//   "1st": phi1, phi2;
//   "c2d": (1 - b) phi_k + b (w phi1 + (1 - w) phi2), first order for the
//          enthalpy (kind 1);
//   "2nd": phi_k + psi_k d_k, d_k = (x_f - x_k) . grad phi_k;
//   "3rd": phi1 + psi1/2 (kappa psi1 dphi + (1 - kappa psi1) grad phi1 . e),
//          phi2 - psi2/2 ((1 - kappa psi2) grad phi2 . e + kappa psi2 dphi),
//          dphi = phi2 - phi1, e = x2 - x1, kappa = 0.3333;
// psi of limiter code 1 (Venkatakrishnan, eps^2 = K^3 V)
//   (D^2 + 2|D d| + eps^2) / (D^2 + 2 d^2 + |D d| + eps^2 + 1e-25),
// of code 2
//   (2|D d| + 0.001 K) / (0.001 K + d^2 + D^2),
// D the room to the running bound of the control volume in the direction of
// d; the smallest over its faces; other codes 1. A face with |d| <= 1e-25
// leaves psi and the bounds of its control volume alone. At boundary faces
// "c2d" takes both plain values, "2nd" and "3rd" the dummy's own value.
void conv_term(ConvFamily family, const Geometry& g, const larr1& mat_cal, const rarr1& face_weight,
               rarr2& face_value, rarr3& cv_grad, ccols face_massflux, ccols phi, cols rhs, int kind);
// conv_term with cv_grad(:, :, 1) already holding the gradient of phi.
void conv_term_given_grad(ConvFamily family, const Geometry& g, const larr1& mat_cal, const rarr1& face_weight,
                          rarr2& face_value, const rarr3& cv_grad, ccols face_massflux, ccols phi, cols rhs,
                          int kind);

// The three velocity components (NALLCV, 3) into the three momentum
// right-hand sides, by the CNV_VV and LIMITR_VV words, component by
// component with its own limiter; cv_grad(:, k, c) the gradient of
// component c; "c2d" always blended. In a two-phase run (EULER2PH 1) the
// components are taken times weight (NALLCV), the caller's velocity left as
// it is.
void conv_term_vel(const Geometry& g, const larr1& mat_cal, const rarr1& face_weight, rarr2& face_value,
                   rarr3& cv_grad, ccols face_massflux, ccols velocity, cols rhs, ccols weight);

}  // namespace solver
