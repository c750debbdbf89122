// The velocity-gradient tensor of the dummy control volumes, completed by
// boundary kind (the k-epsilon production needs a true gradient there).
#pragma once

#include "src_main/fields/field_sizes.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

// Reads: the kind table, the rotation matrices M_b of set_rotmtrx. Sets
// the tensor G(k, i) = cv_grad(c, k, i) at the dummies of the computed
// boundary domains, position by position:
//   periodic   G(B) = M G(PA) M^T, G(PB) = M^T G(A) M;
//   interface  G(B) = G(A), G(PB) = G(PA);
//   symmetric  G(B) = G - 2 (H G + G H) + 4 (n.G n) H, G = G(A), H = n n^T
//              (the mirror image across the face);
//   any other  G(B) = G(A).
void grad_vel_dummies(const Geometry& g, const larr1& mat_cal, rarr3& cv_grad);

}  // namespace solver
