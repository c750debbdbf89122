// The species group: both polynomial forms with their reports, the Lewis
// pass, the counted faults and their total, the faults that end the run,
// the coefficient set of a temperature, failed allocations, the species
// count test and the preprocessor's build.
#include "control/module_species.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "control/module_material.hpp"
#include "harness.hpp"

namespace {

using module_species::spec_a7;
using module_species::spec_cp5;
using module_species::spec_trange;

std::string fixture(const std::string& name) {
  return std::string(KSTRV_FIXTURES) + "/thermo/" + name;
}

class SpeciesGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_species::reset();
    module_material::reset();
    control::err_unit = 0;  // error lines apart from the report on the console
  }
  int read(const std::string& text, int ncomp, control::Build b = control::Build::solver) {
    control::set_build(b);
    control_file(text, 10);
    int ierr = -1;
    module_species::inputdata(10, 6, 0, ncomp, ierr);
    return ierr;
  }
  int reread(const std::string& text, int ncomp, control::Build b = control::Build::solver) {
    module_species::reset();
    control::close_control_file(10);
    clear_output();
    return read(text, ncomp, b);
  }
  // Fluids with the given viscosity-model codes, as the material reader leaves them.
  static void fluids(std::initializer_list<int> codes) {
    module_material::nflud = static_cast<int>(codes.size());
    module_material::fluid_mat.allocate(runtime::bounds(module_material::nflud));
    int b = 0;
    for (int c : codes) module_material::fluid_mat(++b).muopt_code = c;
  }
};

const std::string data_error = " ### error : data error\n";
const std::string reading_error = " ### reading error in \"species\"\n";
const std::string reading_stop = " STOP Subroutine name:  Reading error in [&species]\nSTOP 9999\n";
const std::string range_zero = " it must be >    0.0000000000000000     \n";
std::string total(int n) {
  return " total error : " + std::string(11, ' ') + std::to_string(n) + " (module_species)    (inputdata)\n";
}
// The two five-coefficient species of the report fixture; the second takes TREF from the first.
const std::string poly5_text =
    " &species NAME='O2', WEIGHT=0.032, CP=900.0, 0.1, HO=0.0, TREF=298.15 /\n"
    " &species NAME='FUEL_LONG_NAME', WEIGHT=0.1, CP=1500.0, 1.0, -1.0e-4, 2.0e-8, HO=-2.5e6 /\n";

TEST_F(SpeciesGroup, SevenCoefficientTableAndReport) {
  // Only the first group gives FLAG_A7 = 1; the second takes it over.
  ASSERT_EQ(read(read_file(fixture("n2_h2o.nml")), 2), 0) << err();
  EXPECT_EQ(err(), "");
  EXPECT_TRUE(module_species::nasa7);
  EXPECT_EQ(module_species::ncomp, 2);
  EXPECT_EQ(module_species::spec_name(1), "N2");
  EXPECT_EQ(module_species::spec_name(2), "H2O");
  EXPECT_EQ(module_species::spec_wm(1), 0.0280134);
  EXPECT_EQ(module_species::spec_rwm(2), 1.0 / 0.0180153);
  EXPECT_EQ(module_species::spec_r(1), 8.314 * (1.0 / 0.0280134));
  // A(c, s): set 1 (above T(2)) first.
  EXPECT_EQ(spec_a7(1, 1, 1), 2.926640);
  EXPECT_EQ(spec_a7(7, 1, 1), 5.980528);
  EXPECT_EQ(spec_a7(1, 2, 1), 3.298677);
  EXPECT_EQ(spec_a7(7, 2, 2), -8.49032208E-01);
  EXPECT_EQ(spec_trange(1, 2), 3500.0);
  EXPECT_EQ(spec_trange(2, 2), 1000.0);
  EXPECT_EQ(spec_trange(3, 2), 200.0);
  EXPECT_EQ(module_species::spec_tref(2), 298.15);
  // Reference values from thermo_reference.f90 (set 2 at 298.15 K).
  EXPECT_NEAR(module_species::spec_hr(1), 1.7197768681023717E-01, 1e-11);
  EXPECT_NEAR(module_species::spec_hr(2), -2.9084816750198781E+04, 1e-9);
  EXPECT_NEAR(module_species::spec_ho(1), 5.1040662259501225E+01, 1e-9);
  EXPECT_NEAR(module_species::spec_ho(2), -1.3422544529436238E+07, 1e-6);
  EXPECT_TRUE(module_species::same_tmid);
  // The other form's tables and the Lewis tables are not created.
  EXPECT_TRUE(spec_cp5.empty());
  EXPECT_TRUE(module_species::spec_le.empty());
  EXPECT_EQ(out(), read_file(fixture("poly7_report.txt")));
}

