// The mass flux through the boundary faces by boundary kind.
#include <algorithm>

#include "control/module_boundary.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/boundary/boundary_walk.hpp"

namespace solver {

void bc_mfxbnd(const Geometry& g, const larr1& mat_cal, const BoundaryValues&, const Fields& f, FaceFluxes& faces) {
  using namespace module_boundary;
  rarr2& F = faces.FACE_MFLUX;
  // The upwind mass flux of the dummy's velocity and the volume flux.
  const auto upwind = [&](const BoundaryFace& s) {
    const vec3 u{f.VELOCITY(s.B, 1, 1), f.VELOCITY(s.B, 2, 1), f.VELOCITY(s.B, 3, 1)};
    const double phi = dot(normal(g, s.f), u) * area(g, s.f) + faces.FACE_VFLUX(s.f);
    return f.DENSITY(s.A, 1) * std::max(phi, 0.0) + f.DENSITY(s.B, 1) * std::min(phi, 0.0);
  };
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const BoundaryFace s = own_face(g, j);
    switch (bc_kind_table(0, b)) {
      case kind_periodic: {
        // One flux through the pair, out of one side and into the other.
        const int p = g.LCYCSF(j);
        const double d = (F(s.f, 1) - F(p, 1)) * 0.5;
        F(s.f, 1) = d;
        F(p, 1) = -d;
        break;
      }
      case kind_touchinlet:
      case kind_inlet: F(s.f, 1) = upwind(s); break;
      case kind_outlet:
        if (open_air(b)) F(s.f, 1) = upwind(s);
        break;
      case kind_static:
      case kind_stagnation: break;
      case kind_interface:
        F(s.f, 1) = 0.0;
        F(g.LCYCSF(j), 1) = 0.0;
        break;
      default: F(s.f, 1) = 0.0; break;
    }
  });
}

}  // namespace solver
