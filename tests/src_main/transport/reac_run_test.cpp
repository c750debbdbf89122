// A reaction run through the time-marching driver: the bundled cavity,
// closed and at rest (the lid held still, every wall adiabatic and
// impermeable), holding two species A and B of one molar weight and one
// constant specific heat, with one first-order "overall" equation A => B
// of rate constant k = 1/s and steps of k dt = 0.01. Every step runs
// main01's inner iterations: the reaction sources, then the enthalpy and
// species step. The first step (number 0) is not ignited.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "control/module_species.hpp"
#include "src_main/driver/main01.hpp"
#include "runtime/stop.hpp"
#include "src_main/driver/run_harness.hpp"

namespace {

using testing_driver::CavityRun;

constexpr double weight = 0.03;   // kg/mol, both species
constexpr double cp = 1000.0;     // J/(kg K), both species
constexpr double tref = 298.15;   // K
constexpr double T0 = 300.0;      // K, the cavity's initial temperature
// The activation energy, J/mol: the reader takes none below or at 0; A is
// set to give k = 1/s at T0, and over the temperatures of these runs k
// stays within 1e-4 of it.
constexpr double E = 1.0;

std::string number(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.17g", v);
  return s;
}

// A species group of constant cp and formation enthalpy ho at tref: five
// coefficients (CP, HO), or seven (a1 = cp / R_s, a6 = ho / R_s - a1 tref,
// both sets alike).
std::string species(const std::string& name, double ho, bool seven) {
  std::string text = " &species NAME='" + name + "', WEIGHT=" + number(weight) + ", TREF=" + number(tref) +
                     ", LEWIS=1.0,\n";
  if (!seven) return text + "   FLAG_A7=0, CP=" + number(cp) + ", HO=" + number(ho) + " /\n";
  const double r = module_species::gas_constant / weight;
  const double a1 = cp / r, a6 = ho / r - a1 * tref;
  const std::string set = number(a1) + ", 0, 0, 0, 0, " + number(a6) + ", 0";
  return text + "   FLAG_A7=1, T=5000.0, 1000.0, 200.0, A=" + set + ",\n     " + set + " /\n";
}

class ReactionRun : public CavityRun {
 protected:
  // The cavity with A and B of formation enthalpies ho_a and ho_b in place
  // of its species, A alone at the start, and the equation A => B; started.
  void start_box(double ho_a, double ho_b, bool seven) {
    const std::string text = read_file((testing_driver::cavity_dir() / "fort.1").string());
    const std::size_t from = text.find(" &species"), to = text.find(" &time");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const std::string groups =
        species("A", ho_a, seven) + species("B", ho_b, seven) +
        " &chemreac MODEL='overall', NLEFT='A', CLEFT=1, CREAC=1.0, NRIGHT='B', CRIGHT=1,\n"
        "   A=" + number(std::exp(E / (module_species::gas_constant * T0))) + ", ALPHA=0.0, BETA=0.0, E=" +
        number(E) + " /\n";
    try {
      ASSERT_TRUE(start({{text.substr(from, to - from), groups},
                         {"NCOMP=1 /", "NCOMP=2 /"},
                         {"TRBMDL='no' /", "TRBMDL='no', CAL_REAC=1 /"},
                         {"U=1.,", "U=0.,"},
                         {"YS=1.0,", "YS=1.0, 0.0,"},
                         {"YS=0. /", "YS=0., 0. /"},
                         {"YS=0. /", "YS=0., 0. /"}},
                        {{"MXCOMP  =         1, NNCOMP =         1", "MXCOMP  =         2, NNCOMP =         2"}}))
          << out();
    } catch (const runtime::StopRequest& e) {
      FAIL() << "stop " << e.status << "\n" << out();
    }
  }
  // The extremes over the control volumes of the fraction of species k, of
  // |Y_A + Y_B - 1| and of the temperature.
  struct State {
    double y_lo = 1e300, y_hi = -1e300, sum_err = 0.0, t_lo = 1e300, t_hi = -1e300;
  };
  State state(int k) {
    const solver::Run& r = run();
    State s;
    for (int i = 1; i <= r.g.NCV; ++i) {
      const double y = r.f.MASS_FRACTION(i, k, 1), T = r.f.TEMPERATURE(i, 1);
      s.y_lo = std::min(s.y_lo, y);
      s.y_hi = std::max(s.y_hi, y);
      s.sum_err = std::max(s.sum_err, std::abs(r.f.MASS_FRACTION(i, 1, 1) + r.f.MASS_FRACTION(i, 2, 1) - 1.0));
      s.t_lo = std::min(s.t_lo, T);
      s.t_hi = std::max(s.t_hi, T);
    }
    return s;
  }
  // The unignited step 0; returns its end time.
  double first_step() {
    EXPECT_TRUE(solver::time_step(run())) << out();
    EXPECT_EQ(run().s.istep, 0);
    EXPECT_EQ(state(1).y_lo, 1.0);
    return run().s.time;
  }
};

// Without heat of reaction the fraction of A follows exp(-k t) within 1 %
// of its initial value over one time constant, step by step, the same in
// every control volume, the fractions adding up to 1 and the temperature
// staying where it was.
TEST_F(ReactionRun, FirstOrderDecayInAClosedBoxAtRest) {
  ASSERT_NO_FATAL_FAILURE(start_box(0.0, 0.0, false));
  const double t0 = first_step();
  double worst = 0.0;
  for (int n = 1; n <= 100; ++n) {
    ASSERT_TRUE(solver::time_step(run())) << out();
    const State s = state(1);
    const double exact = std::exp(-(run().s.time - t0));
    // The implicit step of a converged inner iteration: 1 / (1 + k dt)^n.
    ASSERT_NEAR(s.y_lo, std::pow(1.01, -n), 1e-9) << n;
    worst = std::max({worst, std::abs(s.y_lo - exact), std::abs(s.y_hi - exact)});
    ASSERT_LE(s.sum_err, 1e-14) << n;
    ASSERT_LE(s.y_hi - s.y_lo, 1e-9) << n;
    ASSERT_LE(std::max(s.t_hi - T0, T0 - s.t_lo), 1e-9) << n;
  }
  EXPECT_NEAR(run().s.time - t0, 1.0, 1e-12);
  EXPECT_LE(worst, 0.01);
  EXPECT_TRUE(run().s.stop);
}

// An exothermic A => B (HO 1e5 J/kg above B's) warms the box by the heat
// its conversion releases, (Y_A0 - Y_A) (HO_A - HO_B) / cp, the same within
// 1 % whether the species come in five or in seven coefficients: the first
// hold the formation enthalpy in their own enthalpy, the second take it as
// the reaction heat.
TEST_F(ReactionRun, HeatReleaseAlikeInBothPolynomialFamilies) {
  const double dho = 1.0e5;
  double rise[2] = {0.0, 0.0};
  for (const bool seven : {false, true}) {
    SCOPED_TRACE(seven ? "seven coefficients" : "five coefficients");
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(start_box(2.0e5, 2.0e5 - dho, seven));
    first_step();
    for (int n = 1; n <= 50; ++n) ASSERT_TRUE(solver::time_step(run())) << out();
    const State s = state(1);
    const double released = (1.0 - s.y_hi) * dho / cp;
    EXPECT_GT(released, 35.0);
    EXPECT_LE(s.t_hi - s.t_lo, 1e-9 * s.t_hi);
    rise[seven ? 1 : 0] = s.t_hi - T0;
    EXPECT_NEAR(rise[seven ? 1 : 0], released, 0.01 * released);
  }
  EXPECT_NEAR(rise[1], rise[0], 0.01 * rise[0]);
}

}  // namespace
