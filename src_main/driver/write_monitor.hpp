// The monitor block of the time loop: a boxed table, 112 columns wide, on
// the error unit.
#pragma once

#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/solve_report.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

// Reads: NCOMP, scalar_on, the K and EPS positions, TOLSIMP, ITER,
// FLOWCON and TOLTIME; the inner control volumes MAT_CVIDX of the computed
// materials (for the minima, maxima and the Courant number
// |u| dt / (CVVOLM^0.3333 + 1e-25), the first largest winning) and the
// monitor control volume monitor_cv (0: its row shows 0).
// Writes, from the root process: the step and time lines, the MONI, MIN and
// MAX rows of U, V, W, P, T, K, EPS, COMP_1, the outer-iteration number,
// the ITER, RES, ABS rows of r, the convergence tolerance, the warning line
// once outer >= ITER >= 2, the ERR row of r, and with FLOWCON the
// steady-flow tolerance and the ERR row of c (dashes under P).
void write_monitor(int outer, int istep, int monitor_cv, const InnerResiduals& r, const SteadyChanges& c,
                   double time, double dt, const Geometry& g, const larr1& mat_cal, const Fields& f);

}  // namespace solver
