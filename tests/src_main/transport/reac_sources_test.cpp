// The reaction sources of one inner iteration: the Arrhenius law of the
// "overall" equations with their orders, the eddy break-up law and its
// three limits, a set mixing the elementary law with another (each
// equation once, by its own law), and the start-up test of the eddy
// break-up's turbulence columns.
#include "src_main/transport/reac_sources.hpp"

#include <cmath>
#include <string>

#include "control/boundary/boundary_fixture.hpp"
#include "control/module_model.hpp"
#include "reac_harness.hpp"

namespace {

using namespace testing_transport;
using testing_control::rec;

class ReacSources : public ReactionTest {
 protected:
  // A state that differs from control volume to control volume, dummies
  // included; the sources start as garbage.
  void state(int ncomp) {
    for (int i = 1; i <= g().NALLCV; ++i) {
      f_.TEMPERATURE(i, 1) = 900.0 + 100.0 * i;
      f_.STATE_PRESSURE(i, 1) = 1.0e5 + 5.0e3 * i;
      f_.DENSITY(i, 1) = 0.8 + 0.1 * i;
      for (int s = 1; s <= ncomp; ++s) f_.MASS_FRACTION(i, s, 1) = 0.02 * s + 0.01 * i;
      w_.cv_k(i) = 0.5 + 0.1 * i;
      w_.cv_eps(i) = 2.0 + i;
    }
    p_.cv_spcsrc.fill(7.0);
  }
  void run() { solver::reac_sources(g(), lg_.mat_cal, f_, p_, w_); }
  double conc(int i, int s, double weight) const { return f_.DENSITY(i, 1) * f_.MASS_FRACTION(i, s, 1) / weight; }
};

double arrhenius_p(double A, double alpha, double beta, double E, double T, double p) {
  return A * std::pow(T, alpha) * std::pow(p, beta) * std::exp(-E / (8.314 * T));
}

TEST_F(ReacSources, OverallEquationsWithTheirLeftCoefficientsAsOrders) {
  // CH4 + 2 O2 => CO2 + 2 H2O and N2 + O2 => 2 NO (a "fire" equation: the
  // same law) share O2; AR takes part in neither. CREAC is no order of the
  // law.
  const double W[7] = {0.016, 0.032, 0.044, 0.018, 0.028, 0.030, 0.040};
  const char* names[7] = {"CH4", "O2", "CO2", "H2O", "N2", "NO", "AR"};
  std::string groups;
  for (int s = 0; s < 7; ++s) groups += species5(names[s], W[s]);
  groups +=
      " &chemreac MODEL='overall', NLEFT='CH4','O2', CLEFT=1,2, CREAC=0.5,0.5, NRIGHT='CO2','H2O', CRIGHT=1,2,\n"
      "   A=2.0e3, ALPHA=1.5, BETA=0.5, E=1.2e5 /\n"
      " &chemreac MODEL='fire', NLEFT='N2','O2', CLEFT=1,1, CREAC=2*0.5, NRIGHT='NO', CRIGHT=2,\n"
      "   A=5.0e2, ALPHA=-0.5, BETA=1.0, E=3.0e5 /\n";
  read(groups, 7);
  state(7);
  run();
  for (int i = 1; i <= 3; ++i) {
    const double T = f_.TEMPERATURE(i, 1), p = f_.STATE_PRESSURE(i, 1);
    const double w1 = arrhenius_p(2.0e3, 1.5, 0.5, 1.2e5, T, p) * conc(i, 1, W[0]) * std::pow(conc(i, 2, W[1]), 2);
    const double w2 = arrhenius_p(5.0e2, -0.5, 1.0, 3.0e5, T, p) * conc(i, 5, W[4]) * conc(i, 2, W[1]);
    const double want[7] = {-w1 * W[0], -2 * w1 * W[1] - w2 * W[1], w1 * W[2], 2 * w1 * W[3], -w2 * W[4],
                            2 * w2 * W[5], 0.0};
    double sum = 0.0, size = 0.0;
    for (int s = 1; s <= 7; ++s) {
      expect_rel(p_.cv_spcsrc(i, s), want[s - 1], 1e-13, names[s - 1]);
      sum += p_.cv_spcsrc(i, s);
      size += std::abs(p_.cv_spcsrc(i, s));
    }
    EXPECT_GT(w1, 0.0);
    EXPECT_LE(std::abs(sum), 1e-14 * size) << "mass balance at " << i;
    // The concentrations the laws read.
    EXPECT_EQ(p_.cv_conc(i, 3), conc(i, 3, W[2]));
  }
  expect_no_source_outside_row1();
  EXPECT_EQ(p_.reac_wm(0), 8.314);
  EXPECT_EQ(p_.reac_wm(6), 0.030);
}

struct EbuCase {
  const char* name;
  double Y[5];  // CH4, O2, CO2, H2O, N2
  const char* cr2;
  double limit;  // the smallest of Y_F, Y_O / R, CR2 ylim / (1 + R) + offset
};

TEST_F(ReacSources, EddyBreakUpTakesTheScarcestOfFuelOxidiserAndProducts) {
  // CH4 + 2 O2 => CO2 + 2 H2O, CR1 = 4, R = 4.
  const double W[5] = {0.016, 0.032, 0.044, 0.018, 0.028};
  const EbuCase cases[] = {
      {"fuel", {0.01, 0.2, 0.3, 0.3, 0.19}, ", CR2=0.5", 0.01},
      {"oxidiser", {0.05, 0.08, 0.3, 0.3, 0.27}, ", CR2=0.5", 0.02},
      {"products (the scarcer H2O)", {0.05, 0.4, 0.1, 0.05, 0.4}, ", CR2=0.5", 0.005},
      {"CR2 absent: products never limit", {0.05, 0.4, 0.001, 0.001, 0.548}, "", 0.05},
      {"no fuel", {0.0, 0.4, 0.1, 0.1, 0.4}, ", CR2=0.5", 0.0},
  };
  for (const EbuCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string groups = species5("CH4", W[0]) + species5("O2", W[1]) + species5("CO2", W[2]) +
                         species5("H2O", W[3]) + species5("N2", W[4]);
    groups += " &chemreac MODEL='eddybreakup', NLEFT='CH4','O2', CLEFT=1,2, NRIGHT='CO2','H2O', CRIGHT=1,2,"
              " CR1=4.0, R=4.0" + std::string(c.cr2) + " /\n";
    read(groups, 5);
    state(5);
    for (int i = 1; i <= g().NALLCV; ++i)
      for (int s = 1; s <= 5; ++s) f_.MASS_FRACTION(i, s, 1) = c.Y[s - 1];
    run();
    for (int i = 1; i <= 3; ++i) {
      const double w = c.limit * f_.DENSITY(i, 1) * 4.0 * w_.cv_eps(i) / (w_.cv_k(i) * W[0]);
      const double want[5] = {-w * W[0], -2 * w * W[1], w * W[2], 2 * w * W[3], 0.0};
      double sum = 0.0;
      for (int s = 1; s <= 5; ++s) {
        EXPECT_NEAR(p_.cv_spcsrc(i, s), want[s - 1], 1e-13 * std::abs(want[0]) + 1e-300) << i << " " << s;
        sum += p_.cv_spcsrc(i, s);
      }
      EXPECT_LE(std::abs(sum), 1e-14 * std::abs(want[1])) << i;
    }
    expect_no_source_outside_row1();
  }
}

TEST_F(ReacSources, AMixedSetTakesEachEquationOnceByItsOwnLaw) {
  // S1 + S2 => S3 (overall) and S3 + S4 <=> 2 S5 (elementary, its own
  // backward rate), in either order.
  const double W[5] = {0.010, 0.020, 0.030, 0.040, 0.035};
  std::string species;
  for (int s = 1; s <= 5; ++s) species += species5("S" + std::to_string(s), W[s - 1]);
  const std::string overall =
      " &chemreac MODEL='overall', NLEFT='S1','S2', CLEFT=1,1, CREAC=1.0,1.0, NRIGHT='S3', CRIGHT=1,"
      " A=3.0e4, ALPHA=0.5, BETA=0.25, E=5.0e4 /\n";
  const std::string elementary =
      " &chemreac MODEL='elementary', NLEFT='S3','S4', CLEFT=1,1, NRIGHT='S5', CRIGHT=2,"
      " AF=4.0e5, ALPHAF=-1.0, EF=7.0e4, AB=2.0e3, ALPHAB=0.5, EB=2.0e4 /\n";
  for (const bool elementary_first : {false, true}) {
    SCOPED_TRACE(elementary_first ? "elementary first" : "overall first");
    read(species + (elementary_first ? elementary + overall : overall + elementary), 5);
    state(5);
    run();
    for (int i = 1; i <= 3; ++i) {
      const double T = f_.TEMPERATURE(i, 1), p = f_.STATE_PRESSURE(i, 1);
      const auto C = [&](int s) { return conc(i, s, W[s - 1]); };
      const double wo = arrhenius_p(3.0e4, 0.5, 0.25, 5.0e4, T, p) * C(1) * C(2);
      const double we = arrhenius_p(4.0e5, -1.0, 0.0, 7.0e4, T, 1.0) * C(3) * C(4) -
                        arrhenius_p(2.0e3, 0.5, 0.0, 2.0e4, T, 1.0) * C(5) * C(5);
      const double want[5] = {-wo * W[0], -wo * W[1], wo * W[2] - we * W[2], -we * W[3], 2 * we * W[4]};
      for (int s = 1; s <= 5; ++s) expect_rel(p_.cv_spcsrc(i, s), want[s - 1], 1e-13, "S" + std::to_string(s));
    }
    expect_no_source_outside_row1();
  }
}

TEST_F(ReacSources, EddyBreakUpNeedsTheTurbulenceColumnsOfTheKeModel) {
  std::string groups = species5("CH4", 0.016) + species5("O2", 0.032) + species5("CO2", 0.044);
  groups += " &chemreac MODEL='overall', NLEFT='CH4', CLEFT=1, CREAC=1.0, NRIGHT='CO2', CRIGHT=1,"
            " A=1.0, ALPHA=0.0, BETA=0.0, E=1.0 /\n"
            " &chemreac MODEL='eddybreakup', NLEFT='CH4','O2', CLEFT=1,2, NRIGHT='CO2', CRIGHT=1, CR1=4.0, R=4.0 /\n";
  read(groups, 3);
  module_model::cal_reac = 1;
  EXPECT_FALSE(solver::chk_reac_models());
  EXPECT_EQ(out(), rec("### error : data error") +
                       rec("eddybreakup model needs TRBMDL = KE (k and epsilon) in no.", 2));
  clear_output();
  // With k and epsilon in the scalar list of the KE model, or with the
  // reactions off, nothing to refuse.
  module_model::turb_model = 1;
  module_scalar::scalar_on = true;
  module_scalar::ip_k = 1;
  module_scalar::ip_eps = 2;
  module_scalar::eps_on = true;
  EXPECT_TRUE(solver::chk_reac_models());
  module_model::turb_model = 0;
  module_model::cal_reac = 0;
  EXPECT_TRUE(solver::chk_reac_models());
  EXPECT_EQ(out(), "");
}

}  // namespace
