// The elementary law: a backward rate from the equilibrium constant of the
// seven-coefficient polynomials balances the forward rate at equilibrium,
// in both forms of its exponent, whose literal constants are those of the
// solver; a given or absent backward rate; third bodies; and no source
// outside the computed fluids.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "reac_harness.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace {

using namespace testing_transport;

using Set = std::array<double, 7>;
struct Species7 {
  const char* name;
  double weight;
  Set upper, lower;  // above the switch temperature 1000 K, and at or below it
};

std::string number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}
std::string groups7(const std::vector<Species7>& sp) {
  std::string t;
  for (const Species7& s : sp) {
    t += " &species NAME='" + std::string(s.name) + "', WEIGHT=" + number(s.weight) +
         ", FLAG_A7=1, T=3000.0, 1000.0, 300.0, TREF=298.15, A=";
    for (int r = 0; r < 2; ++r)
      for (int j = 0; j < 7; ++j) t += (r + j > 0 ? ", " : "") + number((r == 0 ? s.upper : s.lower)[j]);
    t += " /\n";
  }
  return t;
}

const Set& set_at(const Species7& s, double T) { return T > 1000.0 ? s.upper : s.lower; }

// dG/(R T) of one species in the species-by-species form (with 0.33333 for
// the a4 term of the entropy), and the same with exact fractions.
double g_species(const Set& a, double T) {
  const double h = a[0] + a[1] * T / 2 + a[2] * T * T / 3 + a[3] * T * T * T / 4 + a[4] * std::pow(T, 4) / 5 + a[5] / T;
  const double s = a[0] * std::log(T) + a[1] * T + a[2] * T * T / 2 + 0.33333 * a[3] * T * T * T +
                   a[4] * std::pow(T, 4) / 4 + a[6];
  return h - s;
}
// The common-switch form of an equation's combined coefficients c, with
// 0.05 rounded to single precision for c5.
double g_common(const Set& c, double T) {
  return c[0] * (1 - std::log(T)) - c[1] * T / 2 - c[2] * T * T / 6 - c[3] * T * T * T / 12 -
         0.05000000074505806 * c[4] * std::pow(T, 4) + c[5] / T - c[6];
}

class ReacElementary : public ReactionTest {
 protected:
  // Temperatures on both sides of the switch and at it (the lower set).
  void temperatures() {
    const double T[3] = {800.0, 1000.0, 1500.0};
    for (int i = 1; i <= g().NALLCV; ++i) f_.TEMPERATURE(i, 1) = i <= 3 ? T[i - 1] : 1200.0;
  }
  void concentrations(const std::vector<double>& c) {
    for (int i = 1; i <= g().NALLCV; ++i)
      for (std::size_t s = 0; s < c.size(); ++s) p_.cv_conc(i, static_cast<int>(s) + 1) = c[s];
  }
  void run() {
    p_.cv_spcsrc.fill(0.0);
    solver::reac_elementary(1, module_chemreac::nreac, g(), lg_.mat_cal, f_, p_, w_);
  }
};

double kf(double AF, double alpha, double EF, double T) {
  return AF * std::pow(T, alpha) * std::exp(-EF / (8.314 * T));
}

// S1 + S2 + S4 <=> S3 + S4, S4 a catalyst; polynomials without the a4 and
// a5 terms, whose literals then play no part.
const std::vector<Species7> plain = {
    {"S1", 0.002, {3.0, 1e-3, -2e-7, 0, 0, -1000.0, 4.0}, {3.2, 0.8e-3, -1e-7, 0, 0, -1100.0, 3.5}},
    {"S2", 0.032, {3.5, 0.5e-3, -1e-7, 0, 0, 500.0, 5.0}, {3.4, 0.6e-3, -1.2e-7, 0, 0, 450.0, 5.5}},
    {"S3", 0.034, {5.0, 1.5e-3, -3e-7, 0, 0, -8000.0, 2.0}, {5.2, 1.2e-3, -2e-7, 0, 0, -8200.0, 1.5}},
    {"S4", 0.028, {2.5, 0, 0, 0, 0, -745.0, 4.37}, {2.5, 0, 0, 0, 0, -745.0, 4.37}},
};
const std::string catalysed =
    " &chemreac MODEL='elementary', NLEFT='S1','S2','S4', CLEFT=1,1,1, NRIGHT='S3','S4', CRIGHT=1,1,"
    " AF=3.0e6, ALPHAF=0.5, EF=4.0e4 /\n";

