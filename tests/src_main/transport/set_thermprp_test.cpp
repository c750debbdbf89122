// The equation of state of the control volumes: an ideal gas of one species
// of constant cp in either polynomial family, a solid, a domain not
// computed in the step, and the dummies by the count passed.
#include <cmath>

#include "src_main/transport/transport_stages.hpp"
#include "transport_harness.hpp"

namespace {

using namespace testing_transport;

// Gives three rows (a fluid, a solid, a fluid switched off) a hand-made temperature, pressure and
// composition, calls set_thermprp and compares the result with the ideal-gas formulas. The first
// call passes NCV and the second NALLCV, so the dummies are seen untouched before they are seen
// filled. Values planted beforehand tell an entry left alone (-1) from one cleared to zero (7).
// The sequence runs once for either polynomial family.
class SetThermprp : public TransportTest {};

TEST_F(SetThermprp, IdealGasSolidAndDomainsNotComputed) {
  // cp = 1000 J/(kg K) in both: five coefficients CP1, seven a1 = 1000 / R.
  const double R = 8.314 / 0.029;
  struct Case {
    bool a7;
    std::string species;
  };
  const Case cases[] = {
      {false, " &species NAME='AIR', WEIGHT=0.029, FLAG_A7=0, CP=1000.0, HO=0.0, TREF=298.15 /\n"},
      {true, " &species NAME='AIR', WEIGHT=0.029, FLAG_A7=1, TREF=298.15, T=5000.0, 1000.0, 300.0,\n"
             "   A=3.488092374308396, 6*0.0, 3.488092374308396, 6*0.0 /\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a7 ? "seven coefficients" : "five coefficients");
    module_species::reset();
    control::close_control_file(control::ifli);
    species(c.species, 1);
    grid({{1, 3}, {-1, 2}, {1, 2}}, 1);
    module_material::SolidRow s = solid(-1);
    s.rho = 2700.0;
    s.cp = 900.0;
    set_materials({fluid(1)}, {s});
    lg_.mat_cal(3) = false;
    for (int i = 1; i <= g().NALLCV; ++i) {
      // Dummies need a state too, because the second call works on them. T is 300 K at i = 1 and
      // rises from there, so it never meets TREF, where the five-coefficient enthalpy would be
      // zero.
      f_.TEMPERATURE(i, 1) = 250.0 + 50.0 * i;
      f_.STATE_PRESSURE(i, 1) = 1.0e5 + 1.0e3 * i;
      f_.MASS_FRACTION(i, 1, 1) = 1.0;
    }
    f_.DENSITY.fill(-1.0);
    p_.cv_sound2.fill(-1.0);
    for (solver::rarr1* a : {&p_.cv_hw, &p_.cv_cp, &p_.cv_gasconst}) a->fill(7.0);
    p_.cv_spcenth.fill(7.0);
    p_.cv_spccp.fill(7.0);

    const auto fluid_state_at = [&](int i) {
      const double T = f_.TEMPERATURE(i, 1);
      EXPECT_NEAR(f_.DENSITY(i, 1), f_.STATE_PRESSURE(i, 1) / (R * T), 1e-13 * f_.DENSITY(i, 1)) << i;
      // With R = 286.69 this is 1.4019, and the squared sound speed at 300 K is about 1.206e5.
      const double gamma = 1000.0 / (1000.0 - R);
      EXPECT_NEAR(p_.cv_sound2(i), gamma * R * T, 1e-13 * p_.cv_sound2(i)) << i;
      EXPECT_NEAR(p_.cv_gasconst(i), R, 1e-13 * R);
      // Seven coefficients leave zero here in place of the 7.0; five give 1000 (T - 298.15), which
      // is 1850 at 300 K.
      EXPECT_EQ(p_.cv_spcenth(i, 1) == 0.0, c.a7) << i;
      EXPECT_EQ(p_.cv_hw(i) == 0.0, c.a7) << i;
    };
    solver::set_thermprp(g().NCV, g(), lg_.mat_cal, f_, p_);
    for (const int i : cvs(1)) fluid_state_at(i);
    for (const int i : dummies(1)) EXPECT_EQ(f_.DENSITY(i, 1), -1.0) << "dummy " << i;

    solver::set_thermprp(g().NALLCV, g(), lg_.mat_cal, f_, p_);
    for (const int i : cvs(1)) fluid_state_at(i);
    for (const int i : dummies(1)) fluid_state_at(i);
    for (const int i : cvs(2)) {
      EXPECT_EQ(f_.DENSITY(i, 1), 2700.0);
      EXPECT_EQ(p_.cv_sound2(i), 1.0e6);
      EXPECT_EQ(p_.cv_gasconst(i), 1.0);
      EXPECT_EQ(p_.cv_cp(i), 900.0);
    }
    // The larger count reaches the fluid's dummies, yet a solid's dummies still get no density.
    for (const int i : dummies(2)) EXPECT_EQ(f_.DENSITY(i, 1), -1.0) << "solid dummy " << i;
    for (const std::vector<int>& part : {cvs(3), dummies(3)})
      for (const int i : part) {
        EXPECT_EQ(f_.DENSITY(i, 1), -1.0) << i;
        EXPECT_EQ(p_.cv_sound2(i), -1.0) << i;
        EXPECT_EQ(p_.cv_cp(i), 0.0) << i;
        EXPECT_EQ(p_.cv_gasconst(i), 0.0) << i;
        EXPECT_EQ(p_.cv_hw(i), 0.0) << i;
        EXPECT_EQ(p_.cv_spcenth(i, 1), 0.0) << i;
        EXPECT_EQ(p_.cv_spccp(i, 1), 0.0) << i;
      }
  }
}

}  // namespace
