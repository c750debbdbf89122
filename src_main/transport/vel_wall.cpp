/*
 * Applies the wall treatment of the momentum equation in two passes over the boundary positions.
 * Mode 1 sets mueff in the two cells of a wall face, before face stresses are formed; mode 2
 * overwrites face_stress on the wall faces afterwards. Both start from the velocity difference
 * across the face with its normal part removed.
 */
#include <cmath>

#include "control/module_boundary.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/transport/momentum.hpp"

namespace solver {

namespace {

// The y+ switch of the log law, a single-precision constant.
constexpr double yplus_switch = static_cast<double>(11.6f);

vec3 velocity_of(const Fields& f, int i) { return {f.VELOCITY(i, 1, 1), f.VELOCITY(i, 2, 1), f.VELOCITY(i, 3, 1)}; }

}  // namespace

void vel_wall(int mode, const Geometry& g, const Metrics& m, const larr1& mat_cal, const Fields& f,
              const Properties& p, rarr2& face_stress, cols mueff) {
  using namespace module_boundary;
  if (mode != 1 && mode != 2) return;
  const auto treat = [&](int kv, const BoundaryFace& s, double dy, double us) {
    const vec3 n = normal(g, s.f);
    const vec3 ua = velocity_of(f, s.A), ub = velocity_of(f, s.B);
    vec3 t{};
    for (std::size_t k = 0; k < 3; ++k) t[k] = ua[k] - ub[k];
    const double tn = dot(t, n);
    // Only the slip along the wall counts: (3, 4, 0) with normal (0, 1, 0) becomes (3, 0, 0).
    for (std::size_t k = 0; k < 3; ++k) t[k] -= tn * n[k];
    const double tt = std::sqrt(dot(t, t));
    const double rho = f.DENSITY(s.A, 1), mu = p.cv_lamvisc(s.A);
    if (mode == 1) {
      if (kv != 1 && kv != 3) return;
      if (kv == 3 && dy * us * rho / mu >= yplus_switch) {
        const double T = tt + 1.0e-25;
        // Chosen so that mueff * slip / dy equals rho * us^2: rho 1, us 0.1, dy 0.01 and slip 1
        // give 1e-4, and 1e-4 * 1 / 0.01 = 0.01.
        mueff(s.A) = rho * us * us * dy / T;
        mueff(s.B) = f.DENSITY(s.B, 1) * us * us * dy / T;
      } else {
        mueff(s.A) = p.cv_lamvisc(s.A);
        mueff(s.B) = p.cv_lamvisc(s.B);
      }
      return;
    }
    if (kv == 2) {
      for (int k = 1; k <= 3; ++k) face_stress(s.f, k) = 0.0;
    } else if (kv == 3) {
      const double S = tt + 1.0e-25 + 1.0e-25;
      // Magnitude rho * us^2 against the slip; the small terms in S make zero slip give zero
      // stress instead of 0/0.
      for (int k = 1; k <= 3; ++k) face_stress(s.f, k) = -(t[static_cast<std::size_t>(k - 1)] / S) * us * us * rho;
    } else if (kv == 1) {
      const double C = (tt + 1.0e-25) * mu / dy;
      for (int k = 1; k <= 3; ++k)
        face_stress(s.f, k) = -(t[static_cast<std::size_t>(k - 1)] / (tt + 1.0e-25)) * C;
    }
  };
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const int kv = kind_row(1, b);
    const double dy = m.BC_DISTANCE(j), us = p.bf_ustar(j);
    treat(kv, own_face(g, j), dy, us);
    // An interface has a second face on its partner side, treated with the same kind, distance and
    // friction velocity.
    if (kind_row(0, b) == kind_interface) treat(kv, partner_face(g, j), dy, us);
  });
}

}  // namespace solver
