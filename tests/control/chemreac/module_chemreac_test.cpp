// The chemreac group: the reaction tables of each model (reversible and
// irreversible, third bodies, orders), the reaction summary, the counted
// faults with their closing, the faults that end the program at once, the
// counting pass, the size and species-count tests, and the preprocessor's
// build.
#include "control/module_chemreac.hpp"

#include <string>
#include <vector>

#include "control/harness.hpp"
#include "control/module_material.hpp"
#include "control/module_species.hpp"
#include "control/status_report.hpp"
#include "control/table_alloc.hpp"
#include "control/units.hpp"
#include "runtime/listio.hpp"

namespace {

using namespace module_chemreac;
using control::undef_d;

std::string fixture(const std::string& name) {
  return std::string(KSTRV_FIXTURES) + "/chemreac/" + name;
}

// Seven-coefficient species whose coefficient c of set 1 is c times the
// species number k, and of set 2 that plus 100.
std::string species7(const std::vector<std::string>& names) {
  std::string text;
  int k = 0;
  for (const std::string& n : names) {
    ++k;
    text += " &species NAME='" + n + "', WEIGHT=0.01, FLAG_A7=1, T=3000.0, 1000.0, 300.0, TREF=298.15, A=";
    for (int s = 1; s <= 2; ++s)
      for (int c = 1; c <= 7; ++c) text += (s + c > 2 ? ", " : "") + std::to_string(c * k + (s == 2 ? 100 : 0)) + ".0";
    text += " /\n";
  }
  return text;
}
// Five-coefficient species.
std::string species5(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names)
    text += " &species NAME='" + n + "', WEIGHT=0.02, CP=1000.0, HO=0.0, TREF=298.15 /\n";
  return text;
}

const std::vector<std::string> h2o2 = {"H2", "O2", "OH", "H2O", "H"};
const std::vector<std::string> ch4 = {"CH4", "O2", "CO2", "H2O", "N2"};

std::string rec(const std::string& text) { return " " + text + "\n"; }
std::string ints(int a) { return runtime::list_int(a); }
std::string real(double v) { return runtime::list_real8(v); }

const std::string data_error = rec("### error : data error");
const std::string closing_stop = "STOP module_chemreac\n";
std::string total(int n) { return " total error : " + ints(n) + " (module_chemreac)inputdata  \n" + closing_stop; }
std::string lack(const std::string& key, int n) { return data_error + " lack of data '" + key + "' in no." + ints(n) + "\n"; }
std::string range(const std::string& key, double v, int n, const std::string& rule = "it must be > ") {
  return data_error + " '" + key + "' =" + real(v) + "  in no." + ints(n) + "\n " + rule + real(0.0) + "\n";
}
std::string unknown(const std::string& key, const std::string& name20) {
  return data_error + rec(key + " = " + name20) + rec("unknown word") + rec("(nml_chkchr0)");
}
std::string pad20(const std::string& s) { return s + std::string(20 - s.size(), ' '); }

// Rate parameters that every model check passes.
const std::string overall_rates = "A=1.3e9, ALPHA=0.0, BETA=0.5, E=2.0e8";
const std::string elementary_rates = "AF=1.0, ALPHAF=0.0, EF=0.0";
const std::string ebu_rates = "CR1=4.0, R=2.0";

class ChemreacGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    reset_all();
    control::err_unit = 0;  // error lines apart from the summary on the console
  }
  void TearDown() override {
    control::table_limit = control::table_limit_default;
    ControlTest::TearDown();
  }
  static void reset_all() {
    module_chemreac::reset();
    module_species::reset();
    module_material::reset();
  }
  // Reads the species groups (their report dropped), then the chemreac
  // groups for `ncomp` species (the species count by default).
  int read(const std::string& species, const std::string& reactions, int ncomp = -1, bool compressible = true) {
    control_file(species + reactions, 10);
    int nspec = 0;
    for (std::size_t p = species.find("&species"); p != std::string::npos; p = species.find("&species", p + 1))
      ++nspec;
    int ierr = -1;
    module_species::inputdata(10, 6, 0, nspec, ierr);
    EXPECT_EQ(ierr, 0) << err();
    clear_output();
    module_chemreac::inputdata(10, 6, 0, ncomp < 0 ? nspec : ncomp, compressible, ierr);
    return ierr;
  }
  int reread(const std::string& species, const std::string& reactions, int ncomp = -1, bool compressible = true) {
    reset_all();
    control::close_control_file(10);
    clear_output();
    return read(species, reactions, ncomp, compressible);
  }
  // A read that must end the program: its exit status.
  int stops(const std::string& species, const std::string& reactions, int ncomp = -1) {
    return stop_status([&] { reread(species, reactions, ncomp); });
  }
};

