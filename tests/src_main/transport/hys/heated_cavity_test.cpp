// Natural convection through the time-marching driver: the unit cube in
// 10 x 10 x 10 hexahedra, closed by no-slip walls, heated at x = 0 (310 K)
// and cooled at x = 1 (290 K), the other four walls adiabatic, gravity
// -9.81 m/s2 along z, the fluid at 300 K and at rest at the start. The
// viscosity is raised so that a few steps of the coarse grid carry heat
// into the fluid: Rayleigh number about 7e3 with the Boussinesq term
// (BETA 1/300 about 300 K), the density of the gas law in zero-Mach flow.
// The fluid must turn: up along the hot wall, across to the cold one at the
// top, down along the cold wall, back at the bottom.
#include <array>
#include <cmath>
#include <string>

#include "runtime/stop.hpp"
#include "src_main/driver/run_harness.hpp"
#include "src_main/geometry/geom_fixture.hpp"

namespace {

class HeatedCavity : public testing_driver::CavityRun {
 protected:
  // Domains: 1 the adiabatic walls (y and z sides), 2 the hot wall x-, 3
  // the cold wall x+.
  void write_grid(const std::vector<std::pair<std::string, std::string>>& /*dimen_edits*/) override {
    const geom_fixture::NewGeometry g =
        geom_fixture::renumber(geom_fixture::build_grid({{1, {10, 10, 10}, {0, 0, 0}, {1, 1, 1}, {2, 3, 1, 1, 1, 1}}}, 3));
    ASSERT_TRUE(geom_fixture::write_geom("geom", g));
    write_file("dimen.h_serial", geom_fixture::dimen_text(g, g.NSSFBC));
  }
  void start_cavity(const std::string& flow) {
    const std::string text = read_file((testing_driver::cavity_dir() / "fort.1").string());
    const std::size_t from = text.find(" &boundary NO=1"), to = text.find(" &initial");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    auto wall = [](int no, const std::string& name, const std::string& temp) {
      return " &boundary NO=" + std::to_string(no) + ", NAME='" + name +
             "', KIND='wall', VEL='no-slip', U=0., V=0., W=0.,\n   " + temp + ", CONC='Neumann', YS=0. /\n";
    };
    const std::string walls = wall(1, "walls", "TEMP='Neumann', T=0.") +
                              wall(2, "hot", "TEMP='Dirichlet', T=310.") +
                              wall(3, "cold", "TEMP='Dirichlet', T=290.") +
                              " &gravity G=0., 0., -9.81, T=300., BETA=3.3333333333333333e-3 /\n";
    try {
      ASSERT_TRUE(start({{"FLOW='incompressible'", "FLOW='" + flow + "'"},
                         {"MU=1.8e-5", "MU=1.0e-2"},
                         {"END=100", "END=15"},
                         {"DT=0.01", "DT=0.1"},
                         {"ITER=20", "ITER=4"},
                         {text.substr(from, to - from), walls}}))
          << out();
    } catch (const runtime::StopRequest& e) {
      FAIL() << "stop " << e.status << "\n" << out();
    }
  }
  // Mean of velocity component k over the control volumes whose centre
  // lies on the plane of coordinate a at c.
  double plane_mean(int a, double c, int k) {
    const solver::Run& r = run();
    double s = 0.0;
    int n = 0;
    for (int i = 1; i <= r.g.NCV; ++i) {
      if (std::abs(r.g.CVCENT(a, i) - c) > 1e-6) continue;
      s += r.f.VELOCITY(i, k, 1);
      ++n;
    }
    EXPECT_GT(n, 0);
    return n > 0 ? s / n : 0.0;
  }
};

// The four plane means of the turning flow (m/s): w beside the hot and the
// cold wall, u below the top and above the bottom. The incompressible flow
// is centro-symmetric, so each pair cancels; the gas law's expansion at
// 300 K is the Boussinesq BETA, so zero-Mach flow turns within 10 % alike.
TEST_F(HeatedCavity, FluidRisesAtTheHotWallAndSinksAtTheColdOne) {
  std::array<double, 4> incompressible{};
  for (const std::string flow : {"incompressible", "zero-Mach"}) {
    SCOPED_TRACE(flow);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(start_cavity(flow));
    EXPECT_EQ(march(30).size(), 16u);  // steps 0 to END
    const std::array<double, 4> m{plane_mean(1, 0.1, 3), plane_mean(1, 0.9, 3), plane_mean(3, 0.9, 1),
                                  plane_mean(3, 0.1, 1)};
    const std::string figures = "w(x=0.1) " + std::to_string(m[0]) + ", w(x=0.9) " + std::to_string(m[1]) +
                                ", u(z=0.9) " + std::to_string(m[2]) + ", u(z=0.1) " + std::to_string(m[3]);
    EXPECT_GT(m[0], 0.01) << figures;
    EXPECT_LT(m[1], -0.01) << figures;
    EXPECT_GT(m[2], 0.01) << figures;
    EXPECT_LT(m[3], -0.01) << figures;
    if (flow == "incompressible") {
      EXPECT_NEAR(m[0] + m[1], 0.0, 1e-3 * m[0]) << figures;
      EXPECT_NEAR(m[2] + m[3], 0.0, 1e-3 * m[2]) << figures;
      incompressible = m;
    } else {
      for (std::size_t q = 0; q < 4; ++q) EXPECT_NEAR(m[q], incompressible[q], 0.1 * std::abs(incompressible[q])) << figures;
    }
  }
}

}  // namespace
