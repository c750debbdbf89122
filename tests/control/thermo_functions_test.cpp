// Thermodynamic functions of the species table against values computed
// independently (thermo_reference.f90, term by term) from the GRI-Mech 3.0
// polynomials of N2 and H2O, on both sides of the middle temperature; the
// set at the middle temperature, the mixture sums, the free-enthalpy change
// and the third-body sum of a reaction.
#include "control/thermo_functions.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "control/module_species.hpp"

namespace {

namespace ms = module_species;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Species 1 N2, 2 H2O; species 3 has NaN coefficients in both sets.
class ThermoFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    ms::reset();
    ms::ncomp = 3;
    ms::nasa7 = true;
    const std::array<double, 7> n2_hi = {0.02926640E+02,  0.14879768E-02, -0.05684760E-05, 0.10097038E-09,
                                         -0.06753351E-13, -0.09227977E+04, 0.05980528E+02};
    const std::array<double, 7> n2_lo = {0.03298677E+02,  0.14082404E-02, -0.03963222E-04, 0.05641515E-07,
                                         -0.02444854E-10, -0.10208999E+04, 0.03950372E+02};
    const std::array<double, 7> h2o_hi = {3.03399249E+00, 2.17691804E-03,  -1.64072518E-07, -9.70419870E-11,
                                          1.68200992E-14, -3.00042971E+04, 4.96677010E+00};
    const std::array<double, 7> h2o_lo = {4.19864056E+00,  -2.03643410E-03, 6.52040211E-06, -5.48797062E-09,
                                          1.77197817E-12, -3.02937267E+04, -8.49032208E-01};
    ms::spec_a7.allocate(runtime::bounds(7), runtime::bounds(2), runtime::bounds(3));
    ms::spec_trange.allocate(runtime::bounds(3), runtime::bounds(3));
    ms::spec_r.allocate(runtime::bounds(3));
    ms::spec_ho.allocate(runtime::bounds(3));
    for (int c = 1; c <= 7; ++c) {
      const auto k = static_cast<std::size_t>(c - 1);
      ms::spec_a7(c, 1, 1) = n2_hi[k];
      ms::spec_a7(c, 2, 1) = n2_lo[k];
      ms::spec_a7(c, 1, 2) = h2o_hi[k];
      ms::spec_a7(c, 2, 2) = h2o_lo[k];
      ms::spec_a7(c, 1, 3) = nan;
      ms::spec_a7(c, 2, 3) = nan;
    }
    const double t[3][3] = {{5000.0, 1000.0, 300.0}, {3500.0, 1000.0, 200.0}, {3000.0, 1000.0, 300.0}};
    for (int i = 1; i <= 3; ++i)
      for (int n = 1; n <= 3; ++n) ms::spec_trange(n, i) = t[i - 1][n - 1];
    ms::spec_r(1) = 8.314 * (1.0 / 0.0280134);
    ms::spec_r(2) = 8.314 * (1.0 / 0.0180153);
    ms::spec_r(3) = 1.0;
    // spec_hr * spec_r at 298.15 K
    ms::spec_ho(1) = 5.1040662259501225E+01;
    ms::spec_ho(2) = -1.3422544529436238E+07;
    ms::spec_ho(3) = 0.0;
  }
  void TearDown() override { ms::reset(); }
};

// |a - b| within a relative 1e-13 of b.
void expect_close(double a, double b, const char* what, double t) {
  EXPECT_NEAR(a, b, 1e-13 * std::abs(b)) << what << " at " << t;
}

struct Reference {
  int i;
  double t;
  double cp;  // spec_cp, J/(kg K)
  double h;   // h/R, K
  double s;   // s/R
};

TEST_F(ThermoFunctions, SpeciesValuesOnBothSidesOfTheMiddleTemperature) {
  // At 1000 K (the middle temperature) set 2 holds.
  const Reference refs[] = {
      {1, 300.0, 1.0378556160004282E+03, 6.6408888310003249E+00, 2.3055257490065141E+01},
      {1, 1000.0, 1.1694447339344740E+03, 2.5822312500000003E+03, 2.7432727555356959E+01},
      {1, 3000.0, 1.3217285268445098E+03, 1.1153171236400003E+04, 3.2090040953103710E+01},
      {2, 300.0, 1.8647806104980662E+03, -2.9077342406624881E+04, 2.2735785114590300E+01},
      {2, 1000.0, 2.2920765361487174E+03, -2.5957432840999998E+04, 2.7991605535623915E+01},
      {2, 3000.0, 3.1522011074219586E+03, -1.3730484527629998E+04, 3.4517694821009243E+01},
  };
  for (const Reference& r : refs) {
    expect_close(ms::spec_cp(r.t, r.i), r.cp, "spec_cp", r.t);
    expect_close(ms::spec_h(r.i, r.t), r.h, "spec_h", r.t);
    expect_close(ms::spec_s(r.i, r.t), r.s, "spec_s", r.t);
  }
}

