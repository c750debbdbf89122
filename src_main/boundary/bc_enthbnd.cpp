// The enthalpy of the dummy control volumes from their temperature and
// mass fractions, in the five- and the seven-coefficient forms.
#include <vector>

#include "control/module_species.hpp"
#include "control/thermo_functions.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/geometry/material_group.hpp"

namespace solver {

namespace {

// ENTHALPY(i) of every dummy control volume i of the computed materials:
// c_solid T in a solid, fluid_h(i) in a fluid.
template <class FluidH>
void dummy_enthalpy(const Geometry& g, const larr1& mat_cal, Fields& f, FluidH fluid_h) {
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    const double cp = g.MAT_NO(m) <= 0 ? solid_cp(g.MAT_NO(m)) : 0.0;
    for (int i = g.MAT_DCIDX(m - 1) + 1; i <= g.MAT_DCIDX(m); ++i)
      f.ENTHALPY(i, 1) = g.MAT_NO(m) <= 0 ? cp * f.TEMPERATURE(i, 1) : fluid_h(i);
  }
}

}  // namespace

void bc_enthbnd(const Geometry& g, const larr1& mat_cal, Fields& f) {
  using namespace module_species;
  const int ncomp = module_dimension::NCOMP;
  for (int s = 1; s <= ncomp; ++s) spec_r(s) = gas_constant / spec_wm(s);
  dummy_enthalpy(g, mat_cal, f, [&](int i) {
    const double t = f.TEMPERATURE(i, 1);
    double h = 0.0;
    for (int s = 1; s <= ncomp; ++s) {
      const auto c = [&](int k) { return spec_cp5(k, s); };
      const double hs = c(0) + t * (c(1) + t * (c(2) / 2.0 + t * (c(3) / 3.0 + t * (c(4) / 4.0 + t * c(5) / 5.0))));
      h += f.MASS_FRACTION(i, s, 1) * hs;
    }
    return h;
  });
}

void bc_enthbnd_a7(const Geometry& g, const larr1& mat_cal, Fields& f) {
  const int ncomp = module_dimension::NCOMP;
  std::vector<double> y(static_cast<std::size_t>(ncomp));
  dummy_enthalpy(g, mat_cal, f, [&](int i) {
    for (int s = 1; s <= ncomp; ++s) y[static_cast<std::size_t>(s - 1)] = f.MASS_FRACTION(i, s, 1);
    return module_species::mix_h(ncomp, f.TEMPERATURE(i, 1), y);
  });
}

}  // namespace solver
