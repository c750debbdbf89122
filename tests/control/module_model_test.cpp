// The model group in both builds: flow and turbulence words, the equation
// switches, the switches handed to later readers, the CAL_ checks, and the
// preprocessor's extra keys and count of extra turbulence quantities.
#include "control/module_model.hpp"

#include "harness.hpp"

namespace {

// Fixture holding the variables that the reader fills by reference, so that a test can preset them
// before read() and inspect them afterwards.
class ModelGroup : public testing_control::ControlTest {
 protected:
  // The base set-up runs first. The values read live in the module_model namespace and not in the
  // fixture, so without the reset a test could start from what an earlier one had read.
  void SetUp() override {
    ControlTest::SetUp();
    module_model::reset();
    control::err_unit = 0;  // error lines apart from the console
  }
  // Runs the reader with the log unit on the console and the error unit on
  // standard error; returns ierr.
  int read(const std::string& text, control::Build b = control::Build::solver) {
    // The unit that carries the text depends on the build, so the reader gets the unit returned
    // here and not a fixed number.
    const int unit = open_for_build(text, b);
    // Starts at -1, which is neither outcome, so a reader that left ierr unset could not pass for
    // success (0) or for a reported fault (1).
    int ierr = -1;
    module_model::inputdata(unit, 6, 0, compressible, ke, rsm, nrans, ierr);
    return ierr;
  }
  bool compressible = false;
  bool ke = false;
  bool rsm = false;
  int nrans = 1;
};

const std::string closing = " (module_model)    (inputdata)\n";

// The cal_ numbers are the switches as they were read; t_on, reac_on and tys_on are what the
// reader derives from them.
struct Valid {
  const char* text;
  int flow_type, turb_model;
  bool compressible, ke, rsm;
  int cal_tys, cal_t, cal_reac;
  bool t_on, reac_on;
  int tys_on;
};

TEST_F(ModelGroup, ValidGroupsGiveCodesSwitchesAndEquations) {
  // FLOW gives code 0, 1 or 2, and compressible is set for 1 and 2. TRBMDL gives 0 for no, 1 for
  // KE, 2 for S, 3 for DL, 4 for LLES, 5 for DNS and 6 for RSM. A CAL_ key left out counts as 1.
  // With CAL_TYS=0 CAL_T=0 CAL_REAC=1 the stored switches stay 0, 0 and 1, yet t_on and then
  // tys_on come out on.
  const Valid cases[] = {
      {" &model FLOW='incompressible' TRBMDL='KE' /\n", 0, 1, false, true, false, 1, 1, 1, true, true, 1},
      {" &model FLOW='inc' TRBMDL='no' /\n", 0, 0, false, false, false, 1, 1, 1, true, true, 1},
      {" &model FLOW='zero' TRBMDL='RSM' /\n", 1, 6, true, false, true, 1, 1, 1, true, true, 1},
      {" &model FLOW='zero-Mach' TRBMDL='KEPSILON' /\n", 1, 1, true, true, false, 1, 1, 1, true, true, 1},
      {" &model FLOW='c' TRBMDL='S' /\n", 2, 2, true, false, false, 1, 1, 1, true, true, 1},
      {" &model FLOW='compressible' TRBMDL='DL' /\n", 2, 3, true, false, false, 1, 1, 1, true, true, 1},
      // Only as many characters as the first word has are compared.
      {" &model FLOW='incompressible-flow' TRBMDL='LLES' /\n", 0, 4, false, false, false, 1, 1, 1, true, true, 1},
      {" &model FLOW='inc' TRBMDL='DNS' /\n", 0, 5, false, false, false, 1, 1, 1, true, true, 1},
      // A reaction forces the temperature on, the temperature the species.
      {" &model FLOW='inc' TRBMDL='no' CAL_TYS=0 CAL_T=0 CAL_REAC=0 /\n", 0, 0, false, false, false, 0, 0, 0,
       false, false, 0},
      {" &model FLOW='inc' TRBMDL='no' CAL_TYS=1 CAL_T=0 CAL_REAC=0 /\n", 0, 0, false, false, false, 1, 0, 0,
       false, false, 1},
      {" &model FLOW='inc' TRBMDL='no' CAL_TYS=0 CAL_T=0 CAL_REAC=1 /\n", 0, 0, false, false, false, 0, 0, 1,
       true, true, 1},
      {" &model FLOW='inc' TRBMDL='no' CAL_TYS=0 CAL_T=1 CAL_REAC=0 /\n", 0, 0, false, false, false, 0, 1, 0,
       true, false, 1},
      // The first model group counts, wherever it stands.
      {" &time /\n &model TRBMDL='KE', FLOW='c' /\n &model FLOW='inc' TRBMDL='no' /\n", 2, 1, true, true, false,
       1, 1, 1, true, true, 1},
  };
  for (const Valid& c : cases) {
    module_model::reset();
    clear_output();
    // The three flags start as the opposite of what is expected, so a reader that sets a flag only
    // when it is true, or leaves it alone, fails the comparison.
    compressible = !c.compressible;
    ke = !c.ke;
    rsm = !c.rsm;
    nrans = 1;
    ASSERT_EQ(read(c.text), 0) << c.text;
    EXPECT_EQ(module_model::flow_type, c.flow_type) << c.text;
    EXPECT_EQ(module_model::turb_model, c.turb_model) << c.text;
    EXPECT_EQ(compressible, c.compressible) << c.text;
    EXPECT_EQ(ke, c.ke) << c.text;
    EXPECT_EQ(rsm, c.rsm) << c.text;
    EXPECT_EQ(module_model::cal_tys, c.cal_tys) << c.text;
    EXPECT_EQ(module_model::cal_t, c.cal_t) << c.text;
    EXPECT_EQ(module_model::cal_reac, c.cal_reac) << c.text;
    EXPECT_EQ(bool(module_model::t_on), c.t_on) << c.text;
    EXPECT_EQ(bool(module_model::reac_on), c.reac_on) << c.text;
    EXPECT_EQ(module_model::tys_on, c.tys_on) << c.text;
    EXPECT_EQ(nrans, 1) << "the solver's build leaves the count alone";
    EXPECT_EQ(out() + err(), "") << c.text;
  }
}

// The lines exclude the closing line, because a refused word is followed by it and a refused
// switch is not.
struct Fault {
  const char* text;
  std::string lines;
};

TEST_F(ModelGroup, RefusedWordsAreReportedOnTheErrorUnit) {
  const std::string data = " ### error : data error\n";
  const std::string chk = " (nml_chkchr0)\n";
  // Matching is case-sensitive and accepts a short form only if it fits one word: D begins both DL
  // and DNS, so it is ambiguous. A long value is cut to 14 characters, the length of
  // incompressible; zero-MachXY has 11, keeps its tail and is unknown. The reported value is
  // padded to 20 characters.
  const Fault cases[] = {
      {" &model FLOW='Incompressible' TRBMDL='KE' /\n",
       data + " flow = Incompressible      \n unknown word\n" + chk},
      {" &model FLOW='zero-MachXY' TRBMDL='KE' /\n", data + " flow = zero-MachXY         \n unknown word\n" + chk},
      {" &model FLOW='inc' TRBMDL='D' /\n", data + " trbmdl = D                   \n ambiguous word\n" + chk},
      {" &model FLOW='inc' TRBMDL='dns' /\n", data + " trbmdl = dns                 \n unknown word\n" + chk},
      {" &model FLOW='inc' /\n", data + " lack of data : trbmdl\n" + chk},
      {" &model TRBMDL='KE' /\n", data + " lack of data : flow\n" + chk},
      // Both keys are reported, the flow first, and the closing line once.
      {" &model FLOW='x' /\n", data + " flow = x                   \n unknown word\n" + chk + data +
                                   " lack of data : trbmdl\n" + chk},
  };
  for (const Fault& c : cases) {
    module_model::reset();
    clear_output();
    EXPECT_EQ(read(c.text), 1) << c.text;
    EXPECT_EQ(err(), c.lines + closing) << c.text;
    EXPECT_EQ(out(), "") << c.text;
  }
}

// In the solver's build a bad switch stops the program inside the reader, so there is no ierr to
// test and no closing line. The switches are checked in turn: CAL_TYS=5 with CAL_T=7 reports
// cal_tys alone.
TEST_F(ModelGroup, SwitchKeyOtherThanZeroOrOneEndsTheRun) {
  const Fault cases[] = {
      {" &model FLOW='inc' TRBMDL='KE' CAL_TYS=5 CAL_T=7 /\n", "     ### EER: [cal_tys] MUST be 1 or 0 \n"},
      {" &model FLOW='inc' TRBMDL='KE' CAL_TYS=0 CAL_T=2 /\n", "     ### EER: [cal_t] MUST be 1 or 0 \n"},
      {" &model FLOW='inc' TRBMDL='KE' CAL_REAC=-1 /\n", "     ### EER: [cal_reac] MUST be 1 or 0 \n"},
  };
  for (const Fault& c : cases) {
    module_model::reset();
    clear_output();
    // The status 15 is the low byte of the stop code 9999, since 9999 = 39 * 256 + 15.
    EXPECT_EQ(stop_status([&] { read(c.text); }), 15) << c.text;
    EXPECT_EQ(err(), c.lines + " STOP Subroutine name: module_model\nSTOP 9999\n") << c.text;
    EXPECT_EQ(out(), "") << c.text;
  }
}

TEST_F(ModelGroup, SolverBuildLeavesTheCountAlone) {
  control_file(" &model FLOW='c' TRBMDL='RSM' /\n");
  int ierr = -1;
  // A count other than the usual 1, combined with RSM, which does change the count in the
  // preprocessor's build, shows that the solver's build really leaves it untouched.
  nrans = 4;
  module_model::inputdata(10, 6, 0, compressible, ke, rsm, nrans, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(nrans, 4);
  EXPECT_TRUE(compressible);
  EXPECT_TRUE(rsm);
  EXPECT_FALSE(ke);
  EXPECT_EQ(module_model::turb_model, 6);
}

// The preprocessor's build.
struct PreCase {
  const char* text;
  int nrans;
  bool ke_or_rsm;
};

TEST_F(ModelGroup, PreprocessorCountsTurbulenceQuantitiesAndReadsItsOwnKeys) {
  // From a start of 1 the count becomes 2 with KE and 7 with RSM, and stays 1 otherwise. The last
  // case gives CAL_T and CAL_REAC values that would stop the solver's build; here they are
  // accepted.
  const PreCase cases[] = {
      {" &model FLOW='inc' TRBMDL='KE' PREF=101325.0 CELLREF=17 /\n", 2, true},
      {" &model FLOW='c' TRBMDL='RSM' /\n", 7, true},
      {" &model FLOW='c' TRBMDL='DNS' /\n", 1, false},
      {" &model FLOW='c' TRBMDL='no' CAL_T=5 CAL_REAC=-3 /\n", 1, false},
  };
  for (const PreCase& c : cases) {
    module_model::reset();
    clear_output();
    // The count goes in as well as out, so it must be set back or the 2 from the KE case would be
    // the start of the RSM case.
    nrans = 1;
    ASSERT_EQ(read(c.text, control::Build::pre), 0) << c.text;
    EXPECT_EQ(nrans, c.nrans) << c.text;
    EXPECT_EQ(bool(module_model::ke_or_rsm), c.ke_or_rsm) << c.text;
    // The equation switches are not derived.
    EXPECT_FALSE(module_model::t_on) << c.text;
    EXPECT_FALSE(module_model::reac_on) << c.text;
    EXPECT_EQ(module_model::tys_on, 0) << c.text;
    EXPECT_EQ(out() + err(), "") << c.text;
  }
  // Relies on the CAL_T=5 case being the last in the table: the loop resets before a read, not
  // after it, so that value is still stored.
  EXPECT_EQ(module_model::cal_t, 5);
  // The loop's later resets wiped PREF and CELLREF, so the group that gives them is read once
  // more.
  module_model::reset();
  ASSERT_EQ(read(" &model FLOW='inc' TRBMDL='KE' PREF=101325.0 CELLREF=17 /\n", control::Build::pre), 0);
  EXPECT_EQ(module_model::PREF, 101325.0);
  EXPECT_EQ(module_model::CELLREF, 17);
}

TEST_F(ModelGroup, PreprocessorRefusesCalTysWithClosingLine) {
  // The same fault that stops the solver's build comes back here as ierr 1, with the closing line
  // after the message.
  EXPECT_EQ(read(" &model FLOW='inc' TRBMDL='KE' CAL_TYS=3 /\n", control::Build::pre), 1);
  EXPECT_EQ(err(), "     ### EER: [cal_tys] MUST be 1 or 0 \n" + closing);
  EXPECT_EQ(out(), "");

  module_model::reset();
  clear_output();
  EXPECT_EQ(read(" &model FLOW='inc' TRBMDL='ke' /\n", control::Build::pre), 1);
  EXPECT_EQ(err(), " ### error : data error\n trbmdl = ke                  \n unknown word\n (nml_chkchr0)\n" + closing);
}

}  // namespace
