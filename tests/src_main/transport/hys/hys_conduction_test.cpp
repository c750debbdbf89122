// Heat conduction through the enthalpy step against exact answers: the
// linear profile between two temperatures, the piecewise linear one across
// a fluid-solid interface in perfect contact or through a transfer
// coefficient, the given flux of a "Neumann" face, and the erfc solution of
// a suddenly heated slab.
#include <cmath>
#include <string>
#include <vector>

#include "hys_harness.hpp"

namespace {

using namespace testing_hys;

// Steady conduction in a fluid at rest on a jittered line of control
// volumes: the temperature of every one is the line between the ends.
TEST_F(HysTest, SteadyConductionIsTheLinearProfile) {
  kit::Options o;
  o.n = {8, 1, 1};
  o.size = {1.0, 0.1, 0.1};
  o.jitter = 0.3;
  o.sides = {Side::wall, Side::wall, Side::symmetric, Side::symmetric, Side::symmetric, Side::symmetric};
  T0 = 350.0;
  heat_case(o);
  temp(0, kit::x_lo, dirichlet, 300.0);
  temp(0, kit::x_hi, dirichlet, 400.0);
  march(1e12, 1e-15, 50);
  EXPECT_LE(temperature_error(1, [](double x) { return 300.0 + 100.0 * x; }), 1e-9);
}

// A fluid (conductivity 1) below a solid (10) between 300 and 400 K, the
// interface in perfect contact ("Neumann") or through HTC ("transfer"):
// every control volume on the exact piecewise linear profile, the flux
// equal and opposite on the two faces of each pair, and across a transfer
// interface the solid's surface q / HTC above the fluid's control volume.
TEST_F(HysTest, FluidSolidInterfaceIsPiecewiseLinear) {
  const double h = 1.0 / 8, htc = 4.0;
  for (const int code : {neumann, transfer}) {
    SCOPED_TRACE(code);
    kit::Options o;
    o.n = {1, 1, 8};
    o.split = 4;
    o.sides = {Side::symmetric, Side::symmetric, Side::symmetric, Side::symmetric, Side::wall, Side::wall};
    heat_case(o);
    temp(0, kit::z_lo, dirichlet, 300.0);
    temp(1, kit::z_hi, dirichlet, 400.0);
    temp(0, kit::z_hi, code, 350.0, htc);
    temp(1, kit::z_lo, code, 350.0, htc);
    make_interface(code);
    const int steps = march(2e-3, 1e-13, 40000);
    EXPECT_LT(steps, 40000);

    // Series resistances from each end to the interface control volumes
    // (centres h/4 inside either side of z = 0.5).
    const double z1 = 0.5 - h / 4, z2 = 0.5 + h / 4;
    const double r_fluid = code == neumann ? 0.5 / lambda : z1 / lambda + 1.0 / htc;
    const double q = 100.0 / (r_fluid + 0.5 / lambda_solid);
    const auto exact = [&](double z) {
      return z < 0.5 ? 300.0 + q * z / lambda : 400.0 - q * (1.0 - z) / lambda_solid;
    };
    EXPECT_LE(temperature_error(3, exact), 1e-6);

    const Diffusion d = diffuse();
    for (const int j : side(0, kit::z_hi)) {
      const int u = g().LBC_SSF(j), w = g().LCYCSF(j);
      EXPECT_NEAR(d.fq(u, 1), q, 1e-6);
      EXPECT_EQ(d.fq(w, 1), -d.fq(u, 1));
      if (code == transfer) {
        const double t1 = c_->f.TEMPERATURE(g().LVEDGE(1, u), 1);
        const double surface = c_->f.TEMPERATURE(g().LVEDGE(1, w), 1) - q * (z2 - 0.5) / lambda_solid;
        EXPECT_NEAR(surface - t1, q / htc, 1e-6);
        // The fluid side keeps HTC at its dummy, the solid side none.
        EXPECT_EQ(d.d.cv_htc(g().LVEDGE(2, u)), htc);
        EXPECT_EQ(d.d.cv_htc(g().LVEDGE(2, w)), 0.0);
      }
    }
  }
}

// At a uniform temperature only the conditions of the faces move heat: a
// "Neumann" face brings exactly its flux times its area, a "transfer" face
// HTC (T(dummy) - T(inner)) times its area and leaves HTC at its dummy; no
// dummy receives anything.
TEST_F(HysTest, NeumannAndTransferFacesCarryTheirFluxes) {
  kit::Options o;
  o.n = {2, 2, 2};
  o.jitter = 0.2;
  heat_case(o);
  temp(0, kit::z_hi, neumann, 5.0);
  temp(0, kit::z_lo, transfer, 310.0, 2.0);
  solver::bc_tysbnd(g(), c_->mat_cal, c_->b, c_->f, c_->a.faces);
  const Diffusion d = diffuse();

  std::vector<double> expected(static_cast<std::size_t>(g().NALLCV) + 1, 0.0);
  for (const int j : side(0, kit::z_hi)) {
    const int f = g().LBC_SSF(j);
    expected[static_cast<std::size_t>(g().LVEDGE(1, f))] += 5.0 * g().SFAREA(4, f);
  }
  for (const int j : side(0, kit::z_lo)) {
    const int f = g().LBC_SSF(j);
    expected[static_cast<std::size_t>(g().LVEDGE(1, f))] += 2.0 * 10.0 * g().SFAREA(4, f);
    EXPECT_EQ(d.d.cv_htc(g().LVEDGE(2, f)), 2.0);
  }
  for (int i = 1; i <= g().NALLCV; ++i)
    EXPECT_NEAR(d.rhs_h(i, 1), expected[static_cast<std::size_t>(i)], 1e-12) << i;
}

// A slab at 300 K whose face is held at 400 K from t = 0 follows
// T0 + (Ts - T0) erfc(x / (2 sqrt(alpha t))) within 1 % of the step.
TEST_F(HysTest, SuddenlyHeatedSlabFollowsErfc) {
  kit::Options o;
  o.n = {50, 1, 1};
  o.size = {1.0, 0.05, 0.05};
  o.sides = {Side::wall, Side::wall, Side::symmetric, Side::symmetric, Side::symmetric, Side::symmetric};
  lambda = 2.0;
  rho = 0.5;
  heat_case(o, 4.0);  // alpha = 1
  temp(0, kit::x_lo, dirichlet, 400.0);
  temp(0, kit::x_hi, dirichlet, 300.0);
  const double dt = 1e-4;
  const int n = 100;
  march(dt, 0.0, n);
  const double t = n * dt;
  EXPECT_LE(temperature_error(1, [&](double x) { return 300.0 + 100.0 * std::erfc(x / (2.0 * std::sqrt(t))); }),
            1.0);
}

// A solve that does not converge ends the step before the update: the
// solver's report, "(hys_admin)", ierr 1, the fields as they were.
TEST_F(HysTest, FailedSolveLeavesTheFieldsAlone) {
  kit::Options o;
  o.n = {8, 1, 1};
  o.sides = {Side::wall, Side::wall, Side::symmetric, Side::symmetric, Side::symmetric, Side::symmetric};
  heat_case(o);
  temp(0, kit::x_lo, dirichlet, 300.0);
  temp(0, kit::x_hi, dirichlet, 400.0);
  module_cgsolver::ITERBCG = 1;
  const std::vector<double> h(c_->f.ENTHALPY.span().begin(), c_->f.ENTHALPY.span().begin() + g().NCV);
  EXPECT_EQ(iterate(1e12), 1);
  const std::string text = out();
  EXPECT_NE(text.find(" ### error : bicgstab not converged\n (solve_cnvdif)\n (hys_admin)\n"), std::string::npos)
      << text;
  for (int i = 1; i <= g().NCV; ++i) {
    EXPECT_EQ(c_->f.ENTHALPY(i, 1), h[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(c_->f.TEMPERATURE(i, 1), T0);
  }
}

}  // namespace
