// The time increment of a step.
#pragma once

#include "src_main/fields/field_sizes.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

// Reads: deltat_option, DT, SAFE; VISC, DIFF_TY, DIFF_KE of each fluid
// group; the boundary domains' kinds and ranges; g; FACE_MFLUX and DENSITY
// (level 1), the heat-diffusion coefficient `diffusion` and `turbvisc`.
// Sets: work(:, 1) the diffusion coefficient G, work(:, 2) the rate A.
// Returns dt:
//   "constant": DT.
//   otherwise, over the computed materials: G = diffusion in a solid,
//   s (2 turbvisc + diffusion) in a fluid (s = 1 when VISC, DIFF_TY or
//   DIFF_KE is on, else 0), a dummy taking its inner (periodic and
//   interface: its partner's inner) control volume's G; per face f of a, b:
//   q = |max(G(a), G(b)) S (n . d) / (|d|^2 + 1e-25)|, d = CVCENT(b) - CVCENT(a),
//   A(a) += q - min(F, 0), A(b) += q + max(F, 0);
//   r = max(SAFE / DT, A(i) / (DENSITY(i) CVVOLM(i) + 1e-25)) over the
//   vertex control volumes; dt = SAFE / r <= DT.
double cal_dt(const Geometry& g, const larr1& mat_cal, const rarr2& FACE_MFLUX, const rarr2& DENSITY,
              const rarr1& diffusion, const rarr1& turbvisc, rarr2& work);

}  // namespace solver
