#include "control/module_material.hpp"
#include "src_main/transport/thermo_state.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace solver {

// Reads TEMPERATURE, MASS_FRACTION, STATE_PRESSURE (level 1). Sets
// cv_hw, cv_spcenth, cv_spccp, cv_cp, cv_gasconst (0 first, so inactive
// domains keep 0) from the family's routine, then on the computed domains
//   solid: DENSITY = RHO, cv_sound2 = 1.0e6 (vertex control volumes);
//   fluid: DENSITY = p / (R T), cv_sound2 = R T cp / (cp - R) (the dummies
//          too when n > NCV).
void set_thermprp(int n, const Geometry& g, const larr1& mat_cal, Fields& f, Properties& p) {
  for (rarr1* a : {&p.cv_hw, &p.cv_cp, &p.cv_gasconst}) a->fill(0.0);
  p.cv_spcenth.fill(0.0);
  p.cv_spccp.fill(0.0);
  refresh_cp(g, mat_cal, f, p);

  const auto fluid_state = [&](int i) {
    const double R = p.cv_gasconst(i);
    const double t = f.TEMPERATURE(i, 1);
    const double cp = p.cv_cp(i);
    f.DENSITY(i, 1) = f.STATE_PRESSURE(i, 1) / (R * t);
    p.cv_sound2(i) = R * t * cp / (cp - R);
  };
  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d)) continue;
    const int mat_no = g.MAT_NO(d);
    if (mat_no < 1) {
      const double rho = module_material::solid_mat(-mat_no).rho;
      for (int i = g.MAT_NCVIDX(d - 1) + 1; i <= g.MAT_NCVIDX(d); ++i) {
        f.DENSITY(i, 1) = rho;
        p.cv_sound2(i) = 1.0e6;
      }
      continue;
    }
    for (int i = g.MAT_NCVIDX(d - 1) + 1; i <= g.MAT_NCVIDX(d); ++i) fluid_state(i);
    if (n > g.NCV)
      for (int i = g.MAT_DCIDX(d - 1) + 1; i <= g.MAT_DCIDX(d); ++i) fluid_state(i);
  }
}

}  // namespace solver