// H2 + O2 <=> 2 OH; H + OH + M => H2O + M (a gap at position 2, no backward
// reaction); 3 H2O + H + M <=> H2 + O2 + OH + M (backward from equilibrium).
// The later groups take MODEL from the first.
const std::string elementary_set =
    " &chemreac MODEL='elementary', NLEFT='H2','O2', CLEFT=1,1, NRIGHT='OH', CRIGHT=2,\n"
    "   AF=1.7e13, ALPHAF=0.0, EF=2.0e5, AB=3.0e11, ALPHAB=0.5, EB=1.0e4, IGNITION_ITER=3 /\n"
    " &chemreac NLEFT(1)='H', NLEFT(3)='OH', 'M', CLEFT(1)=1, CLEFT(3)=1, 1, NRIGHT='H2O','M', CRIGHT=1,1,\n"
    "   AF=2.2e22, ALPHAF=-2.0, EF=0.0, AB=0.0, M=2.5, 1.0, 1.0, 12.0, 1.0 /\n"
    " &chemreac NLEFT='H2O','H','M', CLEFT=3,1,1, NRIGHT='H2','O2','OH','M', CRIGHT=1,1,1,1,\n"
    "   AF=1.0e-3, ALPHAF=1.5, EF=-4.0e3, M=5*1.0 /\n";

TEST_F(ChemreacGroup, ElementaryTablesAndSummary) {
  ASSERT_EQ(read(species7(h2o2), elementary_set), 0) << err();
  EXPECT_EQ(err(), "");
  EXPECT_EQ(nneq, 3);
  EXPECT_EQ(nreac, 3);
  EXPECT_EQ(ignition_iter, 3);
  EXPECT_EQ(MODEL, "elementary");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(reac_model(i), model_elementary);
  // Net coefficients (right less left) and their sums, per reaction.
  const double net[3][5] = {{-1, -1, 2, 0, 0}, {0, 0, -1, 1, -1}, {1, 1, 1, -3, -1}};
  const double dmole[3] = {0, -1, -1};
  for (int i = 1; i <= 3; ++i) {
    double weighted = 0.0;  // sum of net(k) * k: the set-1 polynomial sums are c times it
    for (int k = 1; k <= 5; ++k) {
      const double nu = net[i - 1][k - 1];
      EXPECT_EQ(reac_net(k, i), nu) << i << " " << k;
      EXPECT_EQ(reac_coef(k, 2, i) - reac_coef(k, 1, i), nu);
      weighted += nu * k;
    }
    EXPECT_EQ(reac_dmole(i), dmole[i - 1]);
    for (int c = 1; c <= 7; ++c) {
      EXPECT_EQ(reac_dpoly(c, 1, i), c * weighted) << i << " " << c;
      EXPECT_EQ(reac_dpoly(c, 2, i), c * weighted + 100.0 * dmole[i - 1]) << i << " " << c;
    }
  }
  EXPECT_EQ(reac_coef(3, 2, 1), 2.0);
  EXPECT_EQ(reac_coef(4, 1, 3), 3.0);
  // Rates: reversible with its own backward rate, irreversible, from equilibrium.
  EXPECT_EQ(reac_rate(1, 1, 1), 1.7e13);
  EXPECT_EQ(reac_rate(3, 1, 1), 2.0e5);
  EXPECT_EQ(reac_rate(1, 2, 1), 3.0e11);
  EXPECT_EQ(reac_rate(2, 2, 1), 0.5);
  EXPECT_EQ(reac_rate(3, 2, 1), 1.0e4);
  EXPECT_EQ(reac_rate(2, 1, 2), -2.0);
  for (int m = 1; m <= 6; ++m) EXPECT_EQ(reac_rate(m, 2, 2), 0.0);
  EXPECT_EQ(reac_rate(1, 2, 3), undef_d);
  EXPECT_EQ(reac_rate(2, 2, 3), 0.0);
  EXPECT_EQ(reac_rate(3, 2, 3), 0.0);
  // Third bodies: none for reaction 1, the efficiencies as given otherwise.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(reac_third(k, 1), -1.0);
  EXPECT_EQ(reac_third(1, 2), 2.5);
  EXPECT_EQ(reac_third(4, 2), 12.0);
  EXPECT_EQ(reac_third(5, 3), 1.0);
  // No orders outside the overall models.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(reac_order(k), 0.0);
  EXPECT_EQ(out(), read_file(fixture("elementary_summary.txt")));
}

