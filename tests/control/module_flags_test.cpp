// The flags group: time-scheme words and codes, the replacement of schemes
// the temperature and extra-quantity equations do not have, the
// interpolation word, and the word reports.
#include "control/module_flags.hpp"

#include "harness.hpp"

namespace {

class FlagsGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_flags::reset();
    control::err_unit = 0;  // error lines apart from the console
  }
  // Runs the reader with the log unit on the console and the error unit on
  // standard error; returns ierr.
  int read(const std::string& text, bool scalar, control::Build b = control::Build::solver) {
    control::set_build(b);
    control_file(text, 10);
    int ierr = -1;
    module_flags::inputdata(10, 6, 0, scalar, ierr);
    return ierr;
  }
};

const std::string closing = " (module_flags)    (inputdata)\n";
const std::string data_error = " ### error : data error\n";
const std::string chk = " (nml_chkchr0)\n";
std::string warning(const std::string& key) {
  return "\n       ??? WARNING ???\n       \n " + key + " is switch to be [implicit] \n";
}

struct Valid {
  const char* text;
  bool scalar;
  int vv, ty, ke;
  std::string lines;  // on the error unit
};

TEST_F(FlagsGroup, SchemeCodesAndReplacements) {
  const Valid cases[] = {
      {" &flags INTEG_VV='cranknic' INTEG_TY='explicit' /\n", false, 4, 0, 0, ""},
      {" &flags INTEG_VV='rungekta' INTEG_TY='implicit' INTEG_KE='explicit' /\n", true, 5, 1, 0, ""},
      {" &flags INTEG_VV='adamsbfh' INTEG_TY='rungekta' /\n", false, 2, 1, 0, warning("[integ_ty]")},
      {" &flags INTEG_VV='moultons' INTEG_TY='impl' INTEG_KE='adamsbfh' /\n", true, 3, 1, 1, warning("[integ_ke]")},
      // Without extra quantities the word is never examined.
      {" &flags INTEG_VV='e' INTEG_TY='i' INTEG_KE='adamsbfh' /\n", false, 0, 1, 0, ""},
      {" &flags INTEG_VV='e' INTEG_TY='i' INTEG_KE='bogus' /\n", false, 0, 1, 0, ""},
      // Replacements are tested scheme by scheme: the lower scheme warns first.
      {" &flags INTEG_VV='i' INTEG_TY='moultons' INTEG_KE='cranknic' /\n", true, 1, 1, 1,
       warning("[integ_ty]") + warning("[integ_ke]")},
      {" &flags INTEG_VV='i' INTEG_TY='cranknic' INTEG_KE='moultons' /\n", true, 1, 1, 1,
       warning("[integ_ke]") + warning("[integ_ty]")},
      {" &flags INTEG_VV='implicitly' INTEG_TY='a' INTEG_KE='r' /\n", true, 1, 1, 1,
       warning("[integ_ty]") + warning("[integ_ke]")},
      // Interpolation words: all give code 0.
      {" &flags INTEG_VV='i' INTEG_TY='e' INTRV='center' /\n", false, 1, 0, 0, ""},
      {" &flags INTEG_VV='i' INTEG_TY='e' INTRV='c' /\n", false, 1, 0, 0, ""},
      {" &flags INTEG_VV='i' INTEG_TY='e' INTRV='centre' /\n", false, 1, 0, 0, ""},
      {" &flags INTEG_VV='i' INTEG_TY='e' INTRV='face' /\n", false, 1, 0, 0, ""},
      {" &time /\n &flags INTEG_VV='i' INTEG_TY='e' /\n &flags INTEG_VV='e' /\n", false, 1, 0, 0, ""},
  };
  for (const Valid& c : cases) {
    module_flags::reset();
    clear_output();
    module_flags::intrv = 7;
    ASSERT_EQ(read(c.text, c.scalar), 0) << c.text << err();
    EXPECT_EQ(module_flags::integ_vv, c.vv) << c.text;
    EXPECT_EQ(module_flags::integ_ty, c.ty) << c.text;
    EXPECT_EQ(module_flags::integ_ke, c.ke) << c.text;
    EXPECT_EQ(module_flags::intrv, 0) << c.text;
    EXPECT_EQ(err(), c.lines) << c.text;
    EXPECT_EQ(out(), "") << c.text;
  }
}

struct Fault {
  const char* text;
  bool scalar;
  std::string lines;
};

TEST_F(FlagsGroup, RefusedWordsAreReportedOnTheErrorUnit) {
  const Fault cases[] = {
      {" &flags INTEG_VV='i' /\n", false, data_error + " lack of data : integ_ty\n" + chk},
      {" &flags INTEG_VV='Implicit' INTEG_TY='x' /\n", false,
       data_error + " integ_vv = Implicit  \n unknown word\n" + chk + data_error + " integ_ty = x         \n unknown word\n" +
           chk},
      // A bad momentum word ends the checks before the extra-quantity word.
      {" &flags INTEG_VV='x' INTEG_TY='e' INTEG_KE='y' /\n", true,
       data_error + " integ_vv = x         \n unknown word\n" + chk},
      {" &flags INTEG_VV='e' INTEG_TY='e' /\n", true, data_error + " lack of data : integ_ke\n" + chk},
      // A bad extra-quantity word ends them before the interpolation word.
      {" &flags INTEG_VV='e' INTEG_TY='e' INTEG_KE='z' INTRV='middle' /\n", true,
       data_error + " integ_ke = z         \n unknown word\n" + chk},
      {" &flags INTEG_VV='e' INTEG_TY='e' INTRV='middle' /\n", false,
       data_error + " intrv = middle    \n unknown word\n" + chk},
      {" &flags INTEG_VV='e' INTEG_TY='e' INTRV=' ' /\n", false, data_error + " lack of data : intrv\n" + chk},
  };
  for (const Fault& c : cases) {
    module_flags::reset();
    clear_output();
    EXPECT_EQ(read(c.text, c.scalar), 1) << c.text;
    EXPECT_EQ(err(), c.lines + closing) << c.text;
    EXPECT_EQ(out(), "") << c.text;
  }
}

TEST_F(FlagsGroup, PreprocessorBuildBehavesTheSame) {
  ASSERT_EQ(read(" &flags INTEG_VV='cranknic' INTEG_TY='rungekta' INTEG_KE='i' /\n", true, control::Build::pre), 0);
  EXPECT_EQ(module_flags::integ_vv, 4);
  EXPECT_EQ(module_flags::integ_ty, 1);
  EXPECT_EQ(module_flags::integ_ke, 1);
  EXPECT_EQ(err(), warning("[integ_ty]"));

  module_flags::reset();
  clear_output();
  EXPECT_EQ(read(" &flags INTEG_VV='cranknic' /\n", true, control::Build::pre), 1);
  EXPECT_EQ(err(), data_error + " lack of data : integ_ty\n" + chk + closing);
}

}  // namespace
