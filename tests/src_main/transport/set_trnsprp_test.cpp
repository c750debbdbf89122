// Molecular transport properties: the three viscosity laws (and the second
// phase's parameters), the mixture-averaged rho D, the solid's values, the
// largest coefficient, the dummies and the species-count check.
#include <cmath>

#include "src_main/transport/transport_stages.hpp"
#include "transport_harness.hpp"

namespace {

using namespace testing_transport;

// cp = 1000 J/(kg K), Lewis number 1 (read when a fluid is "Simplified").
std::string gas(const std::string& name, double weight) {
  return " &species NAME='" + name + "', WEIGHT=" + std::to_string(weight) +
         ", FLAG_A7=0, CP=1000.0, HO=0.0, TREF=298.15, LEWIS=1.0 /\n";
}

class SetTrnsprp : public TransportTest {
 protected:
  void run() { solver::set_trnsprp(g(), lg_.mat_cal, f_, p_); }
  static module_material::FluidRow sutherland(double mu, double t0, double c) {
    module_material::FluidRow row = fluid(1);
    row.muopt_code = 1;
    row.mu = mu;
    row.t0 = t0;
    row.c = c;
    return row;
  }
  void fill_state(double T) {
    f_.TEMPERATURE.fill(T);
    f_.MASS_FRACTION.fill(1.0);
  }
};

TEST_F(SetTrnsprp, ViscosityLaws) {
  struct Case {
    const char* name;
    int muopt;
    bool two_phase;
    double T;
    double mu, lambda, rhoD;  // rhoD < 0: not checked
  };
  // Sutherland at T0 gives mu0; Simplified at 298 K has a = 2.58e-5
  // (mu = a Pr, lambda = a cp, rho D = a / Le).
  const Case cases[] = {
      {"Sutherland at T0", 1, false, 293.15, 1.8e-5, 1000.0 * 1.8e-5 / 0.7, -1},
      {"Sutherland, second phase at T02", 1, true, 350.0, 1.0e-3, 1000.0 * 1.0e-3 / 7.0, -1},
      {"constant", 2, false, 1234.0, 2.0e-5, 1000.0 * 2.0e-5 / 0.7, -1},
      {"Simplified at 298 K", 3, false, 298.0, 2.58e-5 * 0.7, 2.58e-5 * 1000.0, 2.58e-5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    module_material::FluidRow row = fluid(1);
    row.muopt_code = c.muopt;
    row.mu = c.muopt == 2 ? 2.0e-5 : 1.8e-5;
    row.t0 = 293.15;
    row.c = 110.4;
    row.prandtl = 0.7;
    row.mu2 = 1.0e-3;
    row.t02 = 350.0;
    row.c2 = 50.0;
    row.prandtl2 = 7.0;
    set_materials({row}, {});
    module_Euler2ph::EULER2PH = c.two_phase ? 1 : 0;
    module_species::reset();
    control::close_control_file(control::ifli);
    species(gas("N2", 0.028), 1);
    grid({{1, 2}}, 1);
    fill_state(c.T);
    run();
    for (const int i : cvs(1)) {
      EXPECT_DOUBLE_EQ(p_.cv_lamvisc(i), c.mu);
      EXPECT_DOUBLE_EQ(p_.cv_thermcond(i), c.lambda);
      if (c.rhoD >= 0) {
        EXPECT_DOUBLE_EQ(p_.cv_diffus(i, 1), c.rhoD);
      }
    }
  }
}

TEST_F(SetTrnsprp, SutherlandLawAwayFromT0) {
  set_materials({sutherland(1.716e-5, 273.15, 110.4)}, {});
  species(gas("AIR", 0.029), 1);
  grid({{1, 1}}, 1);
  fill_state(600.0);
  run();
  const double mu = 1.716e-5 * std::pow(600.0 / 273.15, 1.5) * (273.15 + 110.4) / (600.0 + 110.4);
  EXPECT_NEAR(p_.cv_lamvisc(1), mu, 1e-15 * mu);
}

TEST_F(SetTrnsprp, MixtureAveragedDiffusionAndLargestCoefficient) {
  module_material::FluidRow row = fluid(1);
  row.muopt_code = 2;
  row.mu = 2.0e-5;
  row.schmidt = 0.5;
  set_materials({row}, {});
  // One species: S - x = 0 takes 1e-20 and rho D = 0.
  species(gas("N2", 0.028), 1);
  grid({{1, 2}}, 1);
  fill_state(400.0);
  run();
  for (const int i : cvs(1)) {
    EXPECT_EQ(p_.cv_diffus(i, 1), 0.0);
    EXPECT_DOUBLE_EQ(p_.cv_diffmax(i), 2.0e-5 / 0.72);  // lambda / cp, above mu
  }

  // Species of one weight: every rho D is the binary coefficient mu / Sc,
  // whatever the fractions; it exceeds mu and lambda / cp.
  module_species::reset();
  control::close_control_file(control::ifli);
  species(gas("A", 0.03) + gas("B", 0.03) + gas("C", 0.03), 3);
  grid({{1, 3}}, 3);
  f_.TEMPERATURE.fill(400.0);
  const double y[3][3] = {{0.2, 0.3, 0.5}, {0.9, 0.05, 0.05}, {1.0 / 3, 1.0 / 3, 1.0 / 3}};
  for (int i = 1; i <= 3; ++i)
    for (int s = 1; s <= 3; ++s) f_.MASS_FRACTION(i, s, 1) = y[i - 1][s - 1];
  run();
  for (const int i : cvs(1)) {
    for (int s = 1; s <= 3; ++s) EXPECT_NEAR(p_.cv_diffus(i, s), 4.0e-5, 1e-15) << i << " " << s;
    EXPECT_NEAR(p_.cv_diffmax(i), 4.0e-5, 1e-15);
  }
}

TEST_F(SetTrnsprp, SolidsAndDummies) {
  // Rows: a periodic fluid, an interface fluid, a fluid with walls, a solid.
  module_material::SolidRow s = solid(-1);
  s.cp = 800.0;
  s.cndct = 40.0;
  set_materials({sutherland(1.8e-5, 293.15, 110.4)}, {s});
  species(gas("N2", 0.028), 1);
  grid({{1, 3, false, module_boundary::kind_periodic},
        {1, 3, false, module_boundary::kind_interface},
        {1, 3},
        {-1, 2}},
       1);
  for (int i = 1; i <= g().NALLCV; ++i) {
    f_.TEMPERATURE(i, 1) = 300.0 + 10.0 * i;
    f_.MASS_FRACTION(i, 1, 1) = 1.0;
  }
  run();
  for (const int i : cvs(4)) {
    EXPECT_EQ(p_.cv_lamvisc(i), 1.0);
    EXPECT_EQ(p_.cv_diffus(i, 1), 1.0);
    EXPECT_EQ(p_.cv_thermcond(i), 40.0);
    EXPECT_EQ(p_.cv_diffmax(i), 40.0 / 800.0);
  }
  // Each dummy: the inner control volume of its own face, or across a
  // periodic or interface pair that of the partner face (the other end).
  for (int r = 1; r <= 4; ++r) {
    const std::vector<int> in = cvs(r);
    const std::vector<int> out = dummies(r);
    const bool paired = r <= 2;
    const int left_from = paired ? in.back() : in.front();
    const int right_from = paired ? in.front() : in.back();
    for (const auto& [d, from] : {std::pair{out[0], left_from}, std::pair{out[1], right_from}}) {
      SCOPED_TRACE(testing::Message() << "row " << r << " dummy " << d);
      EXPECT_EQ(p_.cv_lamvisc(d), p_.cv_lamvisc(from));
      EXPECT_EQ(p_.cv_thermcond(d), p_.cv_thermcond(from));
      EXPECT_EQ(p_.cv_diffus(d, 1), p_.cv_diffus(from, 1));
      EXPECT_EQ(p_.cv_diffmax(d), p_.cv_diffmax(from));
    }
  }
  EXPECT_NE(p_.cv_lamvisc(cvs(1).front()), p_.cv_lamvisc(cvs(1).back()));
}

TEST_F(SetTrnsprp, SpeciesCountOtherThanTheGroupsStops) {
  set_materials({fluid(1)}, {});
  species(gas("N2", 0.028), 1);
  grid({{1, 1}}, 2);
  EXPECT_EQ(stop_status([&] { run(); }), 15);
  EXPECT_EQ(out(), " ### program error -1- (module_species)    (chkncomp)\n sbnm=(set_trnsprp)\n"
                   " STOP Subroutine name: module_species/chkncomp\n");
}

}  // namespace