// CH4 + 2 O2 + M => CO2 + 2 H2O, with "M" before the fuel and a gap before
// O2; the orders are CREAC at the species' own positions. Position 7 lies
// beyond the species count and is not a term.
const std::string overall_group =
    "NLEFT(1)='M', 'CH4', ' ', 'O2', NLEFT(7)='CO2', CLEFT=1,1,0,2, CREAC(2)=0.2, CREAC(4)=1.3,\n"
    "   NRIGHT='CO2','H2O', CRIGHT=1,2, M=1.0, 1.0, 1.5, 1.0, 0.4, " + overall_rates + " /\n";

TEST_F(ChemreacGroup, OverallAndFireTables) {
  ASSERT_EQ(read(species5(ch4), " &chemreac MODEL='over', " + overall_group), 0) << err();
  EXPECT_EQ(err(), "");
  EXPECT_EQ(ignition_iter, 0);
  EXPECT_EQ(reac_model(1), model_overall);
  EXPECT_EQ(reac_coef(1, 1, 1), 1.0);
  EXPECT_EQ(reac_coef(2, 1, 1), 2.0);
  EXPECT_EQ(reac_coef(3, 1, 1), 0.0);
  EXPECT_EQ(reac_coef(4, 2, 1), 2.0);
  EXPECT_EQ(reac_dmole(1), 0.0);
  EXPECT_EQ(reac_order(1), 0.2);
  EXPECT_EQ(reac_order(2), 1.3);
  EXPECT_EQ(reac_order(3), 0.0);
  const double rates[4] = {1.3e9, 0.0, 0.5, 2.0e8};
  for (int m = 1; m <= 4; ++m) EXPECT_EQ(reac_rate(m, 1, 1), rates[m - 1]);
  for (int m = 1; m <= 6; ++m) EXPECT_EQ(reac_rate(m, 2, 1), 0.0);
  EXPECT_EQ(reac_third(5, 1), 0.4);
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(reac_dpoly(c, 1, 1), 0.0);
  EXPECT_TRUE(fire_soot.is_blank());
  EXPECT_EQ(out(), read_file(fixture("overall_summary.txt")));

  // "f" is the fire model: the same tables, the fire names, no summary.
  ASSERT_EQ(reread(species5(ch4), " &chemreac MODEL='f', " + overall_group), 0) << err();
  EXPECT_EQ(reac_model(1), model_fire);
  EXPECT_EQ(reac_order(2), 1.3);
  EXPECT_EQ(reac_rate(4, 1, 1), 2.0e8);
  EXPECT_EQ(fire_soot, "SOOT");
  EXPECT_EQ(fire_co, "CO");
  EXPECT_EQ(fire_o2, "O2");
  EXPECT_EQ(fire_co2, "CO2");
  EXPECT_EQ(out(), "");

  // A later reaction naming the same species overwrites its order.
  ASSERT_EQ(reread(species5(ch4), " &chemreac MODEL='overall', " + overall_group +
                                      " &chemreac NLEFT='O2','CH4', CLEFT=1,1, CREAC=0.7, 0.0, NRIGHT='CO2',"
                                      " CRIGHT=1, " + overall_rates + " /\n"),
            0)
      << err();
  EXPECT_EQ(reac_order(1), 0.0);
  EXPECT_EQ(reac_order(2), 0.7);
}

