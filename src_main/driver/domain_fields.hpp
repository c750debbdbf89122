// Two stages that keep the fields consistent with the domains of the grid:
// the solid domains' flow quantities, and the starting face mass fluxes.
#pragma once

#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/face_fluxes.hpp"
#include "src_main/fields/second_phase.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"

namespace solver {

// Reads: NCOMP, NRANS, scalar_on, EULER2PH, the dimension group's X, Y, Z.
// Sets, at both time levels: FACE_MFLUX = 0 on the faces MAT_CFIDX of the
// computed solids; on the vertex control volumes MAT_NCVIDX of every solid,
// computed or not, VELOCITY = 0, MASS_FRACTION = 1 for species 1 and 0 for
// the others, PRESSURE = STATE_PRESSURE = 1, SCALARS = 0 with scalar_on
// (temperature, enthalpy and the dummies are left alone); the X, Y, Z
// velocity components = 0 in every control volume. The second phase alike
// when EULER2PH is 1.
void zero_solid(const Geometry& g, const larr1& mat_cal, FaceFluxes& faces, Fields& f, SecondPhase& f2);

// Level 1 only, over the computed materials. Sets RHOVEL (MXALLCV, 3) =
// DENSITY VELOCITY on the vertex control volumes; the dummy densities from
// their inner control volumes (crosswise across periodic and interface
// pairs); RHOVEL of the dummies by bc_rotvec; then for every face f of a, b
// with weight w = FACE_WEIGHT(f), normal n, area S and volume flux phi:
// FACE_MFLUX(f) = S n . (w RHOVEL(a) + (1 - w) RHOVEL(b))
//                 + DENSITY(a) max(phi, 0) + DENSITY(b) min(phi, 0).
void cal_rhovel(const Geometry& g, const Metrics& m, const larr1& mat_cal, Fields& f, FaceFluxes& faces,
                rarr2& RHOVEL);

}  // namespace solver
