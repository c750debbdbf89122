// The fluid and solid groups: the material table with its codes and
// defaults, the checks that end the reading, the counted value checks with
// their total, the transport report, the faults that end the run, failed
// allocations and the preprocessor's build.
#include "control/module_material.hpp"

#include <string>
#include <vector>

#include "control/harness.hpp"
#include "control/status_report.hpp"
#include "control/table_alloc.hpp"

namespace {

using control::undef_d;
using module_material::fluid_mat;
using module_material::mat_all;
using module_material::solid_mat;

class MaterialGroups : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_material::reset();
    control::err_unit = 0;  // error lines apart from the report on the console
  }
  void TearDown() override {
    control::table_limit = control::table_limit_default;
    ControlTest::TearDown();
  }
  // Runs the reader on a control file; returns ierr.
  int read(const std::string& text, bool lrans = false, bool l2ph = false,
           control::Build b = control::Build::solver) {
    control::set_build(b);
    control_file(text, 10);
    int ierr = -1;
    module_material::inputdata(10, 6, 0, lrans, l2ph, ierr);
    return ierr;
  }
  // Runs a file on a fresh module; returns ierr.
  int reread(const std::string& text, bool lrans = false, bool l2ph = false,
             control::Build b = control::Build::solver) {
    module_material::reset();
    control::close_control_file(10);
    clear_output();
    return read(text, lrans, l2ph, b);
  }
};

const std::string closing = " (module_material) (inputdata)\n";
const std::string data_error = " ### error : data error\n";
const std::string rule80 = " " + std::string(80, '-') + "\n";
// A complete constant-viscosity fluid group but for the number and what is added.
std::string fluid(const std::string& keys) {
  return " &fluid MUOPT='constant', MU=1.0e-3, POISSON_START=0, CNV_VV='1st', CNV_TY='1st' " + keys + " /\n";
}
std::string solid(const std::string& keys) {
  return " &solid RHO=2700.0, CP=900.0, CNDCT=200.0, POISSON_START=0 " + keys + " /\n";
}