TEST_F(ChemreacGroup, EddyBreakUpTables) {
  // "M" on the left is not a term: fuel and oxidizing agent are CH4 and O2.
  const std::string sides = "NLEFT='CH4','O2','M', CLEFT=1,2,1, M=5*1.0, NRIGHT='CO2','H2O', CRIGHT=1,2, ";
  ASSERT_EQ(read(species5(ch4), " &chemreac MODEL='eddybreakup', " + sides + ebu_rates + " /\n"), 0) << err();
  const double without_cr2[6] = {1.0, 2.0, 4.0, 0.0, 2.0, 10.0};
  for (int m = 1; m <= 6; ++m) EXPECT_EQ(reac_rate(m, 1, 1), without_cr2[m - 1]);
  EXPECT_EQ(reac_third(1, 1), 1.0);
  EXPECT_EQ(out(), "");
  ASSERT_EQ(reread(species5(ch4), " &chemreac MODEL='eddy', " + sides + ebu_rates + ", CR2=0.5 /\n"), 0) << err();
  const double with_cr2[6] = {1.0, 2.0, 4.0, 0.5, 2.0, 0.0};
  for (int m = 1; m <= 6; ++m) EXPECT_EQ(reac_rate(m, 1, 1), with_cr2[m - 1]);
}

TEST_F(ChemreacGroup, FiveCoefficientElementaryTakesAGivenBackwardRate) {
  // No polynomial sets: the sums stay 0, the backward rate as given.
  const std::string eq = " &chemreac MODEL='elementary', NLEFT='CH4', CLEFT=1, NRIGHT='CO2', CRIGHT=1, " +
                         elementary_rates;
  ASSERT_EQ(read(species5(ch4), eq + ", AB=0.0 /\n" + eq + ", AB=2.0, ALPHAB=0.5, EB=3.0 /\n"), 0) << err();
  EXPECT_EQ(reac_rate(1, 2, 1), 0.0);
  EXPECT_EQ(reac_rate(1, 2, 2), 2.0);
  EXPECT_EQ(reac_rate(3, 2, 2), 3.0);
  for (int i = 1; i <= 2; ++i)
    for (int side = 1; side <= 2; ++side)
      for (int c = 1; c <= 7; ++c) EXPECT_EQ(reac_dpoly(c, side, i), 0.0);
}

TEST_F(ChemreacGroup, MixedModelsChooseTheSummaryByTheLastReaction) {
  const std::string overall = " &chemreac MODEL='overall', NLEFT='H2','O2', CLEFT=2,1, CREAC=1.0,1.0, NRIGHT='H2O',"
                              " CRIGHT=2, " + overall_rates + " /\n";
  // An elementary reaction after an overall one: every reaction as an
  // equation, under the first reaction's model word.
  ASSERT_EQ(read(species7(h2o2), overall + " &chemreac MODEL='elementary', NLEFT='H2','O2', CLEFT=1,1,"
                                           " NRIGHT='H2','O2', CRIGHT=2,1, " + elementary_rates + " /\n"),
            0)
      << err();
  // H2 on both sides is accepted for the elementary model.
  EXPECT_EQ(reac_net(1, 2), 1.0);
  EXPECT_EQ(reac_net(2, 2), 0.0);
  const std::string s = out();
  EXPECT_EQ(s.substr(0, 81 + 42 + 34), std::string(80, '-') + "\nchemical reaction model     : overall    \n"
                                       "number of chemical equation :   2\n");
  // Side texts of 24 columns; a coefficient of 2 writes the name twice.
  const std::string line1 = "  1  H2     + H2     + O2    " "  => " "H2O    + H2O   " + std::string(9, ' ');
  const std::string line2 = "  2  H2     + O2    " + std::string(9, ' ') + " <=> " "H2     + H2     + O2    ";
  EXPECT_NE(s.find("\n" + line1 + "\n"), std::string::npos) << s;
  EXPECT_NE(s.find("\n" + line2 + "\n"), std::string::npos) << s;
  // An eddy-break-up reaction last: no summary.
  ASSERT_EQ(reread(species7(h2o2), overall + " &chemreac MODEL='eddybreakup', NLEFT='H2','O2', CLEFT=1,1,"
                                             " NRIGHT='H2O', CRIGHT=1, " + ebu_rates + " /\n"),
            0);
  EXPECT_EQ(out(), "");
}

