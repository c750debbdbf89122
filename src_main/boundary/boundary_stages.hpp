// The boundary stages that main01 calls: the boundary values of the step,
// the completion of vector fields across rotational pairs and symmetry
// planes, and the values of the dummy control volumes and boundary faces
// by boundary kind. Each walks the boundary domains b = 1..NBCDOM in order,
// skips a domain whose material mat_cal(BC_MATIDX(b,1)) is not computed,
// and reads the geometry's LVEDGE, LBC_SSF, LCYCSF, SFAREA and SFCENT.
// None has an error flag; a failure stops the run through error_stop.
//
// Stages not built yet do nothing (the README's limits name them).
#pragma once

#include <span>

#include "src_main/fields/boundary_values.hpp"
#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/face_fluxes.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"

namespace solver {

// Sets every array of b at every position from the boundary groups'
// current values, with the inlet disturbance drawn from utl_random, the
// user inlet profile (INLET_WALLDIS of m) and the X, Y, Z switches.
void bc_setbnd(const Geometry& g, const Metrics& m, const larr1& mat_cal, BoundaryValues& b);

// Completes a vector field at the dummy control volumes: turned across
// periodic and touch-inlet pairs, mirrored at symmetry faces, copied
// elsewhere. field: (MXALLCV, 3) values, component c of control volume i
// at field[(c-1) * size/3 + i-1] (level 1 of VELOCITY, RHOVEL, a gradient
// slot). first and last are not used.
void bc_rotvec(int first, const Geometry& g, const larr1& mat_cal, std::span<double> field, int last);

// Level 1 of the dummy control volumes (and, for bc_mfxbnd, FACE_MFLUX of
// the boundary faces and their partners) by boundary kind, from b:
// bc_prsbnd PRESSURE and STATE_PRESSURE; bc_tysbnd TEMPERATURE, ENTHALPY
// and MASS_FRACTION; bc_velbnd VELOCITY (after bc_rotvec); bc_mfxbnd
// FACE_MFLUX.
void bc_prsbnd(const Geometry& g, const larr1& mat_cal, const BoundaryValues& b, Fields& f, FaceFluxes& faces);
void bc_tysbnd(const Geometry& g, const larr1& mat_cal, const BoundaryValues& b, Fields& f, FaceFluxes& faces);
void bc_velbnd(const Geometry& g, const larr1& mat_cal, const BoundaryValues& b, Fields& f, FaceFluxes& faces);
void bc_mfxbnd(const Geometry& g, const larr1& mat_cal, const BoundaryValues& b, Fields& f, FaceFluxes& faces);

}  // namespace solver
