// The fresh and the user start of the initial field.
#include <algorithm>
#include <cmath>
#include <vector>

#include "control/module_Euler2ph.hpp"
#include "control/module_boundary.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/module_scalar.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/boundary_walk.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/driver/utl_random.hpp"
#include "src_main/files/initial_field.hpp"
#include "src_main/geometry/material_group.hpp"
#include "src_main/user/user_hooks.hpp"

namespace solver {

double solid_density(const Geometry& g, int d) { return module_material::solid_mat(-g.MAT_NO(d)).rho; }

namespace {

using module_dimension::NCOMP;
using module_dimension::NRANS;

// The domain's density of the first phase: DENS of a fluid, RHO of a solid.
double density(const Geometry& g, const InitTable& t, int d) { return g.MAT_NO(d) > 0 ? t.DENS(d) : solid_density(g, d); }

// Reads VSGM(d, 1..2) and the generator. When both are above 0, adds to
// each velocity component k of every control volume and dummy of domain d
// one value drawn from r1, r2:
// delta = a z limited to -b..b, z = sqrt(-2 ln r1) sin(2 pi r2).
void disturb_velocity(const Geometry& g, const InitTable& t, int d, Fields& f) {
  const double a = t.VSGM(d, 1);
  const double b = t.VSGM(d, 2);
  if (std::min(a, b) <= 0.0) return;
  for (int k = 1; k <= 3; ++k) {
    double r1 = 0.0;
    double r2 = 0.0;
    utl_random(r1);
    utl_random(r2);
    const double z = std::sqrt(-2.0 * std::log(r1)) * std::sin(6.28318530717958 * r2);
    const double delta = std::clamp(a * z, -b, b);
    each_cv_of(g, d, [&](int i) { f.VELOCITY(i, k, 1) += delta; });
  }
}

// Reads flow_type, scalar_on and the table. Sets in every control volume
// and dummy of every domain: PRESSURE and STATE_PRESSURE 0, then P of the
// domain in STATE_PRESSURE (zero-Mach) or PRESSURE (compressible);
// DENSITY, TEMPERATURE, MASS_FRACTION, VELOCITY (disturbed), and SCALARS
// with scalar_on.
void domain_values(const Geometry& g, const InitTable& t, Fields& f) {
  const int flow = module_model::flow_type;
  for (int d = 1; d <= g.NMAT; ++d) {
    const double rho = density(g, t, d);
    each_cv_of(g, d, [&](int i) {
      f.PRESSURE(i, 1) = 0.0;
      f.STATE_PRESSURE(i, 1) = 0.0;
      f.DENSITY(i, 1) = rho;
      if (flow == 1) f.STATE_PRESSURE(i, 1) = t.P(d);
      if (flow == 2) f.PRESSURE(i, 1) = t.P(d);
      f.TEMPERATURE(i, 1) = t.T(d);
      for (int k = 1; k <= NCOMP; ++k) f.MASS_FRACTION(i, k, 1) = t.YS(d, k);
      f.VELOCITY(i, 1, 1) = t.U(d);
      f.VELOCITY(i, 2, 1) = t.V(d);
      f.VELOCITY(i, 3, 1) = t.W(d);
      if (module_scalar::scalar_on)
        for (int k = 1; k <= NRANS; ++k) f.SCALARS(i, k, 1) = t.AKS(d, k);
    });
    disturb_velocity(g, t, d, f);
  }
}

// The second phase from the E2P_INIT values; the control volumes of a
// solid domain take its RHO, and so do its dummies when solid_dummies.
void second_phase_values(const Geometry& g, const InitTable& t, bool solid_dummies, SecondPhase& f2) {
  for (int d = 1; d <= g.NMAT; ++d) {
    each_cv_of(g, d, [&](int i) {
      const bool solid_rho = g.MAT_NO(d) < 0 && (solid_dummies || i <= g.NCV);
      f2.DENSITY2(i, 1) = solid_rho ? solid_density(g, d) : t.DENS2(d);
      f2.TEMPERATURE2(i, 1) = t.T2(d);
      for (int k = 1; k <= NCOMP; ++k) f2.MASS_FRACTION2(i, k, 1) = t.YS2(d, k);
      f2.VELOCITY2(i, 1, 1) = t.U2(d);
      f2.VELOCITY2(i, 2, 1) = t.V2(d);
      f2.VELOCITY2(i, 3, 1) = t.W2(d);
    });
  }
}

// The column's control-volume values into the computed boundary dummies.
void column_to_dummies(const Geometry& g, const larr1& mat_cal, std::span<double> a) {
  copy_to_dummies(g, mat_cal, [&](int i) -> double& { return a[static_cast<std::size_t>(i - 1)]; });
}

// usr_initial for every control volume of every domain, from the domain's
// initial values; its answers become the control volume's state (the
// pressure only in compressible flow, else 0).
void user_pass(const Geometry& g, const Metrics& m, const InitTable& t, Fields& f) {
  const bool compressible = module_model::flow_type == 2;
  std::vector<double> ys(static_cast<std::size_t>(NCOMP));
  std::vector<double> aks(static_cast<std::size_t>(NRANS));
  for (int d = 1; d <= g.NMAT; ++d) {
    const int imat = group_imat(g.MAT_NO(d));
    for (int i = g.MAT_NCVIDX(d - 1) + 1; i <= g.MAT_NCVIDX(d); ++i) {
      double u = t.U(d), v = t.V(d), w = t.W(d);
      double p = compressible ? t.P(d) : 0.0;
      double rho = density(g, t, d);
      double T = t.T(d);
      for (int k = 1; k <= NCOMP; ++k) ys[static_cast<std::size_t>(k - 1)] = t.YS(d, k);
      for (int k = 1; k <= NRANS; ++k) aks[static_cast<std::size_t>(k - 1)] = t.AKS(d, k);
      usr_initial(g.MAT_CV(i), imat, NCOMP, NRANS, 0, 0.0, g.CVCENT(1, i), g.CVCENT(2, i), g.CVCENT(3, i),
                  m.DISALL(i), g.CVVOLM(i), u, v, w, p, rho, ys, T, aks);
      f.VELOCITY(i, 1, 1) = u;
      f.VELOCITY(i, 2, 1) = v;
      f.VELOCITY(i, 3, 1) = w;
      f.PRESSURE(i, 1) = compressible ? p : 0.0;
      f.DENSITY(i, 1) = rho;
      f.TEMPERATURE(i, 1) = T;
      for (int k = 1; k <= NCOMP; ++k) f.MASS_FRACTION(i, k, 1) = ys[static_cast<std::size_t>(k - 1)];
      if (module_scalar::scalar_on)
        for (int k = 1; k <= NRANS; ++k) f.SCALARS(i, k, 1) = aks[static_cast<std::size_t>(k - 1)];
    }
  }
}

// usr_initial0 for every control volume: the second phase's state.
void user_pass_second_phase(const Geometry& g, const Metrics& m, const InitTable& t, SecondPhase& f2) {
  std::vector<double> ys(static_cast<std::size_t>(NCOMP));
  for (int d = 1; d <= g.NMAT; ++d) {
    const int imat = group_imat(g.MAT_NO(d));
    for (int i = g.MAT_NCVIDX(d - 1) + 1; i <= g.MAT_NCVIDX(d); ++i) {
      double u = t.U2(d), v = t.V2(d), w = t.W2(d);
      double rho = g.MAT_NO(d) > 0 ? t.DENS2(d) : solid_density(g, d);
      double T = t.T2(d);
      for (int k = 1; k <= NCOMP; ++k) ys[static_cast<std::size_t>(k - 1)] = t.YS2(d, k);
      usr_initial0(g.MAT_CV(i), imat, NCOMP, NRANS, 0, 0.0, g.CVCENT(1, i), g.CVCENT(2, i), g.CVCENT(3, i),
                   m.DISALL(i), g.CVVOLM(i), u, v, w, rho, ys, T);
      f2.VELOCITY2(i, 1, 1) = u;
      f2.VELOCITY2(i, 2, 1) = v;
      f2.VELOCITY2(i, 3, 1) = w;
      f2.DENSITY2(i, 1) = rho;
      f2.TEMPERATURE2(i, 1) = T;
      for (int k = 1; k <= NCOMP; ++k) f2.MASS_FRACTION2(i, k, 1) = ys[static_cast<std::size_t>(k - 1)];
    }
  }
}

}  // namespace

void fresh_start(const Geometry& g, const InitTable& t, Fields& f, SecondPhase& f2) {
  domain_values(g, t, f);
  if (module_Euler2ph::EULER2PH != 1) return;
  second_phase_values(g, t, false, f2);
  for (const int k : {module_scalar::ip_alph1, module_scalar::ip_alph2}) {
    if (k < 1 || k > NRANS) continue;
    for (int i = 1; i <= g.NALLCV; ++i) f.SCALARS(i, k, 1) = 0.5;
  }
}

void user_start(const Geometry& g, const Metrics& m, const larr1& mat_cal, const InitTable& t, Fields& f,
                SecondPhase& f2) {
  runtime::units::list(control::log_unit, " ####    User initial subroutine [usrini] is used");
  domain_values(g, t, f);
  const bool two_phase = module_Euler2ph::EULER2PH == 1;
  if (two_phase) second_phase_values(g, t, true, f2);
  user_pass(g, m, t, f);
  for (rarr2* a : {&f.DENSITY, &f.PRESSURE, &f.STATE_PRESSURE, &f.TEMPERATURE}) column_to_dummies(g, mat_cal, column(*a));
  if (module_scalar::scalar_on)
    for (int k = 1; k <= NRANS; ++k) column_to_dummies(g, mat_cal, column(f.SCALARS, k));
  for (int k = 1; k <= NCOMP; ++k) column_to_dummies(g, mat_cal, column(f.MASS_FRACTION, k));
  if (!two_phase) return;
  user_pass_second_phase(g, m, t, f2);
  for (rarr2* a : {&f2.DENSITY2, &f2.TEMPERATURE2}) column_to_dummies(g, mat_cal, column(*a));
  for (int k = 1; k <= NCOMP; ++k) column_to_dummies(g, mat_cal, column(f2.MASS_FRACTION2, k));
}

}  // namespace solver
