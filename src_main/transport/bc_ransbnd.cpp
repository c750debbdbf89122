/*
 * Fills the dummy control volumes behind the boundary faces with scalar values and marks those
 * faces for the linear system, in one walk over the boundary positions. The mark follows from the
 * two kinds alone, while the values are first copied from an inner control volume and then, where
 * a condition applies, overwritten from aksbnd.
 */
#include "src_main/transport/bc_ransbnd.hpp"

#include "control/module_boundary.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/driver/module_dimension.hpp"

namespace solver {

namespace {

// Turbulence kinds of row 4.
constexpr int tk_dirichlet = 1;
constexpr int tk_neumann = 2;

}  // namespace

void bc_ransbnd(const Geometry& g, const larr1& mat_cal, const rarr2& FACE_MFLUX, const rarr2& aksbnd, cols phi,
                iarr1& face_mark) {
  using namespace module_boundary;
  const int nrans = module_dimension::NRANS;
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const int kind = kind_row(0, b);
    const int tk = kind_row(4, b);
    const BoundaryFace s = own_face(g, j);
    const bool paired = kind == kind_periodic || kind == kind_interface;
    const bool partnered = paired || kind == kind_touchinlet;
    const BoundaryFace p = partnered ? partner_face(g, j) : s;
    if (kind == kind_symmetric) {
      // No branch writes mark_inner, so periodic faces keep whatever mark the caller gave them.
      face_mark(s.f) = mark_flux;
    } else if (kind != kind_periodic) {
      const int mark = tk == tk_neumann ? mark_flux : mark_value;
      face_mark(s.f) = mark;
      if (kind == kind_interface) face_mark(p.f) = mark;
    }
    const bool inflow = (kind == kind_inlet || kind == kind_outlet) && FACE_MFLUX(s.f, 1) < 0.0;
    for (int is = 1; is <= nrans; ++is) {
      if (paired) {
        const double inner = phi(s.A, is);
        phi(s.B, is) = phi(p.A, is);
        phi(p.B, is) = inner;
      } else {
        phi(s.B, is) = phi(partnered ? p.A : s.A, is);
      }
      // This has to follow the copy, which would otherwise undo it. On a pair only the own dummy
      // changes.
      if (inflow || tk == tk_dirichlet) phi(s.B, is) = aksbnd(j, is);
    }
  });
}

}  // namespace solver
