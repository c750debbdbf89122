// The conduction flux through the face pairs of the interface domains.
#include "control/error_stop.hpp"
#include "control/module_boundary.hpp"
#include "runtime/units.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/transport/scalar_diffusion.hpp"

namespace solver {

namespace {

// One side of a pair: a = k lambda and b = k (n.grad T - lambda d.grad T),
// from its inner control volume i towards its dummy.
struct HalfCell {
  double a, b;
};
HalfCell half_cell(const Geometry& g, const BoundaryFace& s, const rarr3& cv_grad, ccols cv_keff) {
  double d[3], dd = 0.0, dn = 0.0, ng = 0.0, dg = 0.0;
  for (int c = 1; c <= 3; ++c) {
    d[c - 1] = g.CVCENT(c, s.B) - g.CVCENT(c, s.A);
    dd += d[c - 1] * d[c - 1];
    dn += d[c - 1] * g.SFAREA(c, s.f);
    ng += g.SFAREA(c, s.f) * cv_grad(s.A, c, 1);
    dg += d[c - 1] * cv_grad(s.A, c, 1);
  }
  // lambda d is the part of n along d, so b holds only the gradient across the line of centres;
  // the small term avoids a division by zero when the two points coincide.
  const double lambda = dn / (dd + 1e-25);
  const double k = cv_keff(s.A);
  return {k * lambda, k * (ng - lambda * dg)};
}

}  // namespace

void bc_intrfc(const Geometry& g, ccols T, const rarr3& cv_grad, ccols cv_keff, const rarr1& bf_htc,
               const rarr1& bf_qextra, cols face_qspc, cols face_qcond, rarr1& cv_htc) {
  using namespace module_boundary;
  for (int b = 1; b <= NBCDOM; ++b) {
    if (kind_row(0, b) != kind_interface) continue;
    const int own = g.MAT_NO(BC_MATIDX(b, 1));
    // A domain goes on only when its first side has the larger material number; equal numbers are
    // skipped.
    if (own <= g.MAT_NO(BC_MATIDX(b, 2))) continue;
    const bool fluid = own >= 1;
    const int temp = kind_row(2, b);
    if (temp != 2 && temp != 3) {
      runtime::units::list(runtime::units::console, "### program error -1- (bc_intrfc)");
      error_stop(1, "bc_intrfc");
    }
    for (int j = BC_SSFIDX(b - 1) + 1; j <= BC_SSFIDX(b); ++j) {
      const BoundaryFace u = own_face(g, j), w = partner_face(g, j);
      const HalfCell s1 = half_cell(g, u, cv_grad, cv_keff);
      HalfCell s2 = half_cell(g, w, cv_grad, cv_keff);
      if (fluid) {
        // Must come before q, since this flux enters the balance through s2.b; face_qspc(u.f) has
        // to be set by then.
        face_qspc(w.f) = bf_qextra(j) - face_qspc(u.f);
        s2.b += face_qspc(w.f);
      }
      double r1 = 1.0 / (s1.a + 1e-25);
      const double r2 = 1.0 / (s2.a + 1e-25);
      double R = 0.0;
      if (temp == 3) {
        R = 1.0 / (bf_htc(j) + 1e-25);
        // A zero r1 drops both the resistance and the s1.b term of this side, leaving 1 / bf_htc
        // in their place.
        if (fluid) r1 = 0.0;
        else cv_htc(u.B) = 0.0;
        cv_htc(w.B) = 0.0;
      }
      // Two half cells in series with the wall temperatures eliminated; q is positive towards u.
      // With s1.a = s2.a = 2, both b and R 0, T(u.A) = 300 and T(w.A) = 310, r1 = r2 = 0.5 and q =
      // 10.
      const double q = (r1 * s1.b - r2 * s2.b - T(u.A) + T(w.A)) / (R + r2 + r1);
      face_qcond(u.f) = q;
      face_qcond(w.f) = -q;
    }
  }
}

}  // namespace solver
