// What the transport steps report to the driver: per equation, the
// iterations and errors of the linear solve and the residual that the
// SIMPLE convergence test compares with TOLSIMP; and the relative changes
// between time levels of the steady-state test. All start at 0.
#pragma once

#include "src_main/fields/field_sizes.hpp"

namespace solver {

// Entries lo..hi, one per equation of the step.
struct SolveReport {
  iarr1 iter;    // iterations of the linear solve (the monitor's ITER row)
  rarr1 reps;    // its relative error (RES row)
  rarr1 aeps;    // its absolute error (ABS row)
  rarr1 change;  // the residual of the convergence test (ERR row)
};

struct InnerResiduals {
  SolveReport ty;    // (0:MXCOMP) entry 0 the enthalpy, entry k species k: hys_admin
  SolveReport rans;  // (MXRANS) transported scalars: rans_admin
  SolveReport vel;   // (3) u, v, w: vel_admin
  SolveReport prs;   // (1) pressure correction; change is the continuity residual: prs_admin
};

// Relative changes between the two time levels (cal_resid).
struct SteadyChanges {
  rarr1 ty;    // (0:MXCOMP) entry 0 the temperature, entry k species k
  rarr1 rans;  // (MXRANS) transported scalars
  rarr1 vel;   // (3) velocity components
};

void allocate(runtime::bounds b, SolveReport& r);
void allocate(const FieldSizes& s, InnerResiduals& r);
void allocate(const FieldSizes& s, SteadyChanges& c);

}  // namespace solver