TEST_F(MaterialGroups, TableInFileOrderWithCodesDefaultsAndTheMaterialList) {
  ASSERT_EQ(read(" &fluid IMAT_U=3, MUOPT='Su', MU=1.8e-5, T0=300.0, C=110.0, PRANDTL=0.7, SCHMIDT=0.8,\n"
                 "   WALL_DISTANCE='yes', POISSON_START=5, CNV_VV='2nd', CNV_TY='c2d', CNV_KE='3rd',\n"
                 "   LIMITR_VV='none', LIMITR_TY='V', LIMITR_KE='sl', BLDFCT=0.0, VISC=F, DIFF_TY=F,\n"
                 "   DIFF_KE=F /\n" +
                     solid("IMAT_U=-2, UNRELAX_T=0.4") +
                     fluid("IMAT_U=1, CNV_KE='1st', RNCK=0.6, UNRELAX_P=0.5, BLDFCT=1.0") + solid("IMAT_U=-1") +
                     fluid("IMAT_U=7, CNV_KE='1st', MUOPT='Si', RNCK=0.9, UNRELAX_T=0.7, LIMITR_TY='Venkatak'"),
                 true),
            0)
      << err();
  EXPECT_EQ(err(), "");
  ASSERT_EQ(module_material::nflud, 3);
  ASSERT_EQ(module_material::nsold, 2);
  ASSERT_EQ(module_material::nmat_all, 5);

  const auto& f1 = fluid_mat(1);
  EXPECT_EQ(f1.imat_u, 3);
  EXPECT_EQ(f1.muopt_code, 1);
  EXPECT_EQ(f1.mu, 1.8e-5);
  EXPECT_EQ(f1.t0, 300.0);
  EXPECT_EQ(f1.c, 110.0);
  EXPECT_EQ(f1.prandtl, 0.7);
  EXPECT_EQ(f1.schmidt, 0.8);
  EXPECT_TRUE(f1.calc_walldist);
  EXPECT_EQ(f1.poisson_start, 5);
  EXPECT_EQ((std::vector<int>{f1.cnv_vv, f1.cnv_ty, f1.cnv_ke}), (std::vector<int>{2, 3, 4}));
  // Only two characters of a limiter decide: "none" is "no".
  EXPECT_EQ((std::vector<int>{f1.limitr_vv, f1.limitr_ty, f1.limitr_ke}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(f1.bldfct, 0.0);
  EXPECT_EQ((std::vector<int>{f1.visc_on, f1.diff_ty_on, f1.diff_ke_on}), (std::vector<int>{0, 0, 0}));

  // Defaults of the omitted keys; t0 and c of a constant fluid hold the marker as read.
  const auto& f2 = fluid_mat(2);
  EXPECT_EQ(f2.imat_u, 1);
  EXPECT_EQ(f2.muopt_code, 2);
  EXPECT_EQ(f2.t0, undef_d);
  EXPECT_EQ(f2.c, undef_d);
  EXPECT_EQ(f2.prandtl, 0.72);
  EXPECT_EQ(f2.schmidt, 1.0);
  EXPECT_FALSE(f2.calc_walldist);
  EXPECT_EQ((std::vector<int>{f2.limitr_vv, f2.limitr_ty, f2.limitr_ke}), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(f2.bldfct, 1.0);
  EXPECT_EQ((std::vector<int>{f2.visc_on, f2.diff_ty_on, f2.diff_ke_on}), (std::vector<int>{1, 1, 1}));
  // Under-relaxation factors: each group's own, the default when it gives none.
  EXPECT_EQ(f1.unrelax_p, 1.0);
  EXPECT_EQ(f1.unrelax_t, 1.0);
  EXPECT_EQ(f2.unrelax_p, 0.5);
  EXPECT_EQ(f2.unrelax_t, 1.0);
  EXPECT_EQ(fluid_mat(3).unrelax_p, 1.0);
  EXPECT_EQ(fluid_mat(3).unrelax_t, 0.7);
  EXPECT_EQ(fluid_mat(3).muopt_code, 3);
  EXPECT_EQ(fluid_mat(3).limitr_ty, 1);
  // One convection coefficient for the run: the first group that gives it.
  EXPECT_EQ(module_material::rnck, 0.6);

  EXPECT_EQ(solid_mat(1).imat_u, -2);
  EXPECT_EQ(solid_mat(1).rho, 2700.0);
  EXPECT_EQ(solid_mat(1).cp, 900.0);
  EXPECT_EQ(solid_mat(1).cndct, 200.0);
  EXPECT_EQ(solid_mat(1).poisson_start, 0);
  EXPECT_EQ(solid_mat(1).unrelax_t, 0.4);
  // A solid without UNRELAX_T gets the default, not a fluid's 0.7.
  EXPECT_EQ(solid_mat(2).imat_u, -1);
  EXPECT_EQ(solid_mat(2).unrelax_t, 1.0);

  std::vector<int> numbers;
  for (int k = 1; k <= 5; ++k) {
    numbers.push_back(mat_all(k).imat_u);
    EXPECT_EQ(mat_all(k).relax_p, 1.0);
    EXPECT_EQ(mat_all(k).relax_t, 1.0);
  }
  EXPECT_EQ(numbers, (std::vector<int>{3, 1, 7, -2, -1}));
}

TEST_F(MaterialGroups, ConvectionCoefficientAndLimitsOfTheMaterialNumber) {
  // No group gives RNCK: the start value; numbers 100 and -100 are the largest accepted.
  ASSERT_EQ(read(fluid("IMAT_U=100") + solid("IMAT_U=-100")), 0) << err();
  EXPECT_EQ(module_material::rnck, 0.3);
  EXPECT_EQ(fluid_mat(1).imat_u, 100);
  EXPECT_EQ(solid_mat(1).imat_u, -100);
}

TEST_F(MaterialGroups, ExtraScalarOptionsOnlyWithTheScalarSwitch) {
  const std::string text = fluid("IMAT_U=1, CNV_KE='xyz', LIMITR_KE='xyz', DIFF_KE=T");
  ASSERT_EQ(read(text, false), 0) << err();
  EXPECT_EQ(fluid_mat(1).cnv_ke, 1);
  EXPECT_EQ(fluid_mat(1).limitr_ke, 0);
  EXPECT_EQ(fluid_mat(1).diff_ke_on, 0);

  EXPECT_EQ(reread(text, true), 1);
  EXPECT_EQ(err(), data_error + " cnv_ke = xyz       \n unknown word\n (nml_chkchr0)\n" + data_error +
                       " limitr_ke = xyz       \n unknown word\n (nml_chkchr0)\n" + closing);
}

TEST_F(MaterialGroups, SecondPhaseStoredAndCheckedWithTheTwoPhaseSwitch) {
  const std::string text = " &fluid IMAT_U=1, MUOPT='Sutherland', MU=1.8e-5, T0=293.0, C=117.0, MU2=1.0e-3,\n"
                           "   T02=0.0, PRANDTL2=7.0, SCHMIDT2=2.0, POISSON_START=0, CNV_VV='1st',\n"
                           "   CNV_TY='1st' /\n";
  // Without the switch the second phase is neither checked nor stored.
  ASSERT_EQ(read(text, false, false), 0) << err();
  EXPECT_EQ(fluid_mat(1).mu2, 1.8e-5);
  EXPECT_EQ(fluid_mat(1).prandtl2, 0.72);

  // With it: "t02" = 0 and the missing "c2" are counted, the columns stored.
  EXPECT_EQ(reread(text, false, true), 2);
  EXPECT_EQ(err(), data_error + " 't02' =   0.0000000000000000       in no.           1\n" +
                       " it must be >    0.0000000000000000     \n" + data_error +
                       " lack of data 'c2' in no.           1\n"
                       " total error :            2 (module_material) (inputdata)\n");
  EXPECT_EQ(fluid_mat(1).mu2, 1.0e-3);
  EXPECT_EQ(fluid_mat(1).t02, 0.0);
  EXPECT_EQ(fluid_mat(1).c2, undef_d);
  EXPECT_EQ(fluid_mat(1).prandtl2, 7.0);
  EXPECT_EQ(fluid_mat(1).schmidt2, 2.0);

  // The counted second-phase checks of the constant model come before the main-line check.
  EXPECT_EQ(reread(fluid("IMAT_U=1, PRANDTL2=0.0"), false, true), 1);
  EXPECT_EQ(err(), data_error + " lack of data 'mu2' in no.           1\n" + data_error +
                       " 'Prandtl2' =   0.0000000000000000       in no.           1\n" +
                       " it must be >    0.0000000000000000     \n" + data_error +
                       " Prandtl2 =   0.0000000000000000     \n it must be > 0\n" + closing);
}

struct Refused {
  std::string text;
  std::string lines;  // before the closing line
};

TEST_F(MaterialGroups, ChecksThatEndTheReading) {
  const std::string imat0 = " IMAT_U =           0\n";
  const Refused cases[] = {
      {fluid(""), data_error + " lack of data : IMAT_U\n"},
      {fluid("IMAT_U=0"), data_error + imat0 + " it must be > 0\n"},
      {fluid("IMAT_U=101"), data_error + " IMAT_U =         101\n it must be <= 100\n"},
      // The repeat is fifth in the file; its number is the row of the first group, among fluids only.
      {solid("IMAT_U=-1") + fluid("IMAT_U=2") + fluid("IMAT_U=5") + fluid("IMAT_U=6") + fluid("IMAT_U=2"),
       data_error + " IMAT_U =           2\n this IMAT_U already has been specified\n"
                    " sequence no. of the line =           1\n"},
      {fluid("IMAT_U=1, MUOPT='S'"), data_error + " muopt = S         \n ambiguous word\n (nml_chkchr0)\n"},
      {fluid("IMAT_U=1, MUOPT='sutherland'"),
       data_error + " muopt = sutherland\n unknown word\n (nml_chkchr0)\n"},
      {" &fluid IMAT_U=1, POISSON_START=0, CNV_VV='1st', CNV_TY='1st' /\n",
       data_error + " lack of data : muopt\n (nml_chkchr0)\n"},
      // The counted report of the model's check comes first, then the main-line check.
      {fluid("IMAT_U=1, PRANDTL=-1.0"),
       data_error + " 'Prandtl' =  -1.0000000000000000       in no.           1\n" +
           " it must be >    0.0000000000000000     \n" + data_error + " Prandtl =  -1.0000000000000000     \n" +
           " it must be > 0\n"},
      {fluid("IMAT_U=1, BLDFCT=-0.1"), data_error + " Blend Factor (bldfct) must between 1 and 0\n"},
      {fluid("IMAT_U=1, UNRELAX_P=1.5"), " ### error : data error, unrelax_P=    1.5000000000000000     \n"
                                         " Under-relaxation faceor must between 1 and 0\n"},
      {fluid("IMAT_U=1, UNRELAX_T=-0.1"), " ### error : data error, unrelax_T= -0.10000000000000001     \n"
                                          " Under-relaxation faceor must between 1 and 0\n"},
      {fluid("IMAT_U=1, WALL_DISTANCE='maybe'"),
       data_error + " wall_distance = maybe     \n unknown word\n (nml_chkchr0)\n"},
      {" &fluid IMAT_U=1, MUOPT='c', MU=1.0, CNV_VV='1st', CNV_TY='1st' /\n",
       data_error + " lack of data : Poisson_start in namelist/fluid\n Poisson_start is starting iter for Poisson\n"},
      {fluid("IMAT_U=1, POISSON_START=-1"), data_error + " Poisson_start =          -1\n it must be >= 0\n"},
      // All four scheme and limiter words are matched and reported before the reading ends.
      {" &fluid IMAT_U=1, MUOPT='c', MU=1.0, POISSON_START=0, CNV_TY='4th', LIMITR_VV='x',\n"
       "   LIMITR_TY='' /\n",
       data_error + " lack of data : cnv_vv\n (nml_chkchr0)\n" + data_error +
           " cnv_ty = 4th       \n unknown word\n (nml_chkchr0)\n" + data_error +
           " limitr_vv = x         \n unknown word\n (nml_chkchr0)\n" + data_error +
           " lack of data : limitr_ty\n (nml_chkchr0)\n"},
      {fluid("IMAT_U=1") + " &solid RHO=1.0, CP=1.0, CNDCT=1.0, POISSON_START=0 /\n",
       data_error + " lack of data : IMAT_U\n"},
      {fluid("IMAT_U=1") + solid("IMAT_U=0"), data_error + imat0 + " it must be < 0\n"},
      {fluid("IMAT_U=1") + solid("IMAT_U=-101"), data_error + " IMAT_U =        -101\n it must be >= -100\n"},
      {fluid("IMAT_U=1") + solid("IMAT_U=-3") + solid("IMAT_U=-4") + solid("IMAT_U=-3"),
       data_error + " IMAT_U =          -3\n this IMAT_U. already specified in previous line\n"
                    " sequence no. of the line =           1\n"},
      {fluid("IMAT_U=1") + " &solid IMAT_U=-1, RHO=1.0, CP=1.0, CNDCT=1.0 /\n",
       data_error + " lack of data : Poisson_start in [&solid]\n Poisson_start is starting iter for Poisson\n"},
      {fluid("IMAT_U=1") + solid("IMAT_U=-1, POISSON_START=-2"),
       data_error + " Poisson_start =          -2\n it must be >= 0\n"},
      {fluid("IMAT_U=1") + solid("IMAT_U=-1, UNRELAX_T=2.0"),
       " ### error : data error, unrelax_T=   2.0000000000000000     \n"
       " Under-relaxation faceor must between 1 and 0\n"},
  };
  for (const Refused& c : cases) {
    EXPECT_EQ(reread(c.text), 1) << c.text;
    EXPECT_EQ(err(), c.lines + closing) << c.text;
    EXPECT_EQ(out(), "") << c.text;  // no report, no closing rule
  }
}

TEST_F(MaterialGroups, CountedValueErrorsAreTotalledAfterTheReport) {
  // A Sutherland fluid without T0, a solid without RHO and with CP -1: three errors.
  EXPECT_EQ(read(" &fluid IMAT_U=1, MUOPT='Sutherland', MU=1.8e-5, C=117.0, POISSON_START=0,\n"
                 "   CNV_VV='1st', CNV_TY='1st' /\n" +
                 std::string(" &solid IMAT_U=-1, CP=-1.0, CNDCT=10.0, POISSON_START=0 /\n")),
            3);
  EXPECT_EQ(err(), data_error + " lack of data 't0' in no.           1\n" + data_error +
                       " lack of data 'rho' in no.           1\n" + data_error +
                       " 'cp' =  -1.0000000000000000       in no.           1\n" +
                       " it must be >    0.0000000000000000     \n" +
                       " total error :            3 (module_material) (inputdata)\n");
  EXPECT_NE(out().find(" transport model            : Sutherland\n"), std::string::npos);
  EXPECT_EQ(out().substr(out().size() - rule80.size()), rule80);
  EXPECT_EQ(solid_mat(1).rho, undef_d);  // stored as read

  const Refused cases[] = {
      // Nothing given to a Sutherland fluid: three lack-of-data reports, no range report.
      {" &fluid IMAT_U=1, MUOPT='Sutherland', POISSON_START=0, CNV_VV='1st', CNV_TY='1st' /\n",
       data_error + " lack of data 'mu' in no.           1\n" + data_error + " lack of data 't0' in no.           1\n" +
           data_error + " lack of data 'c' in no.           1\n"},
      // The number is the row among the fluids; T0 = 0 and Schmidt 0 are both reported.
      {fluid("IMAT_U=4") + " &fluid IMAT_U=2, MUOPT='Sutherland', MU=1.0, T0=0.0, C=1.0, SCHMIDT=0.0,\n"
                           "   POISSON_START=0, CNV_VV='1st', CNV_TY='1st' /\n",
       data_error + " 't0' =   0.0000000000000000       in no.           2\n" +
           " it must be >    0.0000000000000000     \n" + data_error +
           " 'Schmidt' =   0.0000000000000000       in no.           2\n" +
           " it must be >    0.0000000000000000     \n"},
      {fluid("IMAT_U=1, MU=0.0"), data_error + " 'mu' =   0.0000000000000000       in no.           1\n" +
                                      " it must be >    0.0000000000000000     \n"},
      {fluid("IMAT_U=1") + solid("IMAT_U=-1") + solid("IMAT_U=-2, CNDCT=0.0"),
       data_error + " 'cndct' =   0.0000000000000000       in no.           2\n" +
           " it must be >    0.0000000000000000     \n"},
      {fluid("IMAT_U=1") + " &solid IMAT_U=-1, RHO=1.0, CP=1.0, POISSON_START=0 /\n",
       data_error + " lack of data 'cndct' in no.           1\n"},
  };
  for (const Refused& c : cases) {
    const int n = reread(c.text);
    EXPECT_EQ(err(), c.lines + " total error : " + std::string(11, ' ') + std::to_string(n) +
                         " (module_material) (inputdata)\n")
        << c.text;
    EXPECT_GT(n, 0) << c.text;
  }
  // Models without value checks: a constant fluid with T0 -5, a Simplified one without MU.
  EXPECT_EQ(reread(fluid("IMAT_U=1, T0=-5.0") + " &fluid IMAT_U=2, MUOPT='Simplified', POISSON_START=0,\n"
                                                "   CNV_VV='1st', CNV_TY='1st' /\n"),
            0);
  EXPECT_EQ(err(), "");
}

TEST_F(MaterialGroups, TransportReportOfEveryModel) {
  // Rows numbered 1..3 whatever IMAT_U; the negative viscosity is counted and still reported.
  const int ierr = read(" &fluid IMAT_U=3, MUOPT='Sutherland', MU=1.716e-5, T0=273.15, C=110.4, PRANDTL=0.71,\n"
                        "   SCHMIDT=0.9, POISSON_START=0, CNV_VV='1st', CNV_TY='1st' /\n"
                        " &fluid IMAT_U=1, MUOPT='constant', MU=-1.0e-3, PRANDTL=7.0, SCHMIDT=1.0e7,\n"
                        "   POISSON_START=0, CNV_VV='1st', CNV_TY='1st' /\n"
                        " &fluid IMAT_U=2, MUOPT='Simplified', POISSON_START=0, CNV_VV='1st', CNV_TY='1st' /\n");
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(out(), read_file(std::string(KSTRV_FIXTURES) + "/material/transport_report.txt"));
  EXPECT_EQ(err(), data_error + " 'mu' =  -1.0000000000000000E-003  in no.           2\n" +
                       " it must be >    0.0000000000000000     \n"
                       " total error :            1 (module_material) (inputdata)\n");
}

TEST_F(MaterialGroups, UnreadableGroupsInTheCountingPasses) {
  // The third fluid group holds an unknown key.
  const std::string bad_fluid = fluid("IMAT_U=1") + fluid("IMAT_U=2") + fluid("IMAT_U=3, COLOR=1");
  EXPECT_EQ(read(bad_fluid), 1);
  EXPECT_EQ(testing_control::mask_status(err()),
            " ### error : read error\n namelist = fluid\n iostat =#\n (nml_errmsg0)\n"
            " sequence no. of the namelist =           3\n" + closing);

  EXPECT_EQ(reread(fluid("IMAT_U=1") + solid("IMAT_U=-1, COLOR=1")), 1);
  EXPECT_EQ(testing_control::mask_status(err()),
            " ### error : read error\n namelist = solid\n iostat =#\n (nml_errmsg0)\n"
            " sequence no. of the namelist =           1\n" + closing);

  EXPECT_EQ(reread(bad_fluid, false, false, control::Build::pre), 1);
  EXPECT_EQ(testing_control::mask_status(err()),
            " ### error : read error\n namelist = fluid\n iostat =#\n (nml_errmsg0)\n"
            " sequence no. of the [&fluid] =           3\n" + closing);
}

TEST_F(MaterialGroups, NoFluidGroup) {
  EXPECT_EQ(stop_status([&] { read(solid("IMAT_U=-1")); }), 15);
  EXPECT_EQ(err(), " ### warning: no fluid specified\n STOP Subroutine name: module_material/inputdata\nSTOP 9999\n");

  // The preprocessor's build returns with the closing lines.
  EXPECT_EQ(reread(solid("IMAT_U=-1"), false, false, control::Build::pre), 1);
  EXPECT_EQ(err(), " ### warning: no fluid specified\n" + closing);
}

TEST_F(MaterialGroups, NoSolidGroup) {
  ASSERT_EQ(read(fluid("IMAT_U=2") + fluid("IMAT_U=1")), 0);
  EXPECT_EQ(module_material::nsold, 0);
  EXPECT_TRUE(solid_mat.empty());
  EXPECT_EQ(module_material::nmat_all, 2);
  EXPECT_EQ(mat_all(2).imat_u, 1);
}

TEST_F(MaterialGroups, FailedAllocationsAreReported) {
  control::table_limit = 1;
  EXPECT_EQ(read(fluid("IMAT_U=1") + fluid("IMAT_U=2")), 1);
  EXPECT_EQ(err(), " ### error-1 : allocation failed\n" + closing);
  EXPECT_EQ(reread(fluid("IMAT_U=1") + solid("IMAT_U=-1") + solid("IMAT_U=-2")), 1);
  EXPECT_EQ(err(), " ### error-2 : allocation failed\n" + closing);
  // The list of all materials (two rows) has a line of its own.
  EXPECT_EQ(reread(fluid("IMAT_U=1") + solid("IMAT_U=-1")), 1);
  EXPECT_EQ(err(), " ### error-3 : allocation failed\n" + closing);
  EXPECT_EQ(out(), "");
}

TEST_F(MaterialGroups, PreprocessorBuild) {
  const control::Build pre = control::Build::pre;
  // Under-relaxation and second-phase keys are read and neither checked nor
  // stored; no material list and no report, only the closing rule.
  ASSERT_EQ(read(fluid("IMAT_U=1, UNRELAX_P=5.0, UNRELAX_T=-1.0, PRANDTL2=-1.0, MU2=2.0") +
                     solid("IMAT_U=-1, UNRELAX_T=3.0, POISSON_START=4"),
                 false, true, pre),
            0)
      << err();
  EXPECT_EQ(out(), rule80);
  EXPECT_EQ(fluid_mat(1).unrelax_p, 1.0);
  EXPECT_EQ(fluid_mat(1).unrelax_t, 1.0);
  EXPECT_EQ(fluid_mat(1).mu2, 1.8e-5);
  EXPECT_EQ(solid_mat(1).poisson_start, 0);
  EXPECT_EQ(solid_mat(1).unrelax_t, 1.0);
  EXPECT_EQ(solid_mat(1).rho, 2700.0);
  EXPECT_TRUE(mat_all.empty());

  // PRANDTL is checked only by the model's counted check.
  EXPECT_EQ(reread(fluid("IMAT_U=1, PRANDTL=-1.0"), false, false, pre), 1);
  EXPECT_EQ(err(), data_error + " 'Prandtl' =  -1.0000000000000000       in no.           1\n" +
                       " it must be >    0.0000000000000000     \n"
                       " total error :            1 (module_material) (inputdata)\n");

  const Refused cases[] = {
      {fluid(""), data_error + " lack of data : IMAT_U in [&fluid]\n"},
      {fluid("IMAT_U=1") + " &solid RHO=1.0, CP=1.0, CNDCT=1.0, POISSON_START=0 /\n",
       data_error + " lack of data : IMAT_U [&solid]\n"},
      {" &fluid IMAT_U=1, MUOPT='c', MU=1.0, CNV_VV='1st', CNV_TY='1st' /\n",
       data_error + " lack of data : Poisson_start in [&fluid]\n Poisson_start is starting iter for Poisson\n"},
      {fluid("IMAT_U=1") + " &solid IMAT_U=-1, RHO=1.0, CP=1.0, CNDCT=1.0 /\n",
       data_error + " lack of data : Poisson_start in [&solid]\n Poisson_start is starting iter for Poisson\n"},
  };
  for (const Refused& c : cases) {
    EXPECT_EQ(reread(c.text, false, false, pre), 1) << c.text;
    EXPECT_EQ(err(), c.lines + closing) << c.text;
  }
}

}  // namespace
