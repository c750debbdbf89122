// The solver of the convection-diffusion systems: BiCGSTAB on the system
// scaled to a unit diagonal, preconditioned by a diagonal incomplete LU
// factorisation, each material running its own recurrence on the shared
// matrix.
#pragma once

#include <span>

#include "src_main/fields/field_sizes.hpp"

namespace solver {

// Reads: the sorted rows (lin_count (2, .): lower entries, all entries;
// lin_neib, lin_coef (0:MAXIE, .): neighbours, diagonal and coefficients)
// of the control volumes MAT_INIDX(m-1)+1..MAT_INIDX(m) of every material
// m with MAT_ACTIVE(m) set. x (NCV): the right-hand side in, the solution
// out at those control volumes.
// aeps, reps in: the tolerances of max |r'| (r' the scaled residual) and
// of max |r'| / max |b'|; out: the larger of each and the final value.
// iter in: the iteration limit; out: the iterations (limit + 1 when it was
// passed). ierr 0 converged; 1 the limit was passed (x the last iterate),
// or a diagonal is 0 ("### error : zero diagonal in utl_bcgstb" and the
// control volume on the error unit, x = 0, iter = 0). A negative pivot of
// the factorisation, or storage that cannot be had, ends the run through
// the error stop.
void utl_bcgstb(int NMAT, const iarr2& lin_count, const iarr2& lin_neib, const rarr2& lin_coef,
                const iarr1& MAT_INIDX, const larr1& MAT_ACTIVE, std::span<double> x, double& aeps, double& reps,
                int& iter, int& ierr);

}  // namespace solver
