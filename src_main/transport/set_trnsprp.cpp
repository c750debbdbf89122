#include <algorithm>
#include <cmath>
#include <vector>

#include "control/module_Euler2ph.hpp"
#include "control/module_material.hpp"
#include "control/module_species.hpp"
#include "src_main/driver/boundary_walk.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/transport/thermo_state.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace solver {

namespace {

// The viscosity parameters of a fluid: the second phase's in a two-phase run.
struct Phase {
  double mu0, t0, c, pr, sc;
};
Phase phase_of(const module_material::FluidRow& r) {
  if (module_Euler2ph::EULER2PH == 1) return {r.mu2, r.t02, r.c2, r.prandtl2, r.schmidt2};
  return {r.mu, r.t0, r.c, r.prandtl, r.schmidt};
}

// Mixture-averaged rho D of every species at control volume i, all binary
// coefficients mu / (rho Sc): x_s = Y_s / W_s, S = sum x_s,
//   rho D_s = (1 - Y_s) (mu S / Sc) / max(S - x_s, 1e-20).
void mixture_diffusion(int i, double mu, double sc, const Fields& f, Properties& p, std::vector<double>& x) {
  double S = 0.0;
  for (std::size_t s = 1; s <= x.size(); ++s) {
    x[s - 1] = f.MASS_FRACTION(i, s, 1) * module_species::spec_rwm(s);
    S += x[s - 1];
  }
  const double q = mu * S / sc;
  for (std::size_t s = 1; s <= x.size(); ++s)
    p.cv_diffus(i, s) = (1.0 - f.MASS_FRACTION(i, s, 1)) * q / std::max(S - x[s - 1], 1e-20);
}

// Viscosity, conductivity and rho D of the vertex control volumes of fluid
// domain d by its viscosity option; any other option leaves them alone.
//   1 Sutherland: mu = sqrt((T/T0)^3) (T0 + C) mu0 / (T + C), lambda = cp mu / Pr
//   2 constant:   mu = mu0, lambda = cp mu / Pr
//   3 Simplified: a = 2.58e-5 (T/298)^0.7, mu = a Pr, lambda = a cp, rho D_s = a / Le_s
void fluid_properties(const Geometry& g, int d, const Fields& f, Properties& p, std::vector<double>& x) {
  const module_material::FluidRow& row = module_material::fluid_mat(g.MAT_NO(d));
  const Phase ph = phase_of(row);
  const int opt = row.muopt_code;
  if (opt < 1 || opt > 3) return;
  const double fac = (ph.t0 + ph.c) * ph.mu0;
  for (int i = g.MAT_NCVIDX(d - 1) + 1; i <= g.MAT_NCVIDX(d); ++i) {
    const double T = f.TEMPERATURE(i, 1);
    const double cp = p.cv_cp(i);
    if (opt == 3) {
      const double a = 2.58e-5 * std::pow(T / 298.0, 0.7);
      p.cv_lamvisc(i) = a * ph.pr;
      p.cv_thermcond(i) = a * cp;
      for (std::size_t s = 1; s <= x.size(); ++s) p.cv_diffus(i, s) = a * module_species::spec_rle(s);
      continue;
    }
    const double r = T / ph.t0;
    const double mu = opt == 1 ? std::sqrt(r * r * r) * fac / (T + ph.c) : ph.mu0;
    p.cv_lamvisc(i) = mu;
    p.cv_thermcond(i) = cp * mu / ph.pr;
    mixture_diffusion(i, mu, ph.sc, f, p, x);
  }
}

}  // namespace

// Reads TEMPERATURE, MASS_FRACTION (level 1), the fluid, solid and species
// groups. Checks NCOMP against the species groups (chkncomp); refreshes
// cv_spccp, cv_cp, cv_gasconst (and cv_spcenth, with cv_hw as scratch, for
// five coefficients) on the computed domains; then on the vertex control
// volumes of every domain sets cv_lamvisc, cv_thermcond, cv_diffus (solid:
// 1, CNDCT, 1) and cv_diffmax (solid: lambda / cp; fluid: the largest of
// mu, lambda / (cp + 1e-15) and rho D_s); the dummies of the computed
// boundary domains take their inner (periodic, interface: partner) values.
void set_trnsprp(const Geometry& g, const larr1& mat_cal, const Fields& f, Properties& p) {
  const int ncomp = module_dimension::NCOMP;
  module_species::chkncomp(ncomp, "(set_trnsprp)");
  refresh_cp(g, mat_cal, f, p);

  std::vector<double> x(static_cast<std::size_t>(std::max(ncomp, 0)));
  for (int d = 1; d <= g.NMAT; ++d) {
    const int mat_no = g.MAT_NO(d);
    if (mat_no > 0) {
      fluid_properties(g, d, f, p, x);
      continue;
    }
    const double cndct = module_material::solid_mat(-mat_no).cndct;
    for (int i = g.MAT_NCVIDX(d - 1) + 1; i <= g.MAT_NCVIDX(d); ++i) {
      p.cv_lamvisc(i) = 1.0;
      p.cv_thermcond(i) = cndct;
      for (int s = 1; s <= ncomp; ++s) p.cv_diffus(i, s) = 1.0;
    }
  }

  for (int d = 1; d <= g.NMAT; ++d) {
    const bool solid = g.MAT_NO(d) < 1;
    for (int i = g.MAT_NCVIDX(d - 1) + 1; i <= g.MAT_NCVIDX(d); ++i) {
      if (solid) {
        p.cv_diffmax(i) = p.cv_thermcond(i) / p.cv_cp(i);
        continue;
      }
      double m = std::max(p.cv_lamvisc(i), p.cv_thermcond(i) / (p.cv_cp(i) + 1e-15));
      for (int s = 1; s <= ncomp; ++s) m = std::max(m, p.cv_diffus(i, s));
      p.cv_diffmax(i) = m;
    }
  }

  copy_to_dummies(g, mat_cal, [&](int i) -> double& { return p.cv_lamvisc(i); });
  copy_to_dummies(g, mat_cal, [&](int i) -> double& { return p.cv_thermcond(i); });
  for (int s = 1; s <= ncomp; ++s) copy_to_dummies(g, mat_cal, [&](int i) -> double& { return p.cv_diffus(i, s); });
  copy_to_dummies(g, mat_cal, [&](int i) -> double& { return p.cv_diffmax(i); });
}

}  // namespace solver
