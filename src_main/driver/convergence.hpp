// The two tests of the time loop: SIMPLE convergence of the inner
// iterations, and the steady state between two time levels. A residual or
// change that is not a number never passes either test.
#pragma once

#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/solve_report.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

// Reads: TOLSIMP; r.ty.change(0..NCOMP), r.rans.change(1..NRANS),
// r.vel.change(1..3), r.prs.change(1), as the transport steps last left
// them. Returns converged = (the largest of 0 and these < TOLSIMP): a
// largest residual equal to TOLSIMP is not converged.
bool chk_simpconv(int NCOMP, int NRANS, const InnerResiduals& r);

// Reads: TOLTIME, scalar_on, NCOMP, NRANS; TEMPERATURE, MASS_FRACTION,
// SCALARS (with scalar_on) and VELOCITY at both levels over the inner
// control volumes MAT_CVIDX of the computed materials.
// Sets: c, the relative change of each quantity,
// sqrt(sum (level 2 - level 1)^2) / (sqrt(sum (level 1)^2) + 1e-25), 0 for
// one not accumulated. Returns steady = (the largest of 0 and the changes
// < TOLTIME).
bool cal_resid(SteadyChanges& c, const Geometry& g, const larr1& mat_cal, const Fields& f);

}  // namespace solver
