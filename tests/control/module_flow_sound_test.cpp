// The sound group: the switch, the sound names checked against the
// boundary names and kinds (all 50 entries), the tables, the faults, and
// the preprocessor's build.
#include "control/module_flow_sound.hpp"

#include <vector>

#include "control/boundary/boundary_fixture.hpp"

namespace {

using namespace testing_control;
namespace fs = module_flow_sound;
// Fills every cell of the kind table before the real kinds go in, and is the one code that both
// builds pass to the reader as a wall.
constexpr int wall = -999999;

// Each test feeds a control text to fs::inputdata through read() and then looks at the
// namespace-level results in fs. Those results outlive a call, so a test that reads more than once
// has to call fs::reset() in between.
class SoundTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    fs::reset();
    // Domains: two walls, an inlet, an interface, a preprocessor firewall.
    const std::vector<std::pair<std::string, int>> domains = {
        {"w1", wall}, {"w2", wall}, {"in", -4}, {"if", -3}, {"fw", -7}};
    // The boundary tables count domains from 1 and have more room than is used: the name sits in
    // column 1 of names, the kind in row 0 of kinds. The other kind rows keep the wall code, so a
    // reader looking in the wrong row would take the inlet for a wall and fail the kind test.
    names.allocate(runtime::bounds(5), runtime::bounds(2));
    kinds.allocate(runtime::bounds(0, 4), runtime::bounds(5));
    kinds.fill(wall);
    // k is the domain number and the list counts from 0: k = 3 takes domains[2], so names(3, 1) is
    // "in" and kinds(0, 3) is -4.
    for (int k = 1; k <= 5; ++k) {
      names(k, 1) = domains[static_cast<std::size_t>(k - 1)].first;
      kinds(0, k) = domains[static_cast<std::size_t>(k - 1)].second;
    }
  }
  // count is the number of domains of the run, passed apart from the tables so that a test can
  // name fewer or more than the five they hold. ierr starts at 7, so a returned 0 or 1 must have
  // been set by the reader.
  int read(const std::string& text, int count = 5) {
    control_file(text, 10);
    int ierr = 7;
    // The wall codes each driver gives.
    if (control::pre_build())
      fs::inputdata(10, 6, 6, count, names, kinds, {wall}, ierr);
    else
      fs::inputdata(10, 6, 6, count, names, kinds,
                    {wall, module_boundary::kind_firewall_pre, module_boundary::kind_interface}, ierr);
    return ierr;
  }
  // Last line of the output when the reader returns with ierr = 1. Runs that end in a stop write
  // the STOP line in its place.
  static std::string closing() { return rec("(module_flow_sound) ", "(inputdata)"); }
  static std::vector<std::string> sound_names() {
    std::vector<std::string> v;
    for (int s = 1; s <= fs::nsound; ++s) v.emplace_back(fs::sound_name(s).trim());
    return v;
  }
  runtime::farray<runtime::fstr<80>, 2> names;
  runtime::farray<std::int32_t, 2> kinds;
};

// 'nowhere' is both repeated and unknown, so either name check would complain if it ran. With the
// switch off the call succeeds silently and the tables stay empty.
TEST_F(SoundTest, NoMeansNoChecks) {
  EXPECT_EQ(read(" &sound FLOW_SOUND='no', NAME='nowhere','nowhere' /\n"), 0);
  EXPECT_EQ(out(), "");
  EXPECT_FALSE(fs::sound_on);
  EXPECT_EQ(fs::nsound, 0);
  EXPECT_TRUE(fs::sound_tab1.empty());
}

TEST_F(SoundTest, YesKeepsTheWallNamesOfAllFiftyEntries) {
  // Entry 50 stands beyond the five domains and still counts.
  EXPECT_EQ(read(" &sound FLOW_SOUND='yesss', NAME(1)='w2', NAME(3)='if', NAME(50)='fw', NAME(7)='w1' /\n"), 0)
      << out();
  EXPECT_EQ(out(), "");
  EXPECT_TRUE(fs::sound_on);
  // The order follows the entry number, not the text: NAME(7) is written last but comes third,
  // before NAME(50). Blank entries in between are skipped.
  EXPECT_EQ(sound_names(), (std::vector<std::string>{"w2", "if", "w1", "fw"}));
  // Maps each kept name to its domain number: w2 is 2, if is 4, w1 is 1, fw is 5.
  EXPECT_EQ((std::vector<int>{fs::sound_bc(1), fs::sound_bc(2), fs::sound_bc(3), fs::sound_bc(4)}),
            (std::vector<int>{2, 4, 1, 5}));
  // The opposite direction, indexed by domain: 1, 2 and 4 are named in the group, while the inlet,
  // domain 3, is not.
  EXPECT_EQ((std::vector<int>{fs::bc_is_sound(1), fs::bc_is_sound(2), fs::bc_is_sound(3), fs::bc_is_sound(4)}),
            (std::vector<int>{1, 1, 0, 1}));
  // This table starts at 0, so four names give the positions 0 to 4, five in all.
  EXPECT_EQ(fs::sound_tab2.lbound(1), 0);
  EXPECT_EQ(fs::sound_tab2.size(), 5);

  // Without the reset the four names of the first read would still be in the module when the
  // second text is read.
  fs::reset();
  EXPECT_EQ(read(" &sound FLOW_SOUND='y' /\n"), 0);
  EXPECT_EQ(fs::nsound, 0);
  // Switched on without names, the tables hold one element, unlike the empty table that 'no'
  // leaves.
  EXPECT_EQ(fs::sound_tab1.size(), 1);
  EXPECT_EQ(fs::sound_tab3.size(), 1);
}

