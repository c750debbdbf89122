/*
 * Resets both face masks, then marks boundary faces by the kind of their domain and, for kinds
 * other than symmetric and periodic, by a separate condition row for each mask.
 */
#include "src_main/transport/bc_kind_tys.hpp"

#include "control/module_boundary.hpp"
#include "src_main/boundary/boundary_walk.hpp"

namespace solver {

void bc_kind_tys(const Geometry& g, const larr1& mat_cal, iarr1& face_mask_h, iarr1& face_mask_y) {
  using namespace module_boundary;
  face_mask_h.fill(0);
  face_mask_y.fill(0);
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const int u = g.LBC_SSF(j);
    const int kind = kind_row(0, b);
    if (kind == kind_symmetric) {
      face_mask_h(u) = face_mask_y(u) = 2;
    } else if (kind == kind_periodic) {
      // Only the partner face is marked; the own face keeps the 0 of the fill.
      face_mask_h(g.LCYCSF(j)) = face_mask_y(g.LCYCSF(j)) = 999;
    } else {
      face_mask_h(u) = kind_row(2, b) == 2 ? 2 : 1;
      face_mask_y(u) = kind_row(3, b) == 2 ? 2 : 1;
      if (kind == kind_interface) {
        face_mask_h(g.LCYCSF(j)) = face_mask_h(u);
        face_mask_y(g.LCYCSF(j)) = face_mask_y(u);
      }
    }
  });
}

}  // namespace solver