TEST_F(ChemreacGroup, CountAndIgnition) {
  // No group: nothing allocated, nothing written.
  ASSERT_EQ(read(species5(ch4), " &model /\n"), 0);
  EXPECT_EQ(nneq, 0);
  EXPECT_EQ(nreac, 0);
  EXPECT_TRUE(reac_model.empty());
  EXPECT_TRUE(reac_coef.empty());
  EXPECT_EQ(out() + err(), "");

  const std::string one = " &chemreac MODEL='overall', NLEFT='CH4', CLEFT=1, CREAC=1.0, NRIGHT='CO2', CRIGHT=1, " +
                          overall_rates;
  // The warning needs two reactions and an incompressible flow.
  ASSERT_EQ(reread(species5(ch4), one + ", IGNITION_ITER=-5 /\n", -1, false), 0);
  EXPECT_EQ(err(), "");
  EXPECT_EQ(ignition_iter, 0);
  ASSERT_EQ(reread(species5(ch4), one + ", IGNITION_ITER=3 /\n" + one + " /\n", -1, false), 0);
  EXPECT_EQ(err(), rec(" ### Warning: Chemical reaction must use compressible or low-Mach approximation"));
  EXPECT_EQ(ignition_iter, 3);
  ASSERT_EQ(reread(species5(ch4), one + " /\n" + one + ", IGNITION_ITER=7 /\n", -1, true), 0);
  EXPECT_EQ(err(), "");
  EXPECT_EQ(ignition_iter, 7);
  EXPECT_EQ(nreac, 2);
}

struct Counted {
  std::string species;
  std::string groups;
  std::string lines;  // before the total line
  int total;
};

