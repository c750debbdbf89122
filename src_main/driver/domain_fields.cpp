/*
 * Prepares fields material by material: one routine puts solids into a fixed state at rest and
 * clears switched-off velocity components everywhere, the other builds density times velocity and
 * from it the face mass flux. The second depends on its order, since its face loop reads density
 * and RHOVEL in the dummies, which must be filled from inner control volumes beforehand.
 */
#include "src_main/driver/domain_fields.hpp"

#include <algorithm>

#include "control/module_Euler2ph.hpp"
#include "control/module_dimnsn.hpp"
#include "control/module_scalar.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/driver/boundary_walk.hpp"
#include "src_main/driver/module_dimension.hpp"

namespace solver {

namespace {

// Species 1 only, at control volume k and level t.
void pure_first_species(rarr3& y, int k, int t) {
  y(k, 1, t) = 1.0;
  for (int s = 2; s <= module_dimension::NCOMP; ++s) y(k, s, t) = 0.0;
}

// The switched-off velocity components, in every entry of the array.
void switch_components(rarr3& v) {
  const bool off[3] = {module_dimnsn::dim_off_x, module_dimnsn::dim_off_y, module_dimnsn::dim_off_z};
  for (int c = 1; c <= 3; ++c) {
    if (!off[c - 1]) continue;
    for (int t = 1; t <= 2; ++t)
      for (std::int64_t k = 1; k <= v.ubound(1); ++k) v(k, c, t) = 0.0;
  }
}

}  // namespace

void zero_solid(const Geometry& g, const larr1& mat_cal, FaceFluxes& faces, Fields& f, SecondPhase& f2) {
  const bool two_phase = module_Euler2ph::EULER2PH == 1;
  for (int i = 1; i <= g.NMAT; ++i) {
    // Face fluxes are cleared for computed solids only, while the control-volume loop below covers
    // every material with a negative MAT_NO.
    if (!mat_cal(i) || g.MAT_NO(i) >= 0) continue;
    for (int fc = g.MAT_CFIDX(i - 1) + 1; fc <= g.MAT_CFIDX(i); ++fc)
      for (int t = 1; t <= 2; ++t) {
        faces.FACE_MFLUX(fc, t) = 0.0;
        if (two_phase) f2.FACE_MFLUX2(fc, t) = 0.0;
      }
  }
  for (int i = 1; i <= g.NMAT; ++i) {
    if (g.MAT_NO(i) >= 0) continue;
    for (int k = g.MAT_NCVIDX(i - 1) + 1; k <= g.MAT_NCVIDX(i); ++k)
      for (int t = 1; t <= 2; ++t) {
        for (int c = 1; c <= 3; ++c) f.VELOCITY(k, c, t) = 0.0;
        pure_first_species(f.MASS_FRACTION, k, t);
        f.PRESSURE(k, t) = 1.0;
        f.STATE_PRESSURE(k, t) = 1.0;
        if (module_scalar::scalar_on)
          for (int s = 1; s <= module_dimension::NRANS; ++s) f.SCALARS(k, s, t) = 0.0;
        if (two_phase) {
          for (int c = 1; c <= 3; ++c) f2.VELOCITY2(k, c, t) = 0.0;
          pure_first_species(f2.MASS_FRACTION2, k, t);
        }
      }
  }
  switch_components(f.VELOCITY);
  if (two_phase) switch_components(f2.VELOCITY2);
}

void cal_rhovel(const Geometry& g, const Metrics& m, const larr1& mat_cal, Fields& f, FaceFluxes& faces,
                rarr2& RHOVEL) {
  for (int i = 1; i <= g.NMAT; ++i) {
    if (!mat_cal(i)) continue;
    for (int k = g.MAT_NCVIDX(i - 1) + 1; k <= g.MAT_NCVIDX(i); ++k)
      for (int c = 1; c <= 3; ++c) RHOVEL(k, c) = f.DENSITY(k, 1) * f.VELOCITY(k, c, 1);
  }
  // Density is a scalar and is copied as it stands; RHOVEL is a vector, so bc_rotvec has to turn
  // it across rotational pairs and mirror it at symmetry planes.
  copy_to_dummies(g, mat_cal, [&](int k) -> double& { return f.DENSITY(k, 1); });
  bc_rotvec(1, g, mat_cal, RHOVEL.span(), 1);
  for (int i = 1; i <= g.NMAT; ++i) {
    if (!mat_cal(i)) continue;
    for (int fc = g.MAT_CFIDX(i - 1) + 1; fc <= g.MAT_CFIDX(i); ++fc) {
      const int a = g.LVEDGE(1, fc);
      const int b = g.LVEDGE(2, fc);
      const double w = m.FACE_WEIGHT(fc);
      double flux = 0.0;
      // w is the share of a: with w = 0.25 and normal parts 4 in a and 8 in b, the flux per unit
      // area is 0.25 * 4 + 0.75 * 8 = 7.
      for (int c = 1; c <= 3; ++c) flux += g.SFAREA(c, fc) * (w * RHOVEL(a, c) + (1.0 - w) * RHOVEL(b, c));
      const double phi = faces.FACE_VFLUX(fc);
      // The volume flux carries the density of the side it comes from: phi = -2 with DENSITY(b) =
      // 1.5 adds -3, while phi = 2 would use DENSITY(a).
      faces.FACE_MFLUX(fc, 1) =
          g.SFAREA(4, fc) * flux + f.DENSITY(a, 1) * std::max(phi, 0.0) + f.DENSITY(b, 1) * std::min(phi, 0.0);
    }
  }
}

}  // namespace solver
