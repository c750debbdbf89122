/*
 * Chooses the time step: a fixed one is returned at once, otherwise the fastest exchange rate of
 * the computed control volumes limits it. Diffusion coefficients are laid down first, dummies
 * included, then each face adds its diffusive and inflowing rates to its neighbours, and the
 * largest sum per unit of mass sets the limit.
 */
#include "src_main/driver/cal_dt.hpp"

#include <algorithm>
#include <cmath>

#include "control/module_deltat.hpp"
#include "control/module_material.hpp"
#include "src_main/driver/boundary_walk.hpp"

namespace solver {

namespace {

// 1 when the fluid group of material position m diffuses anything, else 0.
double diffusion_switch(int fluid) {
  const module_material::FluidRow& r = module_material::fluid_mat(fluid);
  return r.visc_on != 0 || r.diff_ty_on != 0 || r.diff_ke_on != 0 ? 1.0 : 0.0;
}

}  // namespace

double cal_dt(const Geometry& g, const larr1& mat_cal, const rarr2& FACE_MFLUX, const rarr2& DENSITY,
              const rarr1& diffusion, const rarr1& turbvisc, rarr2& work) {
  using module_deltat::DT;
  using module_deltat::SAFE;
  if (module_deltat::deltat_option == 1) return DT;

  auto G = [&](int i) -> double& { return work(i, 1); };
  auto A = [&](int i) -> double& { return work(i, 2); };
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    const double s = g.MAT_NO(m) < 1 ? 0.0 : diffusion_switch(g.MAT_NO(m));
    for (int i = g.MAT_NCVIDX(m - 1) + 1; i <= g.MAT_NCVIDX(m); ++i)
      G(i) = g.MAT_NO(m) < 1 ? diffusion(i) : s * (2.0 * turbvisc(i) + diffusion(i));
  }
  copy_to_dummies(g, mat_cal, G);

  for (int i = 1; i <= g.NALLCV; ++i) A(i) = 0.0;
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    for (int f = g.MAT_CFIDX(m - 1) + 1; f <= g.MAT_CFIDX(m); ++f) {
      const int a = g.LVEDGE(1, f);
      const int b = g.LVEDGE(2, f);
      double nd = 0.0;
      double dd = 0.0;
      for (int c = 1; c <= 3; ++c) {
        const double d = g.CVCENT(c, b) - g.CVCENT(c, a);
        nd += g.SFAREA(c, f) * d;
        dd += d * d;
      }
      // With G = 2, area 3 and centres 0.5 apart along the normal, q = 2 * 3 * 0.5 / 0.25 = 12;
      // the small term avoids a division by zero when centres coincide.
      const double q = std::abs(std::max(G(a), G(b)) * g.SFAREA(4, f) * nd / (dd + 1e-25));
      const double F = FACE_MFLUX(f, 1);
      // Only inflow counts: F = 5 runs from a to b and adds 5 to A(b) alone.
      A(a) += q - std::min(F, 0.0);
      A(b) += q + std::max(F, 0.0);
    }
  }

  // This start caps the result at DT: with SAFE = 0.5 and DT = 0.1, r starts at 5, so a rate of 2
  // leaves dt = 0.1 and a rate of 20 gives 0.025.
  double r = SAFE / DT;
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    for (int i = g.MAT_NCVIDX(m - 1) + 1; i <= g.MAT_NCVIDX(m); ++i)
      r = std::max(r, A(i) / (DENSITY(i, 1) * g.CVVOLM(i) + 1e-25));
  }
  return SAFE / r;
}

}  // namespace solver