TEST_F(SpeciesGroup, FiveCoefficientTableAndReport) {
  ASSERT_EQ(read(poly5_text, 2), 0) << err();
  EXPECT_EQ(err(), "");
  EXPECT_FALSE(module_species::nasa7);
  EXPECT_EQ(spec_cp5.lbound(1), 0);
  EXPECT_NEAR(spec_cp5(0, 1), -2.7277967112499999E+05, 1e-8);
  EXPECT_NEAR(spec_cp5(0, 2), -2.9908277689888733E+06, 1e-7);  // TREF 298.15 of O2
  EXPECT_EQ(spec_cp5(1, 2), 1500.0);
  EXPECT_EQ(spec_cp5(3, 2), -1.0e-4);
  EXPECT_EQ(spec_cp5(5, 2), 0.0);
  EXPECT_EQ(module_species::spec_ho(2), -2.5e6);
  EXPECT_TRUE(spec_a7.empty());
  EXPECT_TRUE(module_species::spec_hr.empty());
  EXPECT_EQ(out(), read_file(fixture("poly5_report.txt")));
}

TEST_F(SpeciesGroup, LewisPassForASimplifiedFluid) {
  fluids({1, 3});
  ASSERT_EQ(read(read_file(fixture("n2_h2o.nml")), 2), 0) << err();
  EXPECT_EQ(module_species::spec_le(2), 0.85);
  EXPECT_EQ(module_species::spec_rle(2), 1.0 / 0.85);
  const std::string lewis = "Lewis number of species\n N2      \n H2O     \n    1.000\n    0.850\n";
  EXPECT_EQ(out(), read_file(fixture("poly7_report.txt")) + lewis);

  // Missing and non-positive Lewis numbers are counted.
  EXPECT_EQ(reread(" &species NAME='A', WEIGHT=0.03, CP=1.0, HO=0.0, TREF=300.0 /\n"
                   " &species NAME='B', WEIGHT=0.03, CP=1.0, HO=0.0, LEWIS=0.0 /\n",
                   2),
            2);
  EXPECT_EQ(err(), data_error + " lack of data 'Lewis' in no.           1\n" + data_error +
                       " 'Lewis' =   0.0000000000000000       in no.           2\n" + range_zero + total(2));
}

struct Counted {
  std::string text;
  int ncomp;
  std::string lines;  // before the total line
  int total;
};

