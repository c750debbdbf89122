// Thermodynamic state from the species polynomials: enthalpy from
// temperature and back in both families, the reference points of the
// enthalpy, the solid state, and the two reports of a Newton iteration that
// does not converge.
#include "src_main/transport/thermo_state.hpp"

#include <cmath>

#include "runtime/listio.hpp"
#include "transport_harness.hpp"

namespace {

using namespace testing_transport;
using solver::ccols;
using solver::level;
using solver::whole;

std::string fixture(const std::string& name) { return std::string(KSTRV_FIXTURES) + "/thermo/" + name; }

// Two five-coefficient species: constant-plus-linear cp, and a fuel with
// four terms and a formation enthalpy.
const std::string poly5_species =
    " &species NAME='O2', WEIGHT=0.032, FLAG_A7=0, CP=900.0, 0.1, HO=0.0, TREF=298.15 /\n"
    " &species NAME='FUEL', WEIGHT=0.1, CP=1500.0, 1.0, -1.0e-4, 2.0e-8, HO=-2.5e6, TREF=298.15 /\n";

class ThermoState : public TransportTest {
 protected:
  // T(i), then T(i) set to the start of the iteration.
  void offset_start(const std::vector<double>& t) {
    for (int i = 1; i <= g().NALLCV; ++i)
      f_.TEMPERATURE(i, 1) = (i % 2 == 0 ? 0.6 : 1.5) * t[static_cast<std::size_t>(i - 1)];
  }
  void h2t(int n) {
    solver::cal_h2t(n, g(), lg_.mat_cal, level(f_.ENTHALPY), level(f_.MASS_FRACTION), level(f_.TEMPERATURE));
  }
};

TEST_F(ThermoState, SevenCoefficientEnthalpyTurnsBackIntoTheTemperature) {
  species(read_file(fixture("n2_o2_h2o_h2.nml")), 4);
  grid({{1, 28}}, 4);
  set_materials({fluid(1)}, {});
  // 300 to 3000 K across the switch temperature, the dummies just either
  // side of it; each species pure, then mixtures. (At 1000 K itself the
  // lower set's enthalpy is also reached by the upper set just above it:
  // the data's own jump between the sets.)
  const double mixes[6][4] = {{1, 0, 0, 0}, {0, 1, 0, 0},           {0, 0, 1, 0},
                              {0, 0, 0, 1}, {0.7, 0.2, 0.05, 0.05}, {0.25, 0.25, 0.25, 0.25}};
  std::vector<double> t;
  for (int i = 1; i <= g().NALLCV; ++i) {
    t.push_back(i <= g().NCV ? 300.0 + 99.9 * (i - 1) : 999.0 + 2.0 * (i - g().NCV - 1));
    f_.TEMPERATURE(i, 1) = t.back();
    for (int s = 1; s <= 4; ++s) f_.MASS_FRACTION(i, s, 1) = mixes[i % 6][s - 1];
  }
  solver::cal_t2h(g(), lg_.mat_cal, level(f_.TEMPERATURE), level(f_.MASS_FRACTION), whole(p_.cv_spcenth),
                  level(f_.ENTHALPY));

  offset_start(t);
  const std::vector<double> start(f_.TEMPERATURE.span().begin(), f_.TEMPERATURE.span().begin() + g().NALLCV);
  h2t(g().NCV);
  for (int i = 1; i <= g().NALLCV; ++i) {
    if (i <= g().NCV) {
      EXPECT_NEAR(f_.TEMPERATURE(i, 1), t[static_cast<std::size_t>(i - 1)], 1e-8) << "cv " << i;
    } else {
      EXPECT_EQ(f_.TEMPERATURE(i, 1), start[static_cast<std::size_t>(i - 1)]) << "dummy " << i;
    }
  }
  offset_start(t);
  h2t(g().NALLCV);
  for (int i = 1; i <= g().NALLCV; ++i)
    EXPECT_NEAR(f_.TEMPERATURE(i, 1), t[static_cast<std::size_t>(i - 1)], 1e-8) << i;
}

TEST_F(ThermoState, SpeciesEnthalpyAtTheReferenceTemperature) {
  // Seven coefficients: zero; five: the formation enthalpy HO, exactly.
  species(read_file(fixture("n2_o2_h2o_h2.nml")), 4);
  grid({{1, 1}}, 4);
  set_materials({fluid(1)}, {});
  f_.TEMPERATURE.fill(298.15);
  f_.MASS_FRACTION.fill(0.25);
  p_.cv_spcenth.fill(7.0);
  solver::cal_t2h(g(), lg_.mat_cal, level(f_.TEMPERATURE), level(f_.MASS_FRACTION), whole(p_.cv_spcenth),
                  level(f_.ENTHALPY));
  for (int i = 1; i <= g().NALLCV; ++i) {
    EXPECT_EQ(f_.ENTHALPY(i, 1), 0.0);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(p_.cv_spcenth(i, s), 0.0) << i << " " << s;
  }

  module_species::reset();
  control::close_control_file(control::ifli);
  species(poly5_species, 2);
  grid({{1, 1}}, 2);
  f_.TEMPERATURE.fill(298.15);
  solver::init_thermo_state(g(), lg_.mat_cal, level(f_.TEMPERATURE), level(f_.MASS_FRACTION), whole(p_.cv_spcenth),
                            whole(p_.cv_spccp), whole(p_.cv_hw), whole(p_.cv_cp), whole(p_.cv_gasconst));
  for (int i = 1; i <= g().NALLCV; ++i) {
    EXPECT_EQ(p_.cv_spcenth(i, 1), 0.0);
    EXPECT_EQ(p_.cv_spcenth(i, 2), -2.5e6);
  }
}

TEST_F(ThermoState, FiveCoefficientStateOfFluidAndSolid) {
  species(poly5_species, 2);
  grid({{1, 6}, {-1, 2}}, 2);
  module_material::SolidRow solid_row = solid(-1);
  solid_row.cp = 800.0;
  set_materials({fluid(1)}, {solid_row});
  std::vector<double> t;
  for (int i = 1; i <= g().NALLCV; ++i) {
    t.push_back(250.0 + 137.0 * i);
    f_.TEMPERATURE(i, 1) = t.back();
    f_.MASS_FRACTION(i, 1, 1) = 0.1 * (i % 7);
    f_.MASS_FRACTION(i, 2, 1) = 1.0 - 0.1 * (i % 7);
  }
  solver::init_thermo_state(g(), lg_.mat_cal, level(f_.TEMPERATURE), level(f_.MASS_FRACTION), whole(p_.cv_spcenth),
                            whole(p_.cv_spccp), level(f_.ENTHALPY), whole(p_.cv_cp), whole(p_.cv_gasconst));
  for (const int i : cvs(1)) {
    const double T = t[static_cast<std::size_t>(i - 1)];
    const double y1 = f_.MASS_FRACTION(i, 1, 1);
    // h_s = HO + the integral of cp from 298.15 K, written out.
    const double h1 = 900.0 * (T - 298.15) + 0.05 * (T * T - 298.15 * 298.15);
    const double h2 = -2.5e6 + 1500.0 * (T - 298.15) + 0.5 * (T * T - 298.15 * 298.15) -
                      1.0e-4 / 3.0 * (std::pow(T, 3) - std::pow(298.15, 3)) +
                      2.0e-8 / 4.0 * (std::pow(T, 4) - std::pow(298.15, 4));
    EXPECT_NEAR(p_.cv_spcenth(i, 1), h1, 1e-9 * std::abs(h1));
    EXPECT_NEAR(p_.cv_spcenth(i, 2), h2, 1e-12 * std::abs(h2));
    EXPECT_NEAR(p_.cv_spccp(i, 1), 900.0 + 0.1 * T, 1e-12 * 900.0);
    EXPECT_NEAR(f_.ENTHALPY(i, 1), y1 * h1 + (1 - y1) * h2, 1e-9 * std::abs(h2));
    EXPECT_NEAR(p_.cv_gasconst(i), y1 * 8.314 / 0.032 + (1 - y1) * 8.314 / 0.1, 1e-13 * 259.8);
  }
  for (const int i : cvs(2)) {
    EXPECT_EQ(p_.cv_cp(i), 800.0);
    EXPECT_EQ(f_.ENTHALPY(i, 1), 800.0 * t[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(p_.cv_gasconst(i), 1.0);
    for (int s = 1; s <= 2; ++s) {
      EXPECT_EQ(p_.cv_spccp(i, s), 800.0);
      EXPECT_EQ(p_.cv_spcenth(i, s), f_.ENTHALPY(i, 1));
    }
  }

  offset_start(t);
  h2t(g().NALLCV);
  for (int i = 1; i <= g().NALLCV; ++i)
    EXPECT_NEAR(f_.TEMPERATURE(i, 1), t[static_cast<std::size_t>(i - 1)], 1e-8) << i;
}

// A zero specific heat (a control volume without species, a solid without
// CP) divides by 1e-25: the temperature stays finite and the run goes on.
TEST_F(ThermoState, ZeroSpecificHeatIsGuarded) {
  species(poly5_species, 2);
  grid({{1, 2}, {-1, 1}}, 2);
  set_materials({fluid(1)}, {solid(-1)});
  f_.TEMPERATURE.fill(321.0);
  f_.MASS_FRACTION.fill(0.0);
  f_.ENTHALPY.fill(0.0);
  h2t(g().NCV);
  for (const int i : cvs(1)) EXPECT_EQ(f_.TEMPERATURE(i, 1), 321.0);
  for (const int i : cvs(2)) EXPECT_EQ(f_.TEMPERATURE(i, 1), 0.0);
}

// A target enthalpy below every temperature's: each Newton step would take
// T below half its value, so every iterate is exactly half the one before
// and after 100 steps T = 300 / 2^100; then the family's report and stop.
TEST_F(ThermoState, NewtonWithoutConvergenceReportsAndStops) {
  struct Case {
    const char* species;
    std::string out, err;
  };
  const double t101 = std::ldexp(300.0, -100);
  const double h_last = 0.0 - 298.15 * 1000.0 + t101 * 2.0 * 1000.0;  // h of the five-coefficient species at T = 2 t101
  const Case cases[] = {
      {" &species NAME='A', WEIGHT=0.02, FLAG_A7=1, TREF=298.15, T=5000.0, 1000.0, 300.0,\n"
       "   A=3.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 3.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 /\n",
       " ### program error -2- (cal_h2t: a7)\n"
       "ICVL =    2  dt =-0.657E+04  h =-0.434E+06  h0 =-0.100E+08  cp = 0.145E+04  tmp = 0.237E-27 101\n",
       ""},
      {" &species NAME='B', WEIGHT=0.02, FLAG_A7=0, CP=1000.0, HO=0.0, TREF=298.15 /\n", "",
       " ### program error -1- (cal_h2t: a5)\n" +
           runtime::list_record("### MSG : ", 2, -1.0e7, h_last, 1000.0, t101, 300.0) + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species);
    module_species::reset();
    control::close_control_file(control::ifli);
    species(c.species, 1);
    grid({{1, 3}}, 1);
    set_materials({fluid(1)}, {});
    f_.TEMPERATURE.fill(300.0);
    f_.MASS_FRACTION.fill(1.0);
    f_.ENTHALPY.fill(0.0);
    f_.ENTHALPY(2, 1) = -1.0e7;
    control::err_unit = 0;
    EXPECT_EQ(stop_status([&] { h2t(g().NCV); }), 15);
    EXPECT_EQ(out(), c.out);
    EXPECT_EQ(err(), c.err + " STOP Subroutine name: " + (c.out.empty() ? "cal_h2t" : "cal_h2t MSG: dt too large") +
                         "\nSTOP 9999\n");
    control::err_unit = 6;
    clear_output();
  }
}

}  // namespace
