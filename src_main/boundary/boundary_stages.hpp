// The boundary stages that main01 calls: the boundary values of the step,
// the completion of vector fields across rotational pairs and symmetry
// planes, and the values of the dummy control volumes and boundary faces
// by boundary kind. Each walks the boundary domains b = 1..NBCDOM in order,
// skips a domain whose material mat_cal(BC_MATIDX(b,1)) is not computed,
// and treats its positions j in order, with f = LBC_SSF(j), A, B its inner
// and dummy control volumes, p = LCYCSF(j) the partner face of a paired
// kind and PA, PB its control volumes, n the unit normal and A_f the area
// of f. Only level 1 of the fields is read and written. None has an error
// flag; a failure stops the run through error_stop.
#pragma once

#include <span>

#include "src_main/boundary/boundary_pairs.hpp"
#include "src_main/fields/boundary_values.hpp"
#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/face_fluxes.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"

namespace solver {

// Reads: NCOMP and NRANS (each must be the boundary reader's count), the
// current values BC_VALNOW, BC_COEF, NO, the kind table, inlet_profile,
// INLET of usrsub, scalar_on, the dimension group's X, Y, Z; INLET_WALLDIS
// of m. Sets every array of v at every position of the computed domains:
// pressure, velocity, temperature, species (and scalars with scalar_on)
// from the current values, HTC and MTC; then the velocity disturbance of
// a domain with VSGM, per component from two draws of utl_random:
//   d = VSGM(1) |U| sqrt(-2 ln r1) sin(2 pi r2), clamped to +-VSGM(2) |U|;
// an interface domain's partner positions (pairs.partner_position) take its
// values as well, each with a disturbance of its own. Inlet profile 1: every
// position through usr_inlet (from the undisturbed set values), its
// pressure, velocity, temperature and scalars taken back. Last, the switched
// velocity components = 0 at every position.
void bc_setbnd(const Geometry& g, const Metrics& m, const BoundaryPairs& pairs, const larr1& mat_cal,
               BoundaryValues& v);

// Reads: the rotation matrices M_b of set_rotmtrx, the kind table. ROT
// turns a domain's side onto its partner's, as its offsets lead there; the
// reader stores that rotation row after row and set_rotmtrx reads it column
// by column, so M_b is its transpose, the turn back: it carries a vector of
// the partner side into this side's frame. Sets a vector field at the
// dummies: periodic u(B) = M_b u(PA), u(PB) = M_b^T u(A);
// symmetric u(B) = u(A) - 2 (n.u(A)) n; interface u(B) = u(A), u(PB) =
// u(PA); any other kind u(B) = u(A); then touch-inlet u(B) = M_b u(PA).
// field: (MXALLCV, 3) values, component c of control volume i at
// field[(c-1) * size/3 + i-1] (level 1 of VELOCITY, RHOVEL, a gradient
// slot). first and last are not used.
void bc_rotvec(int first, const Geometry& g, const larr1& mat_cal, std::span<double> field, int last);

// Reads: flow_type, OPEN_AIR, prsbnd. Sets PRESSURE and STATE_PRESSURE of
// the dummies: periodic B <- PA, PB <- A; interface B <- A, PB <- PA;
// static, and stagnation unless compressible: nothing; compressible outlet
// and stagnation P(B) = prsbnd(j), S(B) = S(A); an open-air outlet
// otherwise, with un = n.VELOCITY(B): P(B) = 0 when un > 0, else
// -0.5 DENSITY(B) un^2, S(B) = S(A); any other B <- A. Compressible flow:
// then STATE_PRESSURE = PRESSURE in every control volume of the computed
// materials.
void bc_prsbnd(const Geometry& g, const larr1& mat_cal, const BoundaryValues& v, Fields& f, const FaceFluxes& faces);

// Reads: tmpbnd, yysbnd, FACE_MFLUX, the kind table's rows 2 and 3,
// FLAG_A7. Sets TEMPERATURE, ENTHALPY and MASS_FRACTION of the dummies:
// periodic B <- PA, PB <- A; touch-inlet B <- PA; an inlet or outlet with
// FACE_MFLUX(f) < 0 the prescribed temperature and species, else B <- A;
// any other B <- A (an interface also the species PB <- PA); a "Dirichlet"
// or "transfer" temperature, then concentration, kind the prescribed values
// at B (and PB of an interface). Then bc_enthbnd_a7 with FLAG_A7, else
// bc_enthbnd.
void bc_tysbnd(const Geometry& g, const larr1& mat_cal, const BoundaryValues& v, Fields& f,
               const FaceFluxes& faces);

// ENTHALPY of every dummy of the computed materials from its TEMPERATURE T
// and MASS_FRACTION Y_s: a solid c_solid T; a fluid
//   bc_enthbnd: sum_s Y_s (c0 + c1 T + c2 T^2/2 + ... + c5 T^5/5), with
//               the species gas constants first set to 8.314 / W_s;
//   bc_enthbnd_a7: sum_s Y_s R_s (a1 T + a2 T^2/2 + ... + a5 T^5/5 + a6 - h_s).
void bc_enthbnd(const Geometry& g, const larr1& mat_cal, Fields& f);
void bc_enthbnd_a7(const Geometry& g, const larr1& mat_cal, Fields& f);

// Reads: velbnd, DENSITY, FACE_MFLUX, FACE_VFLUX, OPEN_AIR, the kind
// table's row 1. After bc_rotvec on VELOCITY, sets VELOCITY of the dummies:
// inlet velbnd(j); open-air outlet (n.u(A)) n; other outlet, where
// FACE_MFLUX(f) < 0, velbnd(j) with its normal part FACE_MFLUX(f) /
// (DENSITY(B) A_f); then a wall ("no-slip", "log-law") whatever its kind
//   u(B) = velbnd(j) - (n.velbnd(j) + FACE_VFLUX(f) / A_f) n
// (an interface also PB with the partner face's normal and area).
void bc_velbnd(const Geometry& g, const larr1& mat_cal, const BoundaryValues& v, Fields& f,
               const FaceFluxes& faces);

// Reads: VELOCITY and DENSITY of A and B, FACE_VFLUX, OPEN_AIR. Sets
// FACE_MFLUX: periodic, with d = (F(f) - F(p)) / 2, F(f) = d, F(p) = -d;
// touch-inlet, inlet and open-air outlet the upwind flux
//   phi = (n.u(B)) A_f + FACE_VFLUX(f),
//   F(f) = DENSITY(A) max(phi, 0) + DENSITY(B) min(phi, 0);
// other outlets, static and stagnation nothing; interface F(f) = F(p) = 0;
// any other F(f) = 0.
void bc_mfxbnd(const Geometry& g, const larr1& mat_cal, const BoundaryValues& v, const Fields& f,
               FaceFluxes& faces);

}  // namespace solver
