// The solver of the pressure-correction system: conjugate gradients on the
// system scaled to a unit diagonal, preconditioned by an incomplete
// Cholesky factorisation without fill; the materials are solved one after
// the other with one iteration count.
#pragma once

#include <span>

#include "src_main/fields/field_sizes.hpp"

namespace solver {

// Reads: the symmetric rows of the control volumes MAT_INIDX(m-1)+1..
// MAT_INIDX(m) of every material m with MAT_ACTIVE(m) set: lin_coef(0, i)
// the diagonal, lin_coef(k, i) and lin_neib(k, i), k = 1..lin_nupper(i),
// the upper entries. x (NCV): the right-hand side in, the solution out at
// those control volumes.
// aeps, reps in: the tolerances of max |r'| and of max |r'| / max |b'|
// (a tolerance not above 0 takes no part in the inner test); out: the
// largest final value of each over the materials, at least the tolerance.
// iter in: the limit of iterations and Richardson steps over all
// materials; out: those counted. ierr 0 converged, 1 the limit was passed.
// A diagonal or a pivot not above 0 ends the run through the error stop.
void utl_iccg(int NMAT, const iarr1& MAT_INIDX, const larr1& MAT_ACTIVE, const iarr1& lin_nupper,
              const iarr2& lin_neib, const rarr2& lin_coef, std::span<double> x, double& aeps, double& reps, int& iter,
              int& ierr);

}  // namespace solver