TEST_F(ChemreacGroup, CountedFaultsCloseWithTheirTotal) {
  const std::string s5 = species5(ch4);
  const std::string s7 = species7(h2o2);
  const std::string ov = " &chemreac MODEL='overall', NLEFT='CH4','O2', CLEFT=1,2, CREAC=1.0,1.0,"
                         " NRIGHT='CO2','H2O', CRIGHT=1,2, ";
  const std::string el = " &chemreac MODEL='elementary', NLEFT='H2','O2', CLEFT=1,1, NRIGHT='OH', CRIGHT=2, ";
  const std::string eb = " &chemreac MODEL='eddybreakup', NLEFT='CH4','O2', CLEFT=1,2, NRIGHT='CO2', CRIGHT=1, ";
  const Counted cases[] = {
      {s5, ov + "A=0.0, ALPHA=0.0, BETA=0.0, E=1.0 /\n", range("a", 0.0, 1), 1},
      // The overall parameters carry number 1 in every reaction.
      {s5, ov + overall_rates + " /\n" + ov + "E=-1.0 /\n",
       lack("a", 1) + lack("alpha", 1) + lack("beta", 1) + range("e", -1.0, 1), 4},
      // Orders: checked at the positions of the left-side species; a
      // negative one ends the check.
      {s5, " &chemreac MODEL='overall', NLEFT='CH4','M','O2', CLEFT=3*1, CREAC(1)=1.0, M=5*1.0,"
           " NRIGHT='CO2', CRIGHT=1, " + overall_rates + " /\n",
       lack("creac(i)", 3), 1},
      {s5, " &chemreac MODEL='overall', NLEFT='CH4','O2', CLEFT=1,1, CREAC=-1.0, NRIGHT='CO2', CRIGHT=1, " +
               overall_rates + " /\n",
       range("creac(i)", -1.0, 1, "it must be >= "), 1},
      {s7, el.substr(0, el.find("NLEFT")) + "NLEFT='H2','O2', CLEFT=1,1, NRIGHT='OH', CRIGHT=2, EF=1.0 /\n" +
               el + "AF=0.0, ALPHAF=1.0 /\n",
       lack("af", 1) + lack("alphaf", 1) + range("af", 0.0, 2) + lack("ef", 2), 4},
      {s5, eb + "CR2=0.0 /\n", lack("cr1", 1) + range("cr2", 0.0, 1) + lack("r", 1), 3},
      {s5, eb + "CR1=-4.0, R=0.0 /\n", range("cr1", -4.0, 1) + range("r", 0.0, 1), 2},
      // A name that is not a species: counted as a term, reported; the
      // overall step reports it again.
      {s7, el.substr(0, el.find("NLEFT")) + "NLEFT='h2','O2', CLEFT=1,1, NRIGHT='OH', CRIGHT=2, " +
               elementary_rates + " /\n",
       unknown("nleft", pad20("h2")) + rec("did not identify species name in equation" + ints(1)), 1},
      {s5, " &chemreac MODEL='overall', NLEFT='CH4','o2', CLEFT=1,1, CREAC=1.0,1.0, NRIGHT='CO2', CRIGHT=1, " +
               overall_rates + " /\n",
       unknown("nleft", pad20("o2")) + rec("did not identify species name in equation" + ints(1)) +
           unknown("nleft", pad20("o2")) + rec("did not identify species name in equation" + ints(1)) +
           unknown("nleft", pad20("o2")) + rec("'nleft' is not identified in equation" + ints(1)),
       1},
      // Coefficients: missing at "M", below 1 on the right.
      {s7, el.substr(0, el.find("NLEFT")) + "NLEFT='H2','M', CLEFT(1)=1, M=5*1.0, NRIGHT='OH', CRIGHT=2, " +
               elementary_rates + " /\n",
       data_error + rec("lack of data : cleft(i)") + rec("i =" + ints(6)), 1},
      {s7, el.substr(0, el.find("NRIGHT")) + "NRIGHT='OH', CRIGHT=0, " + elementary_rates + " /\n",
       data_error + rec("cright(i) = " + ints(0)) + rec("it must be > 0") + rec("i =" + ints(3)), 1},
      // Too many terms for the elementary model; a left side of one species
      // for the eddy-break-up model.
      {s7, " &chemreac MODEL='elementary', NLEFT='H2','O2','OH','H', CLEFT=4*1, NRIGHT='H2O', CRIGHT=1, " +
               elementary_rates + " /\n",
       rec("### error-2 : data error") + rec("too much data in equation " + ints(1)) +
           rec("elementary model affords 3 species in side."),
       1},
      {s5, " &chemreac MODEL='eddybreakup', NLEFT='CH4', CLEFT=1, NRIGHT='CO2', CRIGHT=1, " + ebu_rates + " /\n",
       rec("### error-3 : data error") + rec("no. of elements of nleft =" + ints(1)) + rec("it must be 2") +
           rec("nleft(1) = name of fuel") + rec("nleft(2) = name of oxidizing agent"),
       1},
      // A third body needs every efficiency M(1..ncomp).
      {s7, el.substr(0, el.find("NRIGHT")) + "NLEFT(3)='M', CLEFT(3)=1, M=2.0, 1.0, 1.0, NRIGHT='OH', CRIGHT=2, " +
               elementary_rates + " /\n",
       lack("m(i)", 4) + lack("m(i)", 5), 2},
      // A backward rate from equilibrium needs the seven-coefficient
      // polynomials; the equation without AB is named.
      {s5, " &chemreac MODEL='elementary', NLEFT='CH4', CLEFT=1, NRIGHT='CO2', CRIGHT=1, " + elementary_rates +
               ", AB=0.0 /\n &chemreac NLEFT='O2', CLEFT=1, NRIGHT='CO2', CRIGHT=1, " + elementary_rates + " /\n",
       data_error +
           rec("lack of data 'ab': the equilibrium needs the seven-coefficient polynomials (flag_a7=1) in no." + ints(2)),
       1},
  };
  for (const Counted& c : cases) {
    EXPECT_EQ(stops(c.species, c.groups), 1) << c.groups;
    EXPECT_EQ(err(), c.lines + total(c.total)) << c.groups;
  }
  // The summary comes before the closing.
  EXPECT_EQ(stops(s5, ov + "A=0.0, ALPHA=0.0, BETA=0.0, E=1.0 /\n"), 1);
  EXPECT_EQ(out().substr(0, 80), std::string(80, '-'));
  EXPECT_NE(out().find("       forward reaction :    0.000E+00\n"), std::string::npos) << out();
  // A side without any species still prints: the third body's " + M" is
  // cut to the side text's columns.
  EXPECT_EQ(stops(s7, " &chemreac MODEL='elementary', NLEFT='x','M', CLEFT=1,1, M=5*1.0, NRIGHT='OH', CRIGHT=1, " +
                          elementary_rates + " /\n"),
            1);
  EXPECT_NE(out().find("\n  1  M" + std::string(23, ' ') + " <=> OH     + M"), std::string::npos) << out();
}

