// The transported scalars at the dummy control volumes, and the face
// marks of their linear system.
#pragma once

#include "src_main/fields/field_sizes.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/transport/columns.hpp"

namespace solver {

// Face marks of the scalars' system (face_mark of solve_cnvdif).
inline constexpr int mark_inner = 0;  // inner and periodic faces
inline constexpr int mark_value = 1;  // the boundary holds a value
inline constexpr int mark_flux = 2;   // the boundary holds a flux (no implicit diffusion)

// Reads: the kind table (row 0 the kind, row 4 the turbulence kind),
// FACE_MFLUX (level 1), aksbnd (the scalars' boundary values). For every
// position j of the computed boundary domains (own face f, A, B; partner
// face p, PA, PB) and every scalar phi (columns 1..NRANS):
//   marks: symmetric f 2; periodic none; else "Neumann" f 2 (an interface
//          also p), otherwise f 1 (an interface also p);
//   values: periodic and interface phi(B) = phi(PA), phi(PB) = phi(A);
//          touch-inlet phi(B) = phi(PA); any other phi(B) = phi(A);
//          inlet and outlet with FACE_MFLUX(f) < 0, and "Dirichlet" of
//          any kind, phi(B) = aksbnd(j).
void bc_ransbnd(const Geometry& g, const larr1& mat_cal, const rarr2& FACE_MFLUX, const rarr2& aksbnd, cols phi,
                iarr1& face_mark);

}  // namespace solver
