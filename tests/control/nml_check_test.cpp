// The shared machinery of the control-file readers: guard, status report,
// word matching, size and value checks, counting pass.
#include <string_view>

#include "control/nml_check.hpp"
#include "control/units.hpp"
#include "harness.hpp"

namespace {

using testing_control::ControlTest;
using NmlCheck = ControlTest;

// The first word of the list sets how many characters are compared. Here it is "no", so two count
// and "KEPS" matches "KE". Case matters: "ke" matches nothing.
TEST(NmlKeyword, MatchesByPrefixOnTheFirstWordsLength) {
  // Word lists of the model group: turbulence models and flow kinds.
  const std::string_view trb[] = {"no", "KE", "SLES", "DLES", "LLES", "DNS", "RSM"};
  // The first word has 14 characters, so the 15th of "incompressiblex" is never looked at and the
  // value still gives 1.
  const std::string_view flow[] = {"incompressible", "compressible"};
  struct Case {
    std::string_view value;
    std::span<const std::string_view> list;
    // The position of the matching word counted from 1, 0 for no match, or -1 for several. "D"
    // fits DLES and DNS and gives -1, while "DN" fits only DNS and gives 6.
    int code;
  } cases[] = {
      {"KE      ", trb, 2},       {"KEPS", trb, 2},   {"ke", trb, 0},
      {"no", trb, 1},           {"SLES", trb, 3},   {"S", trb, 3},
      {"D", trb, -1},           {"DN", trb, 6},     {"        ", trb, 0},
      {"", trb, 0},             {"inc", flow, 1},   {"compressible", flow, 2},
      {"c", flow, 2},           {"i", flow, 1},     {"incompressiblex", flow, 1},
      {"x", flow, 0},           {" KE", trb, -1},    {"R", trb, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(control::nml_keyword(c.value, c.list, 20), c.code) << "value '" << c.value << "'";
}

// A skipped blank word still takes up its position, so "central" has code 3, not 2. "up wind" is
// compared only as far as "up" and gives 1.
TEST(NmlKeyword, BlankInValueEndsComparisonAndBlankWordsAreSkipped) {
  const std::string_view words[] = {"upwind", "", "central"};
  EXPECT_EQ(control::nml_keyword("up wind", words, 10), 1);
  EXPECT_EQ(control::nml_keyword("c", words, 10), 3);
  EXPECT_EQ(control::nml_keyword("u", words, 10), 1);
}

TEST_F(NmlCheck, ChkChr0Lines) {
  // Starts at a value the check never gives, to show that a good code clears the flag.
  int ierr = 7;
  control::nml_chkchr0(6, "trbmdl", "KE", 2, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(out(), "");
  // The value is printed with its trailing blanks, so the expected line must keep them.
  control::nml_chkchr0(6, "trbmdl", "ke      ", 0, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(out(), " ### error : data error\n trbmdl = ke      \n unknown word\n (nml_chkchr0)\n");
  clear_output();
  control::nml_chkchr0(6, "trbmdl", "D   ", -1, ierr);
  EXPECT_EQ(out(), " ### error : data error\n trbmdl = D   \n ambiguous word\n (nml_chkchr0)\n");
  clear_output();
  // A blank value has code 0 like an unknown word, but is reported as missing data.
  control::nml_chkchr0(6, "flow", "    ", 0, ierr);
  EXPECT_EQ(out(), " ### error : data error\n lack of data : flow\n (nml_chkchr0)\n");
}

// The sign of the status picks the report: 0 writes nothing and clears the flag, a negative one is
// end of file, a positive one a read error. The number is right-aligned in 12 columns.
TEST_F(NmlCheck, ErrMsg0Lines) {
  int ierr = 5;
  control::nml_errmsg0(6, 0, "model", ierr);
  EXPECT_EQ(ierr, 0);
  control::nml_errmsg0(6, -1, "model", ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(out(), " ### error : end of file\n namelist = model\n iostat =          -1\n (nml_errmsg0)\n");
  clear_output();
  control::nml_errmsg0(6, 5010, "Eul2ph", ierr);
  EXPECT_EQ(out(), " ### error : read error\n namelist = Eul2ph\n iostat =        5010\n (nml_errmsg0)\n");
}

// A capacity equal to the need passes, and one short of it fails: 10 for 10 is fine, 10 for 11 is
// not.
TEST_F(NmlCheck, ChkSizAtAndAboveCapacity) {
  int ierr = 3;
  control::nml_chksiz(6, "mspec", 10, 10, "(module_species)    ", ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(out(), "");
  control::nml_chksiz(6, "mspec", 10, 11, "(module_species)    ", ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(out(),
            " ### error : parameter error\n mspec =          10\n it must be >=          11\n"
            " reset mspec in (module_species)    \n (nml_chksiz)\n");
}

TEST_F(NmlCheck, ChkBlankGoesToTheConsole) {
  // The check takes no unit, so its lines must reach the console even with the error unit set to
  // 0.
  control::err_unit = 0;  // whatever the error unit is
  int ierr = 0;
  control::nml_chkblank("grid.fv", "vertex", ierr);
  EXPECT_EQ(ierr, 0);
  control::nml_chkblank(std::string(200, ' '), "vertex", ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(out(), " ### error : data error\n lack of data : vertex\n");
  EXPECT_EQ(err(), "");
}

// Mind the opposite results: nml_lackdata returns true when the value is missing, while nml_chkgt
// and nml_chkge return true when the value passes.
TEST_F(NmlCheck, NumberedGroupChecks) {
  int nerr = 0;
  EXPECT_FALSE(control::nml_lackdata("rho", 1.0, control::undef_d, 2, 6, nerr));
  EXPECT_TRUE(control::nml_lackdata("rho", control::undef_d, control::undef_d, 2, 6, nerr));
  EXPECT_TRUE(control::nml_chkgt("rho", 1.0, 0.0, 3, 6, nerr));
  EXPECT_FALSE(control::nml_chkgt("rho", 0.0, 0.0, 3, 6, nerr));
  EXPECT_TRUE(control::nml_chkge("cp", 0.0, 0.0, 4, 6, nerr));
  EXPECT_FALSE(control::nml_chkge("cp", -1.0, 0.0, 4, 6, nerr));
  // One is added for each of the three faults, so a caller can run several checks and test the sum
  // afterwards.
  EXPECT_EQ(nerr, 3);
  EXPECT_EQ(out(),
            " ### error : data error\n lack of data 'rho' in no.           2\n"
            " ### error : data error\n 'rho' =   0.0000000000000000       in no.           3\n"
            " it must be >    0.0000000000000000     \n"
            " ### error : data error\n 'cp' =  -1.0000000000000000       in no.           4\n"
            " it must be >=    0.0000000000000000     \n");
}

TEST_F(NmlCheck, GuardPassesOnceThenStopsThroughTheErrorStop) {
  int counter = 0;
  control::modutl_chkset('=', 1, counter, "(module_time)    (inputdata)");
  EXPECT_EQ(counter, 1);
  // This call passes without counting: the '=' call after it reports 2, not 3.
  control::modutl_chkset('>', 1, counter, "(module_time)    (setnow)");
  // The '=' form counts the call before comparing, so the second one finds 2 where 1 is allowed.
  const int status = stop_status([&] { control::modutl_chkset('=', 1, counter, "(module_time)    (inputdata)"); });
  EXPECT_EQ(status, 15);
  EXPECT_EQ(out(),
            " ### program error -1- (module_time)    (inputdata)(modutl_chkset)\n"
            " id,jset,iset==           1           2\n"
            " STOP Subroutine name: modutl_setnow\n");
  EXPECT_EQ(err(), "STOP 9999\n");
}

TEST_F(NmlCheck, GuardOfThePreprocessorStopsWith999) {
  control::set_build(control::Build::pre);
  int counter = 0;
  // The stop code 999 leaves 999 - 3 * 256 = 231 as exit status. The '>' form does not count, so
  // the report shows the counter still at 0.
  EXPECT_EQ(stop_status([&] { control::modutl_chkset('>', 2, counter, "(module_io)    (getfil)"); }), 231);
  EXPECT_EQ(out(),
            " ### program error -1- (module_io)    (getfil)(modutl_chkset)\n"
            " id,jset,iset=>           2           0\n");
  EXPECT_EQ(err(), "STOP 999\n");
}

}  // namespace