TEST_F(ReacElementary, EquilibriumCompositionsGiveNoNetRateInBothForms) {
  read(groups7(plain) + catalysed, 4);
  ASSERT_TRUE(module_species::same_tmid);
  temperatures();
  for (const bool common : {true, false}) {
    SCOPED_TRACE(common ? "common switch temperature" : "species by species");
    module_species::same_tmid = common;
    for (int i = 1; i <= 3; ++i) {
      // Kc = exp(-dG/(R T)) (101325 / (8.314 T))^dn, dn = -1.
      const double T = f_.TEMPERATURE(i, 1);
      double G = 0.0;
      const double dnu[4] = {-1, -1, 1, 0};
      for (int s = 0; s < 4; ++s) G += dnu[s] * g_species(set_at(plain[static_cast<std::size_t>(s)], T), T);
      const double Kc = std::exp(-G) * (8.314 * T / 101325.0);
      const double c1 = 0.5 * i, c2 = 2.0;
      const double c[4] = {c1, c2, Kc * c1 * c2, 3.0};
      for (int s = 1; s <= 4; ++s) p_.cv_conc(i, s) = c[s - 1];
    }
    run();
    for (int i = 1; i <= 3; ++i) {
      const double T = f_.TEMPERATURE(i, 1);
      const double forward = kf(3.0e6, 0.5, 4.0e4, T) * p_.cv_conc(i, 1) * p_.cv_conc(i, 2) * p_.cv_conc(i, 4);
      for (int s = 1; s <= 3; ++s)
        EXPECT_LE(std::abs(p_.cv_spcsrc(i, s)), 1e-10 * forward * plain[static_cast<std::size_t>(s - 1)].weight)
            << i << " " << s;
      EXPECT_EQ(p_.cv_spcsrc(i, 4), 0.0) << "the catalyst at " << i;
    }
  }
}

struct FormCase {
  const char* name;
  double a4, a5;  // of S3, both sets
  bool agree;     // the two forms within 1e-6
};

TEST_F(ReacElementary, BothFormsOfTheExponentWithTheirLiterals) {
  // With S1 absent only the backward rate of S1 + S2 + S4 <=> S3 + S4
  // acts: kb = -source(S3) / (C3 C4 W3).
  const FormCase cases[] = {
      {"small a4 and a5: the forms agree", 2e-12, 3e-16, true},
      {"a large a4: 0.33333 of the species form parts them", 1e-7, 0.0, false},
      // 0.05 in single precision moves G by about 1e-9 here: within the
      // forms' agreement, far outside the rate's 1e-12.
      {"an a5 that shows the common form's constant", 0.0, 1e-12, true},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Species7> sp = plain;
    for (Set* s : {&sp[2].upper, &sp[2].lower}) {
      (*s)[3] = c.a4;
      (*s)[4] = c.a5;
    }
    read(groups7(sp) + catalysed, 4);
    temperatures();
    concentrations({0.0, 2.0, 1.5, 3.0});
    double kb[2][3];
    for (const bool common : {true, false}) {
      module_species::same_tmid = common;
      run();
      for (int i = 1; i <= 3; ++i) {
        const double T = f_.TEMPERATURE(i, 1);
        const double dnu[4] = {-1, -1, 1, 0};
        double G = 0.0;
        if (common) {
          Set comb{};
          for (int s = 0; s < 4; ++s)
            for (int j = 0; j < 7; ++j) comb[j] += dnu[s] * set_at(sp[static_cast<std::size_t>(s)], T)[j];
          G = g_common(comb, T);
        } else {
          for (int s = 0; s < 4; ++s) G += dnu[s] * g_species(set_at(sp[static_cast<std::size_t>(s)], T), T);
        }
        // kb = kf (8.314 T / 101325)^dn exp(G), dn = -1.
        const double got = -p_.cv_spcsrc(i, 3) / (1.5 * 3.0 * sp[2].weight);
        expect_rel(got, kf(3.0e6, 0.5, 4.0e4, T) * (101325.0 / (8.314 * T)) * std::exp(G), 1e-12,
                   "kb at " + std::to_string(i));
        kb[common ? 0 : 1][i - 1] = got;
      }
    }
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(std::abs(kb[0][i] / kb[1][i] - 1.0) <= 1e-6, c.agree) << kb[0][i] << " " << kb[1][i];
  }
}

