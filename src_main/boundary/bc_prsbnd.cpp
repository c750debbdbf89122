// The pressure and state pressure of the dummy control volumes by
// boundary kind.
#include "control/module_boundary.hpp"
#include "control/module_model.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/boundary/boundary_walk.hpp"

namespace solver {

void bc_prsbnd(const Geometry& g, const larr1& mat_cal, const BoundaryValues& v, Fields& f, const FaceFluxes&) {
  using namespace module_boundary;
  const bool compressible = module_model::flow_type == 2;
  rarr2& P = f.PRESSURE;
  rarr2& S = f.STATE_PRESSURE;
  const auto copy = [&](int to, int from) {
    P(to, 1) = P(from, 1);
    S(to, 1) = S(from, 1);
  };
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const BoundaryFace s = own_face(g, j);
    const int kind = bc_kind_table(0, b);
    if (kind == kind_periodic || kind == kind_interface) {
      const BoundaryFace p = partner_face(g, j);
      // Periodic: crosswise; interface: each side its own inner value.
      copy(s.B, kind == kind_periodic ? p.A : s.A);
      copy(p.B, kind == kind_periodic ? s.A : p.A);
    } else if (kind == kind_static || (kind == kind_stagnation && !compressible)) {
      // Left as they are.
    } else if (compressible && (kind == kind_outlet || kind == kind_stagnation)) {
      P(s.B, 1) = v.prsbnd(j);
      S(s.B, 1) = S(s.A, 1);
    } else if (kind == kind_outlet && open_air(b)) {
      // Open air: 0 on outflow, else a total pressure of 0.
      const vec3 n = normal(g, s.f);
      const double un = dot(n, {f.VELOCITY(s.B, 1, 1), f.VELOCITY(s.B, 2, 1), f.VELOCITY(s.B, 3, 1)});
      P(s.B, 1) = un > 0.0 ? 0.0 : -0.5 * f.DENSITY(s.B, 1) * un * un;
      S(s.B, 1) = S(s.A, 1);
    } else {
      copy(s.B, s.A);
    }
  });
  if (!compressible) return;
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    for (int i = g.MAT_NCVIDX(m - 1) + 1; i <= g.MAT_NCVIDX(m); ++i) S(i, 1) = P(i, 1);
    for (int i = g.MAT_DCIDX(m - 1) + 1; i <= g.MAT_DCIDX(m); ++i) S(i, 1) = P(i, 1);
  }
}

}  // namespace solver