struct Fatal {
  std::string groups;
  std::string lines;
  int status;
};

TEST_F(ChemreacGroup, FaultsThatEndTheProgramAtOnce) {
  const std::string rates = ", CREAC=3*1.0, " + overall_rates + " /\n";
  const std::string stop_dup = "STOP stop at chk_dup\n";
  const Fatal cases[] = {
      {" &chemreac MODEL='overall', NLEFT='H2','O2','H2', CLEFT=3*1, NRIGHT='H2O', CRIGHT=1" + rates,
       data_error + rec("duplicated data : nleft(i)=nleft(j)=" + pad20("H2")) + rec("i,j =" + ints(1) + ints(3)) +
           stop_dup,
       1},
      {" &chemreac MODEL='elementary', NLEFT='H2', CLEFT=1, NRIGHT='OH','H2O','OH', CRIGHT=3*1, " + elementary_rates +
           " /\n",
       data_error + rec("duplicated data : nright(i)=nright(j)=" + pad20("OH")) + rec("i,j =" + ints(1) + ints(3)) +
           stop_dup,
       1},
      {" &chemreac MODEL='overall', NLEFT='H2','O2', CLEFT=1,1, NRIGHT='H2O','H2', CRIGHT=1,1" + rates,
       data_error + rec("duplicated data : nleft(i)=nright(j)=" + pad20("H2")) + rec("i,j =" + ints(1) + ints(2)) +
           "STOP stop at chk_lr\n",
       1},
      // Position ncomp + 1 is still compared across the sides.
      {" &chemreac MODEL='overall', NLEFT='H2', NLEFT(6)='X', CLEFT=1, NRIGHT='H2O', NRIGHT(6)='X', CRIGHT=1" + rates,
       data_error + rec("duplicated data : nleft(i)=nright(j)=" + pad20("X")) + rec("i,j =" + ints(6) + ints(6)) +
           "STOP stop at chk_lr\n",
       1},
      {" &chemreac MODEL='overall', NLEFT='H2','O2', CLEFT=2,1" + rates,
       rec("### error-1 : data error") + rec("lack of data in equation " + ints(1)) +
           rec("### error : nol & nor= " + ints(2) + ints(0)) + "STOP nol<1 or nor<1\n",
       1},
      // Model words: unknown, ambiguous, and omitted (a blank field).
      {" &chemreac MODEL='burn' /\n",
       data_error + rec("model = " + pad20("burn")) + rec("unknown word") + rec("(nml_chkchr0)") + total(1), 1},
      {" &chemreac MODEL='e' /\n",
       data_error + rec("model = " + pad20("e")) + rec("ambiguous word") + rec("(nml_chkchr0)") + total(1), 1},
      {" &chemreac NLEFT='H2' /\n", data_error + rec("lack of data : model") + rec("(nml_chkchr0)") + total(1), 1},
      // A first group without MODEL does not take the word the counting pass
      // read last.
      {" &chemreac NLEFT='H2' /\n &chemreac MODEL='overall' /\n",
       data_error + rec("lack of data : model") + rec("(nml_chkchr0)") + total(1), 1},
  };
  for (const Fatal& c : cases) {
    EXPECT_EQ(stops(species7(h2o2), c.groups), c.status) << c.groups;
    EXPECT_EQ(err(), c.lines) << c.groups;
  }
}

