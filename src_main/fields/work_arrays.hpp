// Work arrays that main01 owns and hands to its stages: gradients, face
// codes, lent scratch, and the few values a stage keeps between calls.
// Nothing here carries a result from one step to the next except the
// pressure reference of each domain.
#pragma once

#include "src_main/fields/field_sizes.hpp"

namespace solver {

struct WorkArrays {
  // (MXALLCV, 3, 3) gradients: (c, k, i) the derivative of component i
  // along coordinate k at control volume c
  rarr3 cv_grad;
  rarr1 cv_work;    // (MXCV) scratch of the statistics and result writers
  rarr2 cv_work3;   // (MXALLCV, 3) control-volume scratch, three columns
  rarr2 face_work;  // (MXCVFAC, 3) face scratch
  // (MXALLCV, 3) density times velocity, filled at a fresh start by
  // cal_rhovel (the face-velocity step's cv_rhou)
  rarr2 RHOVEL;
  iarr1 face_bckind_vel;  // (MXCVFAC) boundary code of each face for the momentum equations
  iarr1 face_bckind_prs;  // (MXCVFAC) boundary code of each face for the pressure equation
  iarr1 prs_refcv;        // (0:MXMAT) reference control volume of each domain's pressure level
  iarr1 prs_refflag;      // (0:MXMAT) reference flag of each domain
  // (MXALLCV) level 1 of the k and epsilon columns of SCALARS, copied before
  // the stages that read them; all 0 when the run has no such scalar
  rarr1 cv_k;
  rarr1 cv_eps;
};

void allocate(const FieldSizes& s, WorkArrays& w);

}  // namespace solver
