// A run of the bundled cavity without the temperature equation (CAL_T 0)
// whose walls bring a heat flux: the enthalpy and the temperature stay as
// they started, and a run continued from its restart file finds the same
// temperature in the enthalpy it reads back.
#include <filesystem>
#include <vector>

#include "src_main/driver/run_harness.hpp"

namespace {

using testing_driver::CavityRun;

TEST_F(CavityRun, WithoutTheTemperatureEquationARestartKeepsTheTemperature) {
  const std::string model = "&model FLOW='incompressible', TRBMDL='no' /";
  const std::string walls = "TEMP='Neumann', T=0., CONC='Neumann', YS=0. /\n &boundary NO=2";
  ASSERT_TRUE(start({{model, "&model FLOW='incompressible', TRBMDL='no', CAL_T=0 /"},
                     {walls, "TEMP='Neumann', T=50., CONC='Neumann', YS=0. /\n &boundary NO=2"},
                     {"&time START=-1, END=100,", "&time START=-1, END=5,"},
                     {"&output FILE='restart', TYPE='inter_i', START=50, INTER=50 /",
                      "&output FILE='restart', TYPE='inter_i', START=5, INTER=5 /"}}))
      << out();
  const solver::Geometry& g = run().g;
  const std::vector<double> h(run().f.ENTHALPY.span().begin(), run().f.ENTHALPY.span().begin() + g.NCV);
  march();
  ASSERT_EQ(run().s.istep, 5);
  for (int i = 1; i <= g.NCV; ++i) {
    ASSERT_EQ(run().f.ENTHALPY(i, 1), h[static_cast<std::size_t>(i - 1)]) << i;
    ASSERT_EQ(run().f.TEMPERATURE(i, 1), 300.0) << i;
  }
  ASSERT_TRUE(std::filesystem::exists("cavity.rst_5"));

  run_.reset();
  testing_driver::reset_solver_modules();
  for (const char* name : {"geom", "dimen.h_serial", "distance"}) std::filesystem::remove(name);
  ASSERT_TRUE(start({{model, "&model FLOW='incompressible', TRBMDL='no', CAL_T=0 /"},
                     {"RESTART= 'cavity.rst',", "RESTART= 'cavity.rst', INITIAL='cavity.rst_5',"},
                     {"&time START=-1, END=100,", "&time START=5, END=6,"}}))
      << out();
  for (int i = 1; i <= g.NCV; ++i) EXPECT_NEAR(run().f.TEMPERATURE(i, 1), 300.0, 1e-9) << i;
}

}  // namespace
