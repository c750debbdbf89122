// The steps of the momentum predictor that live in files of their own.
#pragma once

#include "src_main/transport/momentum.hpp"

namespace solver {

// The user momentum sources per unit volume into vel_src on the computed
// fluids' control volumes: usr_velsrc (su, sv, sw preset 0, u* of the
// nearest wall face or 1.0) with SOURCE_UVW; usr_source's mass source a
// with SOURCE_R (every output preset 0, the injected temperature the
// control volume's): a >= 0 adds a (ub, vb, wb), a < 0 adds a u and sets
// timecoef = -a.
void user_momentum_sources(int iphase, int istep, double dt, const Geometry& g, const Metrics& m,
                           const larr1& mat_cal, const Fields& f, const Properties& p, cols vel_src,
                           cols timecoef);

// The time scheme's combination of the explicit terms S = vel_src with the
// history H1, H2 (levels of cv_mom_hist) on the computed materials' control
// volumes: "adamsbfh" (1 + f) S - f H2, f = 0.5; "moultons" f (5 S + 8 H1 -
// H2), f = 1/12; "cranknic" f (S + H1), f = 0.5; at inner iteration 1, H1 =
// S first. On the first step without history, S whole. Other schemes
// leave S.
void combine_time_levels(int istep, int iter, const Geometry& g, const larr1& mat_cal, rarr3& cv_mom_hist,
                         cols vel_src);

// The step solve_cnvdif's weight reads: 1 on the first step without
// history (weight 1), else a later one.
int matrix_weight_step(int istep);

}  // namespace solver