TEST_F(SpeciesGroup, CountedFaultsAreTotalled) {
  const std::string t7 = "FLAG_A7=1, T=3000.0, 1000.0, 300.0, TREF=298.15";
  const std::string a13 = "A=1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0";
  const Counted cases[] = {
      {" &species NAME='A', WEIGHT=0.03, CP=1.0, HO=0.0, TREF=300.0 /\n"
       " &species NAME='', WEIGHT=0.03, CP=1.0, HO=0.0 /\n",
       2, reading_error + " lack of data \"name\" in no.           2\n", 1},
      // Names that differ only in trailing blanks are one species.
      {" &species NAME='N2', WEIGHT=0.03, CP=1.0, HO=0.0, TREF=300.0 /\n"
       " &species NAME='N2  ', WEIGHT=0.03, CP=1.0, HO=0.0 /\n",
       2,
       reading_error + " duplicated data : name(i)=name(j)=N2                  \n i,j =           1           2\n", 1},
      // A name fault sets the flag to 1 over the faults counted before it.
      {" &species NAME='A', CP=1.0, HO=0.0, TREF=300.0 /\n &species NAME='', WEIGHT=0.03, CP=1.0, HO=0.0 /\n", 2,
       data_error + " lack of data 'weight' in no.           1\n" + reading_error +
           " lack of data \"name\" in no.           2\n",
       1},
      {" &species NAME='A', WEIGHT=0.0, CP=1.0, HO=0.0, TREF=300.0 /\n", 1,
       data_error + " 'weight' =   0.0000000000000000       in no.           1\n" + range_zero, 1},
      {" &species NAME='A', WEIGHT=0.03, HO=0.0, TREF=300.0 /\n", 1,
       data_error + " lack of data 'cp' in no.           1\n", 1},
      {" &species NAME='A', WEIGHT=0.03, CP=-5.0, HO=0.0, TREF=300.0 /\n", 1,
       data_error + " 'cp' =  -5.0000000000000000       in no.           1\n" + range_zero, 1},
      {" &species NAME='A', WEIGHT=0.03, CP=1.0, HO=0.0 /\n", 1,
       data_error + " lack of data 'tref' in no.           1\n", 1},
      {" &species NAME='A', WEIGHT=0.03, CP=1.0, HO=0.0, TREF=0.0 /\n", 1,
       data_error + " 'tref' =   0.0000000000000000       in no.           1\n" + range_zero, 1},
      {" &species NAME='A', WEIGHT=0.03, CP=1.0, TREF=300.0 /\n", 1,
       data_error + " lack of data 'ho' in no.           1\n", 1},
      // Seven-coefficient form: 13 coefficients, none, falling temperatures, TREF in every group.
      {" &species NAME='A', WEIGHT=0.03, " + t7 + ", " + a13 + " /\n", 1,
       data_error + " lack of data 'a' in no.           1\n \"a\" needs 14 values\n", 1},
      {" &species NAME='A', WEIGHT=0.03, " + t7 + " /\n", 1,
       data_error + " lack of data 'a' in no.           1\n \"a\" needs 14 values\n", 1},
      {" &species NAME='A', WEIGHT=0.03, " + t7 + ", " + a13 + ", 7.0, T=1000.0, 1000.0, 300.0 /\n", 1,
       reading_error + " check \"t\" of no.           1\n", 1},
      {" &species NAME='A', WEIGHT=0.03, " + t7 + ", " + a13 + ", 7.0, T=3000.0, 1000.0, 0.0 /\n", 1,
       reading_error + " check \"t\" of no.           1\n", 1},
      {" &species NAME='A', WEIGHT=0.03, " + t7 + ", " + a13 + ", 7.0 /\n &species NAME='B', WEIGHT=0.03, " + a13 +
           ", 7.0, T=3000.0, 1000.0, 300.0 /\n",
       2, data_error + " lack of data 'tref' in no.           2\n", 1},
  };
  for (const Counted& c : cases) {
    EXPECT_EQ(reread(c.text, c.ncomp), c.total) << c.text;
    EXPECT_EQ(err(), c.lines + total(c.total)) << c.text;
  }
  // The coefficients copied before the first missing one stay.
  EXPECT_EQ(reread(" &species NAME='A', WEIGHT=0.03, " + t7 + ", A(1:3,1)=1.0, 2.0, 3.0, A(5,1)=5.0 /\n", 1), 1);
  EXPECT_EQ(spec_a7(3, 1, 1), 3.0);
  EXPECT_EQ(spec_a7(5, 1, 1), 0.0);
}

TEST_F(SpeciesGroup, FaultsThatEndTheRun) {
  const std::string ok = " &species NAME='A', WEIGHT=0.03, CP=1.0, HO=0.0, TREF=300.0 /\n";
  EXPECT_EQ(stop_status([&] { read(" &species NAME='A', FLAG_A7=2 /\n" + ok, 5); }), 15);
  EXPECT_EQ(err(), " ### ERR: all flag_a7 should be 1 or 0\n" + reading_stop);

  EXPECT_EQ(stop_status([&] { reread(" &species NAME='A', FLAG_A7=1 /\n &species FLAG_A7=0 /\n", 2); }), 15);
  EXPECT_EQ(err(), " ### ERR: all flag_a7 should be 1 or 0\n"
                   " ### MSG: flag_a7=1 : NASA seven coefficient polynomial \n" + reading_stop);

  EXPECT_EQ(stop_status([&] { reread(ok + ok, 3); }), 15);
  EXPECT_EQ(err(), " ### ERR: ncomp /= nsno\n ### MSG: ncomp=            3  in fort.1 file\n"
                   " ### MSG: [&species] number :            2\n ### reading error in \"&species\"\n" + reading_stop);

  // No species group: fails unless none is expected.
  EXPECT_EQ(stop_status([&] { reread(" &model /\n", 1); }), 15);
  EXPECT_EQ(reread(" &model /\n", 0), 0);
  EXPECT_EQ(out(), " number of chemical species  :   0\n");

  // An unreadable group in the count writes nothing but the stop.
  EXPECT_EQ(stop_status([&] { reread(ok + " &species COLOR=1 /\n", 2); }), 15);
  EXPECT_EQ(err(), reading_stop);
}

