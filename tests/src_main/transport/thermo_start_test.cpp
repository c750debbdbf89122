// The thermodynamic state that main01 sets at start-up, on the bundled
// cavity run as zero-Mach flow: the equation of state holds at every
// vertex control volume.
#include "src_main/driver/run_harness.hpp"

namespace {

class ThermoStart : public testing_driver::CavityRun {};

TEST_F(ThermoStart, ZeroMachDensityFromTheEquationOfState) {
  ASSERT_TRUE(start({{"FLOW='incompressible'", "FLOW='zero-Mach'"}})) << err();
  const solver::Fields& f = run().f;
  for (int i = 1; i <= run().g.NCV; ++i) {
    double s = 0.0;
    for (int k = 1; k <= module_dimension::NCOMP; ++k) s += f.MASS_FRACTION(i, k, 1) / module_species::spec_wm(k);
    const double rho = f.STATE_PRESSURE(i, 1) / (8.314 * s * f.TEMPERATURE(i, 1));
    ASSERT_NEAR(f.DENSITY(i, 1), rho, 1e-13 * rho) << "cv " << i;
  }
}

}  // namespace
