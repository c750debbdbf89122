// The velocity of the dummy control volumes by boundary kind.
#include "control/module_boundary.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/geometry/wall_faces.hpp"

namespace solver {

namespace {

// Level 1 of the velocity of control volume i.
vec3 velocity(const Fields& f, int i) { return {f.VELOCITY(i, 1, 1), f.VELOCITY(i, 2, 1), f.VELOCITY(i, 3, 1)}; }
void set_velocity(Fields& f, int i, const vec3& u) {
  for (int c = 1; c <= 3; ++c) f.VELOCITY(i, c, 1) = u[static_cast<std::size_t>(c - 1)];
}
// u with its normal part (along the unit normal n) replaced by un.
vec3 with_normal(const vec3& u, const vec3& n, double un) {
  const double d = un - dot(n, u);
  return {u[0] + d * n[0], u[1] + d * n[1], u[2] + d * n[2]};
}
vec3 prescribed_velocity(const BoundaryValues& v, int j) { return {v.velbnd(j, 1), v.velbnd(j, 2), v.velbnd(j, 3)}; }

}  // namespace

void bc_velbnd(const Geometry& g, const larr1& mat_cal, const BoundaryValues& v, Fields& f,
               const FaceFluxes& faces) {
  using namespace module_boundary;
  const auto level1 = f.VELOCITY.span().first(f.VELOCITY.span().size() / 2);
  bc_rotvec(1, g, mat_cal, level1, 1);
  for_computed_domains(mat_cal, [&](int b, int first, int last) {
    const int kind = bc_kind_table(0, b);
    for (int j = first; j <= last; ++j) {
      const BoundaryFace s = own_face(g, j);
      const vec3 n = normal(g, s.f);
      if (kind == kind_inlet) {
        set_velocity(f, s.B, prescribed_velocity(v, j));
      } else if (kind == kind_outlet && open_air(b)) {
        set_velocity(f, s.B, with_normal({0, 0, 0}, n, dot(n, velocity(f, s.A))));
      } else if (kind == kind_outlet && faces.FACE_MFLUX(s.f, 1) < 0.0) {
        // Inflow: the normal part that the mass flux carries.
        const double un = faces.FACE_MFLUX(s.f, 1) / (f.DENSITY(s.B, 1) * area(g, s.f));
        set_velocity(f, s.B, with_normal(prescribed_velocity(v, j), n, un));
      }
    }
    if (!is_wall_domain(b)) return;
    // Walls: the tangential part of the prescribed velocity, with the grid's
    // own normal motion.
    for (int j = first; j <= last; ++j) {
      const BoundaryFace s = own_face(g, j);
      set_velocity(f, s.B, with_normal(prescribed_velocity(v, j), normal(g, s.f),
                                       -faces.FACE_VFLUX(s.f) / area(g, s.f)));
      if (kind != kind_interface) continue;
      const BoundaryFace p = partner_face(g, j);
      set_velocity(f, p.B, with_normal(prescribed_velocity(v, j), normal(g, p.f),
                                       -faces.FACE_VFLUX(p.f) / area(g, p.f)));
    }
  });
}

}  // namespace solver
