// The deltat group: time-step option words, time step and safety factor.
#include "control/module_deltat.hpp"

#include "harness.hpp"

namespace {

// Passes small groups to module_deltat::inputdata and checks the option code, time step and safety
// factor it leaves in the module, or the fault report. read returns the flag, and fault text is
// taken from err() because the error unit is 0. A refused group must not store its values, so the
// fault test also checks the module after each row, which relies on the reset before it.
class DeltatGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_deltat::reset();
    control::err_unit = 0;
  }
  int read(const std::string& text, control::Build b = control::Build::solver) {
    const int unit = open_for_build(text, b);
    int ierr = -1;
    module_deltat::inputdata(unit, 6, control::err_unit, ierr);
    return ierr;
  }
};

const std::string closing = " (module_deltat)    (inputdata)\n";
const std::string data_error = " ### error : data error\n";

// The word is stored as a code: 1 for constant, 2 for auto. Leaving out SAFE gives 0.8, and 3.0 is
// accepted, so the factor is not limited to 1.
struct Valid {
  const char* text;
  int option;
  double dt, safe;
};

TEST_F(DeltatGroup, ValidGroupsAndWhatTheyStore) {
  const Valid cases[] = {
      {" &deltat OPTION='auto' DT=0.5 /\n", 2, 0.5, 0.8},
      {" &deltat OPTION='constant', DT=1.0e-3, SAFE=0.5 /\n", 1, 1.0e-3, 0.5},
      // A lone prefix; a value longer than "constant" is matched on its first 8 characters.
      {" &deltat OPTION='c' DT=2.0 /\n", 1, 2.0, 0.8},
      {" &deltat OPTION='a' DT=2.0 SAFE=3.0 /\n", 2, 2.0, 3.0},
      {" &deltat OPTION='constantXY' DT=2.0 /\n", 1, 2.0, 0.8},
  };
  for (const Valid& c : cases) {
    module_deltat::reset();
    clear_output();
    // The captured error text goes into the failure message, because it names the key that was
    // refused.
    ASSERT_EQ(read(c.text), 0) << c.text << err();
    EXPECT_EQ(module_deltat::deltat_option, c.option) << c.text;
    EXPECT_EQ(module_deltat::DT, c.dt) << c.text;
    EXPECT_EQ(module_deltat::SAFE, c.safe) << c.text;
    EXPECT_EQ(out() + err(), "") << c.text;
  }
}

struct Fault {
  const char* text;
  std::string lines;
};

TEST_F(DeltatGroup, FaultsWriteTheirLinesAndTheClosingLine) {
  // The refused word is printed in a field of ten characters, so fixed is followed by five blanks.
  // The word autos fails although constantXY passes: its fifth letter lies within the eight
  // characters compared, while XY lies beyond them.
  const Fault cases[] = {
      {" &deltat OPTION='auto' /\n", data_error + " lack of data : dt\n"},
      {" &deltat OPTION='auto' DT=0.0 /\n", data_error + " dt =    0.0000000000000000     \n it must be > 0\n"},
      {" &deltat OPTION='auto' DT=-1.5 /\n", data_error + " dt =   -1.5000000000000000     \n it must be > 0\n"},
      {" &deltat OPTION='auto' DT=1.0 SAFE=-0.25 /\n",
       data_error + " safe =  -0.25000000000000000     \n it must be > 0\n"},
      {" &deltat OPTION='auto' DT=1.0 SAFE=0.0 /\n", data_error + " safe =    0.0000000000000000     \n it must be > 0\n"},
      // The values are checked before the word.
      {" &deltat OPTION='bad' /\n", data_error + " lack of data : dt\n"},
      {" &deltat DT=1.0 /\n", data_error + " lack of data : option\n (nml_chkchr0)\n"},
      {" &deltat OPTION='fixed' DT=1.0 /\n", data_error + " option = fixed     \n unknown word\n (nml_chkchr0)\n"},
      // Matching is exact as to case.
      {" &deltat OPTION='Auto' DT=1.0 /\n", data_error + " option = Auto      \n unknown word\n (nml_chkchr0)\n"},
      {" &deltat OPTION='autos' DT=1.0 /\n", data_error + " option = autos     \n unknown word\n (nml_chkchr0)\n"},
      // A leading blank ends the comparison at once: both words match.
      {" &deltat OPTION=' auto' DT=1.0 /\n", data_error + " option =  auto     \n ambiguous word\n (nml_chkchr0)\n"},
  };
  for (const Fault& c : cases) {
    module_deltat::reset();
    clear_output();
    EXPECT_EQ(read(c.text), 1) << c.text;
    EXPECT_EQ(err(), c.lines + closing) << c.text;
    EXPECT_EQ(out(), "") << c.text;
    // The same three values are expected for every row. A row with OPTION='auto' would show 2 here
    // if the word were stored before the checks had passed, and DT=-1.5 would show in the next
    // line.
    EXPECT_EQ(module_deltat::deltat_option, 1) << c.text;
    EXPECT_EQ(module_deltat::DT, 1.0) << c.text;
    EXPECT_EQ(module_deltat::SAFE, 0.8) << c.text;
  }
}

}  // namespace