// A control text and the exact message lines it must give, without the ending, which each test
// adds for its own way out.
struct Fault {
  std::string text;
  std::string lines;
};

// Outside the preprocessor's build a bad name does not come back as ierr: the run stops with
// status 15 after the message. The cases also show that names are compared exactly, so 'W1' and '
// w1' do not match the boundary "w1".
TEST_F(SoundTest, BadNamesEndTheRun) {
  const std::string stop = rec("STOP Subroutine name: module_flow_sound/inputdata");
  const Fault cases[] = {
      {" &sound FLOW_SOUND='yes', NAME(2)='w1', NAME(40)='w1' /\n",
       rec("The name : ", "w1", " has been duplicated")},
      {" &sound FLOW_SOUND='yes', NAME='W1' /\n",
       rec("### error : namelist [sound]") + rec("W1", " not found in boundary namelist")},
      {" &sound FLOW_SOUND='yes', NAME=' w1' /\n",
       rec("### error : namelist [sound]") + rec(" w1", " not found in boundary namelist")},
      // A name beyond the boundary count is examined, not ignored.
      {" &sound FLOW_SOUND='yes', NAME(1)='w1', NAME(45)='lost' /\n",
       rec("### error : namelist [sound]") + rec("lost", " not found in boundary namelist")},
      {" &sound FLOW_SOUND='yes', NAME='w1','in' /\n", rec(" ERR: The boundary : ", "in", " is NOT wall boundary")},
      // Duplicates first, then existence, then kind.
      {" &sound FLOW_SOUND='yes', NAME='in','lost','lost' /\n", rec("The name : ", "lost", " has been duplicated")},
      {" &sound FLOW_SOUND='yes', NAME='in','lost' /\n",
       rec("### error : namelist [sound]") + rec("lost", " not found in boundary namelist")},
  };
  for (const Fault& c : cases) {
    fs::reset();
    clear_output();
    EXPECT_EQ(stop_status([&] { read(c.text); }), 15) << c.text;
    EXPECT_EQ(out(), c.lines + stop) << c.text;
  }
  // Only the domains of the run are searched.
  fs::reset();
  clear_output();
  // "w2" is in the tables as domain 2, but with a count of 1 the search ends after "w1".
  EXPECT_EQ(stop_status([&] { read(" &sound FLOW_SOUND='yes', NAME='w2' /\n", 1); }), 15);
  EXPECT_EQ(out(), rec("### error : namelist [sound]") + rec("w2", " not found in boundary namelist") + stop);
}

// Faults in reading the group or in the domain count return 1 and end with the closing line; they
// do not stop the run. The switch has no default: a group with only NAME is refused for lack of
// flow_sound.
TEST_F(SoundTest, ReportedFaults) {
  const Fault cases[] = {
      {" &boundary /\n", rec("### error : end of file") + rec("namelist = ", "sound") +
                             rec("iostat =", runtime::nml_status_end) + rec("(nml_errmsg0)")},
      {" &sound FLOW_SOUND='ja' /\n", rec("### error : data error") + rec("flow_sound", " = ", "ja                  ") +
                                        rec("unknown word") + rec("(nml_chkchr0)")},
      {" &sound NAME='w1' /\n", rec("### error : data error") + rec("lack of data : ", "flow_sound") +
                                    rec("(nml_chkchr0)")},
  };
  for (const Fault& c : cases) {
    fs::reset();
    clear_output();
    EXPECT_EQ(read(c.text), 1) << c.text;
    EXPECT_EQ(out(), c.lines + closing()) << c.text;
  }
  // More domains than the boundary tables hold.
  fs::reset();
  clear_output();
  // Six domains against tables for five. The group itself is valid and has no names, so the
  // message can only come from the count.
  EXPECT_EQ(read(" &sound FLOW_SOUND='yes' /\n", 6), 1);
  EXPECT_EQ(out(), rec("### error : data error") +
                       rec("number of boundary domains =", 6, "it must be >= 0 and <= domains given =", 5) +
                       closing());
}

TEST_F(SoundTest, PreprocessorReportsAndTakesOneWallCode) {
  // Changes two things at once: the wall codes that read() passes, and the way bad names end, now
  // with ierr = 1 and the closing line where the solver stops.
  control::set_build(control::Build::pre);
  const Fault cases[] = {
      {" &sound FLOW_SOUND='yes', NAME='w1','w1' /\n", rec("The name : ", "w1", " has been duplicated")},
      {" &sound FLOW_SOUND='yes', NAME='x' /\n",
       rec("### error : namelist [sound]") + rec("x", " not found in boundary namelist")},
      // The interface is no wall here.
      {" &sound FLOW_SOUND='yes', NAME='if' /\n", rec(" ERR: The boundary : ", "if", " is NOT wall boundary")},
  };
  for (const Fault& c : cases) {
    fs::reset();
    clear_output();
    EXPECT_EQ(read(c.text), 1) << c.text;
    EXPECT_EQ(out(), c.lines + closing()) << c.text;
  }
  // A plain wall still passes in this build, so the refusals above come from the names and not
  // from the build.
  fs::reset();
  EXPECT_EQ(read(" &sound FLOW_SOUND='yes', NAME='w1' /\n"), 0);
}

}  // namespace