TEST_F(SpeciesGroup, CoefficientSetOfATemperature) {
  // Set 1 holds a6 = 100, set 2 a6 = 200; TREF equal to T(2) takes set 2.
  const std::string a = "A=0.0, 0.0, 0.0, 0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 200.0, 0.0";
  ASSERT_EQ(read(" &species NAME='A', WEIGHT=0.03, FLAG_A7=1, T=3000.0, 1000.0, 300.0, TREF=1000.0, " + a +
                     " /\n &species NAME='B', WEIGHT=0.03, T=3000.0, 1200.0, 300.0, TREF=1000.5, " + a + " /\n",
                 2),
            0)
      << err();
  EXPECT_EQ(module_species::spec_hr(1), 200.0);
  EXPECT_EQ(module_species::spec_hr(2), 200.0);  // below its own T(2) of 1200
  EXPECT_EQ(module_species::poly_range(1, 1000.0), 2);
  EXPECT_EQ(module_species::poly_range(1, 1000.5), 1);
  EXPECT_EQ(module_species::poly_range(1, std::numeric_limits<double>::quiet_NaN()), 2);
  EXPECT_EQ(module_species::poly_range(2, 1000.5), 2);
  // Different middle temperatures: no closing line of the report.
  EXPECT_FALSE(module_species::same_tmid);
  EXPECT_EQ(out().find("every T[2]"), std::string::npos);
}

TEST_F(SpeciesGroup, FailedAllocationEndsTheProgram) {
  EXPECT_EQ(stop_status([&] { read(" &species NAME='A' /\n", std::numeric_limits<int>::max()); }), 1);
  EXPECT_EQ(err(), " ### error : allocation failed in \"species\"\n" + total(1));
}

TEST_F(SpeciesGroup, SpeciesCountOfLaterReaders) {
  // Before the species group was read: the guard of the module.
  EXPECT_EQ(stop_status([] { module_species::chkncomp(1, "(module_chemreac)inputdata  "); }), 15);
  EXPECT_EQ(out(), " ### program error -1- (module_species)    (chkncomp)(modutl_chkset)\n"
                   " id,jset,iset=>           1           0\n");
  ASSERT_EQ(reread(poly5_text, 2), 0);
  clear_output();
  module_species::chkncomp(2, "(module_chemreac)inputdata  ");
  EXPECT_EQ(out(), "");
  EXPECT_EQ(stop_status([] { module_species::chkncomp(3, "(module_chemreac)inputdata  "); }), 15);
  EXPECT_EQ(out(), " ### program error -1- (module_species)    (chkncomp)\n sbnm=(module_chemreac)inputdata  \n");
  EXPECT_EQ(err(), " STOP Subroutine name: module_species/chkncomp\nSTOP 9999\n");
}

TEST_F(SpeciesGroup, PreprocessorBuild) {
  const control::Build pre = control::Build::pre;
  ASSERT_EQ(read(read_file(fixture("n2_h2o.nml")), 2, pre), 0) << err();
  EXPECT_EQ(out(), read_file(fixture("poly7_report_pre.txt")));
  // The enthalpy over the gas constant less TREF times the heat capacity over it.
  EXPECT_NEAR(module_species::spec_hr(1), -1.0422917519876041E+03, 1e-9);
  EXPECT_NEAR(module_species::spec_hr(2), -3.0289238398028989E+04, 1e-9);
  EXPECT_EQ(reread(poly5_text, 2, pre), 0);
  EXPECT_EQ(out(), read_file(fixture("poly5_report_pre.txt")));
}

}  // namespace
