// The initial-value groups: the numbered faults with their lines and their
// outcome (a return with "(nml_init)", or the error stop), and what the
// accepted groups store for the domains of their material.
#include "src_main/files/nml_init.hpp"

#include <filesystem>

#include "control/module_Euler2ph.hpp"
#include "control/module_scalar.hpp"
#include "control/units.hpp"
#include "initial_harness.hpp"
#include "src_main/driver/module_dimension.hpp"

namespace {

using namespace testing_files;
using testing_control::rec;

// Runs nml_init on a control file written by the test and checks the exit status, the printed
// lines and the stored table. The tests set the dimensions and declare the materials first, then
// call run(), which writes the file, presets the table and calls nml_init under a guard that turns
// an error stop into a status. The table and the domain indices stay in the fixture, so a test can
// inspect them afterwards or call nml_init once more by itself.
class NmlInit : public InitialTest {
 protected:
  void SetUp() override {
    InitialTest::SetUp();
    // Set after the base set-up, which resets the solver modules. With two species each fluid
    // group has to give two mass fractions, which the fraction faults rely on.
    module_dimension::NCOMP = 2;
  }
  // The domains' property indices, the control file; nml_init's exit
  // status when it stops (-1 when it returns), ierr.
  int run(const std::vector<int>& mat_no, const std::string& text, int& ierr) {
    write_file("fort.1", text);
    // Index 0 exists but is not set here; the domains count from 1, so mat_no[0] goes to element
    // 1.
    mat_no_.allocate(runtime::bounds(0, static_cast<std::int64_t>(mat_no.size())));
    for (std::size_t d = 0; d < mat_no.size(); ++d) mat_no_(static_cast<std::int64_t>(d + 1)) = mat_no[d];
    nmat_ = static_cast<int>(mat_no.size());
    // The table takes its dimensions from NCOMP and NRANS at this point, so a test that changes
    // them must do so before run().
    solver::preset_init_table(nmat_, module_dimension::NCOMP, module_dimension::NRANS, t_);
    ierr = -1;
    return stop_status([&] { solver::nml_init(mat_no_, nmat_, t_, ierr); });
  }
  solver::iarr1 mat_no_;
  int nmat_ = 0;
  solver::InitTable t_;
};

// Closes the report of every fault below that ends in a stop. The faults that return end with
// "(nml_init)" instead, and the two of exit status 1 print one more line with their code.
const std::string stop_initial = rec("STOP Subroutine name: namelist/initial");

// fluids and solids are the material numbers to declare, while mat_no holds one index per domain
// into those lists: 1 is the first fluid, -1 the first solid.
struct FaultCase {
  const char* name;
  std::vector<int> fluids, solids, mat_no;
  std::string text;
  std::string lines;
  int status;  // exit status of the stop; -1: a return with ierr 1
};

TEST_F(NmlInit, FaultsGiveTheirLinesAndTheirOutcome) {
  // Left open on purpose: each case appends its own YS and the closing slash.
  const std::string fluid2 = " &initial IMAT_U=1, T=300., P=1.0e5, U=0., V=0., W=0., DENS=1.2, ";
  const std::string solid_notice =
      rec(" ### ATT: Solid material") + rec(" [&initial: ys,p,u,v,w,vsgm,dens,aks]", "are NEGLECTED");
  // Faults found after the groups are read need the earlier checks to pass. ERR-4 therefore gives
  // the fluid its group and leaves out only the solid's, and ERR-28 supplies the declared material
  // 1 and then a second group for 5, two groups against one material.
  const FaultCase cases[] = {
      {"ERR-1: a group that cannot be read", {1}, {}, {1}, " &initial IMAT_U=1, BAD=2 /\n",
       rec("### error : read error") + rec("namelist = ", "initial") + rec("iostat =", 5010) + rec("(nml_errmsg0)") +
           rec("### ERR-1: reading error") + stop_initial,
       15},
      {"ERR-2: no material number", {1}, {}, {1}, " &initial T=300. /\n",
       rec("### ERR-2 : data error") + rec("lack of data : IMAT_U") + stop_initial, 15},
      {"ERR-8: a material read twice", {1}, {}, {1}, initial_group(1) + initial_group(1),
       rec("### ERR-8 : data error") + rec("IMAT_U =", 1) + rec("this IMAT_U have been defined") + stop_initial, 15},
      {"ERR-10: a temperature not above 0", {1}, {}, {1}, " &initial IMAT_U=1, T=0. /\n",
       rec("### ERR-10 : data error") + rec("t = ", 0.0) + rec("it must be > 0") + stop_initial, 15},
      {"ERR-11: the second mass fraction missing", {1}, {}, {1}, fluid2 + "YS=0.5 /\n",
       rec("### ERR-11 : data error") + rec("lack of data : ys(ICOM)") + rec("ICOM =", 2) + rec("(nml_init)"), -1},
      {"ERR-13: fractions of sum 0", {1}, {}, {1}, fluid2 + "YS=0., 0. /\n",
       rec("### ERR-13 : data error") + rec("ys = ", 0.0, 0.0) + rec("sum of them must be > 0") + rec("(nml_init)"),
       -1},
      {"ERR-22: a disturbance without its bound", {1}, {}, {1}, fluid2 + "YS=0.5, 0.5, VSGM=0.5 /\n",
       rec("### ERR-22 : data error") + rec("lack of data : vsgm(2)") + rec("(nml_init)"), -1},
      {"ERR-3: a fluid without its group", {1}, {}, {1}, "",
       rec("### ERR-3: IMAT_U=", 1, " Initial condition is NOT specified in", " namelist/initial") + stop_initial,
       15},
      {"ERR-4: a solid without its group", {1}, {-1}, {1, -1}, initial_group(1),
       rec("### ERR-4: IMAT_U=", -1, " Initial condition is NOT specied in", " namelist/solid") + stop_initial, 15},
      {"ERR-26: no group matched at all", {}, {}, {}, "", rec("### ERR-26: namelist/initial must be specified") + stop_initial,
       15},
      {"ERR-27: only solid groups, code 2", {}, {-1}, {-1}, " &initial IMAT_U=-1, T=300. /\n",
       solid_notice + rec("### ERR: NO fluid field exists") + rec("### ERR-27: This case is NOT supported yet") +
           stop_initial + rec("STOP ERROR CODE NO.= ", 2, " MY_RANK= ", 0),
       1},
      {"ERR-28: a group of no declared material, code 3", {1}, {}, {1},
       initial_group(1) + initial_group(5),
       rec("### ERR-28: no. of namelist-initial NOT equal to", "namelist-fluid + namelist-solid") + stop_initial +
           rec("STOP ERROR CODE NO.= ", 3, " MY_RANK= ", 0),
       1},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is renewed by hand, so no case sees the materials or module values of the one
    // before. The order keeps each SetUp paired with a TearDown, the framework supplying the first
    // and the last.
    TearDown();
    SetUp();
    clear_output();
    materials(c.fluids, c.solids);
    int ierr = 0;
    EXPECT_EQ(run(c.mat_no, c.text, ierr), c.status);
    EXPECT_EQ(out(), c.lines);
    // ierr is judged only after a return; a stop is judged by its status and lines.
    if (c.status == -1) {
      EXPECT_EQ(ierr, 1);
    }
  }
}

TEST_F(NmlInit, AFileThatCannotBeOpenedReturns) {
  materials({1});
  int ierr = 0;
  // This accepted run fills mat_no_ and the table for the direct call below, which is needed
  // because run() would write fort.1 again.
  EXPECT_EQ(run({1}, initial_group(1), ierr), -1);
  std::filesystem::remove("fort.1");
  solver::nml_init(mat_no_, 1, t_, ierr);
  EXPECT_EQ(ierr, 1);
  // Cuts off whatever was printed before the message about the file.
  EXPECT_EQ(out().substr(out().find(" ***")),
            rec("*** can not open fort.1 file in nml_init", "ifli  =", 10, "iostat=", 2) + rec("(nml_init)"));
}

// Domains 1 and 3 of fluid 7, domain 2 of solid -4: every domain of a
// material takes its group's values; the solid its T and zeros for the
// flow, after the notice.
TEST_F(NmlInit, GroupsStoreTheirValuesForEveryDomainOfTheirMaterial) {
  // Both settings come before run(): NRANS gives the table its two AKS columns, and the switch
  // lets the AKS values be stored.
  module_dimension::NRANS = 2;
  module_scalar::scalar_on = true;
  materials({7}, {-4});
  // The solid group stands first in the file although domain 1 is fluid, so groups must be matched
  // by material number and not by position. Its P, U, YS and AKS are nonzero so that a value
  // wrongly kept would show.
  const std::string text = " &initial IMAT_U=-4, T=350., P=5., U=9., YS=3., AKS=4., 4. /\n"
                           " &initial IMAT_U=7, T=310., P=2.0e5, U=1., V=2., W=3., YS=0.2, 0.8, DENS=1.5,"
                           " VSGM=0.1, 0.05, AKS=0.3, 0.4 /\n";
  int ierr = -1;
  ASSERT_EQ(run({1, -1, 1}, text, ierr), -1) << out();
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(out(), rec(" ### ATT: Solid material") + rec(" [&initial: ys,p,u,v,w,vsgm,dens,aks]", "are NEGLECTED"));
  for (int d : {1, 3}) {
    SCOPED_TRACE(d);
    EXPECT_EQ((std::vector<double>{t_.T(d), t_.P(d), t_.U(d), t_.V(d), t_.W(d), t_.DENS(d)}),
              (std::vector<double>{310., 2.0e5, 1., 2., 3., 1.5}));
    EXPECT_EQ((std::vector<double>{t_.YS(d, 1), t_.YS(d, 2), t_.VSGM(d, 1), t_.VSGM(d, 2), t_.AKS(d, 1), t_.AKS(d, 2)}),
              (std::vector<double>{0.2, 0.8, 0.1, 0.05, 0.3, 0.4}));
  }
  EXPECT_EQ((std::vector<double>{t_.T(2), t_.P(2), t_.U(2), t_.V(2), t_.W(2), t_.YS(2, 1), t_.YS(2, 2), t_.VSGM(2, 1),
                                 t_.VSGM(2, 2), t_.AKS(2, 1), t_.AKS(2, 2)}),
            (std::vector<double>{350., 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Without VSGM the disturbance is (0, 0); with the scalar switch off the
// AKS values are ignored and stay 0.
TEST_F(NmlInit, OptionalValues) {
  // Gives the table an AKS column, so the 0 expected below comes from the switch and not from a
  // lack of storage.
  module_dimension::NRANS = 1;
  materials({1});
  int ierr = -1;
  ASSERT_EQ(run({1}, initial_group(1, "AKS=5."), ierr), -1) << out();
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ((std::vector<double>{t_.VSGM(1, 1), t_.VSGM(1, 2), t_.AKS(1, 1)}), (std::vector<double>{0, 0, 0}));
}

// Second-phase groups are read only in a two-phase run; there a later group
// of a material wins, and its faults stop the run.
TEST_F(NmlInit, SecondPhaseGroups) {
  materials({1});
  const std::string two = " &E2P_INIT IMAT_U=1, T2=280., YS2=1., 0., U2=1., V2=2., W2=3., DENS2=900. /\n"
                          " &E2P_INIT IMAT_U=1, T2=290., YS2=1., 0., U2=4., V2=5., W2=6., DENS2=950. /\n";
  int ierr = -1;
  // The second-phase group here has an unknown name in it, so accepting the file shows that it was
  // not read.
  ASSERT_EQ(run({1}, initial_group(1) + " &E2P_INIT BAD=1 /\n", ierr), -1) << out();
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(t_.T2(1), 300.0);

  module_Euler2ph::EULER2PH = 1;
  ASSERT_EQ(run({1}, initial_group(1) + two, ierr), -1) << out();
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ((std::vector<double>{t_.T2(1), t_.U2(1), t_.V2(1), t_.W2(1), t_.DENS2(1), t_.YS2(1, 1)}),
            (std::vector<double>{290., 4., 5., 6., 950., 1.}));

  clear_output();
  // DENS2 is left out. The message calls it dens, and the stop line names two_init, so
  // stop_initial does not fit here.
  EXPECT_EQ(run({1}, initial_group(1) + " &E2P_INIT IMAT_U=1, T2=280. /\n", ierr), 15);
  EXPECT_EQ(out(), rec("### ERR-16 : data error") + rec("lack of data : dens") +
                       rec("STOP Subroutine name: namelist/two_init"));
}

}  // namespace