TEST_F(ThermoFunctions, MiddleTemperatureUsesTheLowerSetInEveryFunction) {
  // Set 1 of N2 replaced by zeros: at T(2) nothing changes, just above it everything does.
  const double cp = ms::spec_cp(1000.0, 1);
  const double h = ms::spec_h(1, 1000.0);
  const double s = ms::spec_s(1, 1000.0);
  for (int c = 1; c <= 7; ++c) ms::spec_a7(c, 1, 1) = 0.0;
  EXPECT_EQ(ms::spec_cp(1000.0, 1), cp);
  EXPECT_EQ(ms::spec_h(1, 1000.0), h);
  EXPECT_EQ(ms::spec_s(1, 1000.0), s);
  EXPECT_EQ(ms::spec_cp(1000.0001, 1), 0.0);
  EXPECT_EQ(ms::spec_h(1, 1000.0001), 0.0);
  EXPECT_EQ(ms::spec_s(1, 1000.0001), 0.0);
}

TEST_F(ThermoFunctions, MixtureSums) {
  const std::vector<double> y = {0.75, 0.25};
  expect_close(ms::mix_r(2, y), 3.3796405759453091E+02, "mix_r", 0.0);
  const double refs[3][4] = {
      {300.0, 1.2445868646248377E+03, 2.3022603746832101E+03, 7.7549895151212659E+03},
      {1000.0, 1.4501026844880348E+03, 9.3555959736082400E+05, 9.3357559897630999E+03},
      {3000.0, 1.7793466719888720E+03, 4.2540381210037842E+06, 1.1125368960564098E+04},
  };
  for (const auto& r : refs) {
    expect_close(ms::mix_cp(2, r[0], y), r[1], "mix_cp", r[0]);
    // mix_h is a difference of terms near 1e7 (the formation enthalpy of
    // H2O): compared to 1e-12 of those.
    EXPECT_NEAR(ms::mix_h(2, r[0], y), r[2], 1e-5) << "mix_h at " << r[0];
    expect_close(ms::mix_s(2, r[0], y), r[3], "mix_s", r[0]);
  }
  // No species: every sum is 0, whatever the fractions.
  for (int n : {0, -1}) {
    EXPECT_EQ(ms::mix_cp(n, 300.0, y), 0.0);
    EXPECT_EQ(ms::mix_h(n, 300.0, y), 0.0);
    EXPECT_EQ(ms::mix_s(n, 300.0, y), 0.0);
    EXPECT_EQ(ms::mix_r(n, y), 0.0);
  }
}

TEST_F(ThermoFunctions, ReactionSums) {
  // N2 -1, H2O +2, species 3 (NaN polynomials) 0: it is skipped.
  runtime::farray<double, 2> net(runtime::bounds(3), runtime::bounds(2));
  net(1, 2) = -1.0;
  net(2, 2) = 2.0;
  const double refs[3][2] = {
      {300.0, -6.4886219523815394E+04}, {1000.0, -8.3047580447890854E+04}, {3000.0, -1.4945018635840435E+05}};
  for (const auto& r : refs) expect_close(module_chemreac::reac_g(3, r[0], 2, net), r[1], "reac_g", r[0]);
  EXPECT_EQ(module_chemreac::reac_g(3, 300.0, 1, net), 0.0);
  EXPECT_EQ(module_chemreac::reac_g(0, 300.0, 2, net), 0.0);

  runtime::farray<double, 2> third(runtime::bounds(3), runtime::bounds(1));
  third(1, 1) = 1.0;
  third(2, 1) = 6.0;
  third(3, 1) = 0.5;
  const std::vector<double> c = {2.0, 0.5, 4.0};
  EXPECT_EQ(module_chemreac::third_sum(3, 1, c, third), 2.0 + 3.0 + 2.0);
  EXPECT_EQ(module_chemreac::third_sum(2, 1, c, third), 5.0);
  EXPECT_EQ(module_chemreac::third_sum(0, 1, c, third), 0.0);
}

}  // namespace