TEST_F(ReacElementary, GivenOrAbsentBackwardRatesAndThirdBodies) {
  // H + OH + M <=> H2O + M over four species; efficiencies of 1 make [M]
  // the sum of the concentrations, others weigh them.
  const std::string species = species5("H", 0.001) + species5("OH", 0.017) + species5("H2O", 0.018) +
                              species5("N2", 0.028);
  struct Case {
    const char* name;
    const char* rates;
    double kb_A, kb_alpha, kb_E;  // A = 0: no backward reaction
    double eff[4];                // all 0: no third body ([M] = 1)
  };
  const Case cases[] = {
      {"forward only", "AB=0.0", 0, 0, 0, {0, 0, 0, 0}},
      {"its own backward rate", "AB=5.0e7, ALPHAB=-0.5, EB=4.5e5", 5.0e7, -0.5, 4.5e5, {0, 0, 0, 0}},
      {"third body, efficiencies 1", "AB=0.0", 0, 0, 0, {1, 1, 1, 1}},
      {"third body, weighted", "AB=5.0e7, ALPHAB=-0.5, EB=4.5e5", 5.0e7, -0.5, 4.5e5, {2.5, 0, 12.0, 0.4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool third = c.eff[0] + c.eff[1] + c.eff[2] + c.eff[3] > 0;
    std::string eq = " &chemreac MODEL='elementary', NLEFT='H','OH'" + std::string(third ? ",'M'" : "") +
                     ", CLEFT=1,1,1, NRIGHT='H2O', CRIGHT=1, AF=2.0e8, ALPHAF=-1.0, EF=1.0e4, " + c.rates;
    if (third) {
      eq += ", M=";
      for (int s = 0; s < 4; ++s) eq += (s ? "," : "") + number(c.eff[s]);
    }
    read(species + eq + " /\n", 4);
    temperatures();
    const double C[4] = {0.3, 0.7, 1.9, 40.0};
    concentrations({C[0], C[1], C[2], C[3]});
    p_.cv_gasconst.fill(9.0);
    p_.cv_cp.fill(9.0);
    run();
    const double W[4] = {0.001, 0.017, 0.018, 0.028};
    for (int i = 1; i <= 3; ++i) {
      const double T = f_.TEMPERATURE(i, 1);
      double M = third ? 0.0 : 1.0;
      for (int s = 0; s < 4; ++s) M += c.eff[s] * C[s];
      const double back = c.kb_A == 0 ? 0.0 : kf(c.kb_A, c.kb_alpha, c.kb_E, T) * C[2];
      const double net = (kf(2.0e8, -1.0, 1.0e4, T) * C[0] * C[1] - back) * M;
      const double want[4] = {-net * W[0], -net * W[1], net * W[2], 0.0};
      for (int s = 1; s <= 4; ++s) expect_rel(p_.cv_spcsrc(i, s), want[s - 1], 1e-13, std::to_string(s));
    }
    expect_no_source_outside_row1();
    // The scratch rates: cleared everywhere, set only where the law ran.
    for (int i = 4; i <= g().NALLCV; ++i) {
      EXPECT_EQ(p_.cv_gasconst(i), 0.0) << i;
      EXPECT_EQ(p_.cv_cp(i), 0.0) << i;
    }
  }
}

}  // namespace