TEST_F(ChemreacGroup, UnreadableGroupsAreCountedThenClosed) {
  const std::string good = " &chemreac MODEL='overall' /\n";
  // An unknown key, and a position beyond the per-term keys.
  EXPECT_EQ(stops(species7(h2o2), good + " &chemreac COLOR=1 /\n" + good + " &chemreac NLEFT(202)='H2' /\n"), 1);
  const std::string report = " ### error : read error\n namelist = chemreac\n iostat =#\n (nml_errmsg0)\n";
  EXPECT_EQ(testing_control::mask_status(err()),
            report + rec(" ### ERR: sequence no. of the namelist =" + ints(2)) + report +
                rec(" ### ERR: sequence no. of the namelist =" + ints(4)) + total(2));
  EXPECT_EQ(nneq, 4);
  EXPECT_TRUE(reac_model.empty());
}

TEST_F(ChemreacGroup, SpeciesCountChecks) {
  const std::string group = " &chemreac MODEL='overall' /\n";
  // Above the tables' limit: the size report, before the species test.
  EXPECT_EQ(stops(species7(h2o2), group, 201), 1);
  EXPECT_EQ(err(), rec("### error : parameter error") + rec("mcomp =" + ints(200)) + rec("it must be >=" + ints(201)) +
                       rec("reset mcomp in (module_chemreac)inputdata  ") + rec("(nml_chksiz)") + total(1));
  // Other than the species group's count: the species module's test.
  EXPECT_EQ(stops(species7(h2o2), group, 4), 15);
  EXPECT_EQ(out(), " ### program error -1- (module_species)    (chkncomp)\n sbnm=(module_chemreac)inputdata  \n");
  EXPECT_EQ(err(), " STOP Subroutine name: module_species/chkncomp\nSTOP 9999\n");
}

TEST_F(ChemreacGroup, FailedAllocationCloses) {
  // The species tables first, then a limit below the reaction tables' extent.
  control_file(species7(h2o2) + " &chemreac MODEL='overall' /\n", 10);
  int ierr = 0;
  module_species::inputdata(10, 6, 0, 5, ierr);
  ASSERT_EQ(ierr, 0);
  clear_output();
  control::table_limit = 4;
  bool compressible = true;
  EXPECT_EQ(stop_status([&] { module_chemreac::inputdata(10, 6, 0, 5, compressible, ierr); }), 1);
  EXPECT_EQ(err(), rec("### error : allocation failed") + total(1));
  EXPECT_TRUE(reac_third.empty());
}

TEST_F(ChemreacGroup, PreprocessorBuild) {
  control::set_build(control::Build::pre);
  const std::vector<std::string> names = {"C3H8", "O2", "CO2", "H2O", "SOOT", "CO"};
  const std::string fire = " &chemreac MODEL='fire', NLEFT='C3H8','O2', CLEFT=1,5, CREAC=1.0,1.0,"
                           " NRIGHT='CO2','H2O', CRIGHT=3,4, IGNITION_ITER=4, " + overall_rates;
  // The fuel data are required.
  EXPECT_EQ(stops(species5(names), fire + " /\n"), 1);
  EXPECT_EQ(err(), lack("WM_fuel", 1) + lack("C_fuel", 1) + lack("nu_fuel", 1) + lack("Y_SOOT", 1) + total(4));
  // Given, they correct the coefficients for soot and carbon monoxide;
  // no ignition count is kept.
  control::set_build(control::Build::pre);
  ASSERT_EQ(reread(species5(names), fire + ", WM_FUEL=0.044, NU_FUEL=1.0, C_FUEL=3.0, Y_SOOT=0.01 /\n"), 0) << err();
  EXPECT_EQ(out(), read_file(fixture("fire_stoichiometry.txt")));
  EXPECT_EQ(reac_coef(5, 2, 1), 0.01 * 0.044 * 1.0 / 0.012);
  EXPECT_EQ(reac_coef(4, 2, 1), 4.0);
  EXPECT_EQ(ignition_iter, 0);
  // The four species must exist.
  control::set_build(control::Build::pre);
  EXPECT_EQ(stops(species5({"C3H8", "O2", "CO2", "H2O"}),
                  fire + ", WM_FUEL=0.044, NU_FUEL=1.0, C_FUEL=3.0, Y_SOOT=0.01 /\n"),
            1);
  EXPECT_EQ(err(), data_error + rec("lack of species 'SOOT' for the fire model in no." + ints(1)) + data_error +
                       rec("lack of species 'CO' for the fire model in no." + ints(1)) + total(2));
}

}  // namespace
