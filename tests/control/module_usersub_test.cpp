// The usrsub group: yes/no answers turned into the user-routine flags, the
// order in which answers are checked, the fire-wall rule, and the
// preprocessor's build that reports instead of stopping.
#include "control/module_usersub.hpp"

#include "harness.hpp"
#include "status_report.hpp"

namespace {

class UsrsubGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_usersub::reset();
  }
  // Runs the solver's reader; returns the error flag (left untouched: 7).
  int read(const std::string& text, bool has_firewall = false) {
    control_file(text, 10);
    int ierr = 7;
    module_usersub::inputdata(10, 6, 6, has_firewall, ierr);
    return ierr;
  }
  // output, inlet, initial, source_uvw, source_r, source_t, source_rans,
  // globle_output, source_fire.
  static std::vector<int> flags() {
    using namespace module_usersub;
    return {usrsub_output,   usrsub_inlet,       usrsub_initial,       usrsub_source_uvw, usrsub_source_r,
            usrsub_source_t, usrsub_source_rans, usrsub_globle_output, usrsub_source_fire};
  }
};

// Every key given; the nine answers in namelist order.
std::string group(const std::vector<std::string>& a) {
  const char* keys[] = {"OUTPUT",   "INLET",       "INITIAL",       "SOURCE_UVW", "SOURCE_R",
                        "SOURCE_T", "SOURCE_RANS", "GLOBLE_OUTPUT", "SOURCE_FIRE"};
  std::string s = " &usrsub";
  for (std::size_t i = 0; i < a.size(); ++i) s += std::string(i % 3 == 0 ? "\n  " : ", ") + keys[i] + "='" + a[i] + "'";
  return s + " /\n";
}

const std::string data_error = " ### error : data error\n";
const std::string stop_read = " STOP Subroutine name: module_usersub/inputdata\n";
std::string field(const std::string& v) { return v + std::string(20 - v.size(), ' '); }

struct Valid {
  std::string text;
  std::vector<int> flags;
};

TEST_F(UsrsubGroup, AnswersGiveTheFlags) {
  const Valid cases[] = {
      {" &model /\n", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {group({"yes", "yes", "yes", "yes", "yes", "yes", "yes", "yes", "yes"}), {1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {group({"no", "no", "no", "no", "no", "no", "no", "no", "no"}), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Prefixes, and longer values matched on the three characters of "yes".
      {group({"y", "ye", "n", "no", "yesplease", "no", "yes", "n", "y"}), {1, 1, 0, 0, 1, 0, 1, 0, 1}},
      {" &files /\n" + group({"no", "yes", "no", "no", "no", "no", "yes", "yes", "no"}) +
           group({"yes", "yes", "yes", "yes", "yes", "yes", "yes", "yes", "yes"}),
       {0, 1, 0, 0, 0, 0, 1, 1, 0}},
  };
  for (const Valid& c : cases) {
    module_usersub::reset();
    clear_output();
    EXPECT_EQ(read(c.text), 7) << c.text;
    EXPECT_EQ(out(), "") << c.text;
    EXPECT_EQ(flags(), c.flags) << c.text;
  }
  // The answers stay in the module as read.
  EXPECT_EQ(module_usersub::INLET, "yes");
  EXPECT_EQ(module_usersub::SOURCE_T, "no");
}

TEST_F(UsrsubGroup, NoGroupMeansNoUserRoutinesEvenWithAFireWall) {
  module_usersub::usrsub_inlet = 1;
  EXPECT_EQ(read(" &usrsub_old OUTPUT='yes' /\n", true), 7);
  EXPECT_EQ(flags(), std::vector<int>(9, 0));
  EXPECT_EQ(out(), "");
}

struct Fault {
  std::string text;
  std::string lines;  // the option-word lines of the one key reported
};

TEST_F(UsrsubGroup, FirstBadAnswerEndsTheRun) {
  // Every answer "yes" but the ones given.
  auto with = [](std::vector<std::pair<std::size_t, std::string>> given) {
    std::vector<std::string> a(9, "yes");
    for (const auto& [i, v] : given) a[i] = v;
    return group(a);
  };
  const Fault cases[] = {
      // globle_output is examined first.
      {" &usrsub OUTPUT='yes' /\n", data_error + " lack of data : globle_output\n"},
      {" &usrsub GLOBLE_OUTPUT='yes' /\n", data_error + " lack of data : output\n"},
      {with({{1, "Y"}}), data_error + " inlet = " + field("Y") + "\n unknown word\n"},
      // A leading blank ends the comparison at once: both words match.
      {with({{1, " y"}}), data_error + " inlet = " + field(" y") + "\n ambiguous word\n"},
      {with({{3, "maybe"}}), data_error + " source_uvw = " + field("maybe") + "\n unknown word\n"},
      // Only the first bad key is reported (INITIAL comes after SOURCE_UVW).
      {with({{2, "x"}, {3, "nein"}}),
       data_error + " source_uvw = " + field("nein") + "\n unknown word\n"},
      // "no" is compared with its blank too: "noway" is no answer.
      {with({{5, "noway"}}), data_error + " source_t = " + field("noway") + "\n unknown word\n"},
      {with({{6, "YES"}}), data_error + " source_rans = " + field("YES") + "\n unknown word\n"},
      {with({{8, ""}}), data_error + " lack of data : source_fire\n"},
  };
  for (const Fault& c : cases) {
    module_usersub::reset();
    clear_output();
    EXPECT_EQ(stop_status([&] { read(c.text); }), 15) << c.text;
    EXPECT_EQ(out(), c.lines + " (nml_chkchr0)\n" + stop_read) << c.text;
    EXPECT_EQ(err(), "STOP 9999\n") << c.text;
    EXPECT_EQ(flags(), std::vector<int>(9, 0)) << c.text;
  }
}

TEST_F(UsrsubGroup, FireWallNeedsItsUserRoutine) {
  const std::string fire_no = group({"no", "no", "no", "no", "no", "no", "no", "no", "no"});
  EXPECT_EQ(read(fire_no, false), 7);
  module_usersub::reset();
  EXPECT_EQ(stop_status([&] { read(fire_no, true); }), 15);
  EXPECT_EQ(out(), "  ### ERR: fire wall must use user subroutine\n"
                   "  ### MSG: set [source_fire='yes'] \n"
                   "  ### MSG: compile user sub. [usrsrc_fire]\n"
                   " STOP Subroutine name:  module_usersub\n");
  module_usersub::reset();
  clear_output();
  EXPECT_EQ(read(group({"no", "no", "no", "no", "no", "no", "no", "no", "y"}), true), 7);
  EXPECT_EQ(module_usersub::usrsub_source_fire, 1);
  EXPECT_EQ(out(), "");
}

TEST_F(UsrsubGroup, PreprocessorBuildReportsAndReturns) {
  control::set_build(control::Build::pre);
  const std::string closing = " (module_usersub)    (inputdata)\n";
  auto pre_read = [&](const std::string& text) {
    module_usersub::reset();
    clear_output();
    control_file(text, 1);
    int ierr = 7;
    module_usersub::inputdata(1, 6, 6, true, ierr);  // a fire wall: no test in this build
    return ierr;
  };
  // SOURCE_FIRE is matched but not kept; there is no fire-wall test.
  EXPECT_EQ(pre_read(group({"yes", "no", "yes", "no", "yes", "no", "yes", "no", "yes"})), 0);
  EXPECT_EQ(flags(), (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 0}));
  EXPECT_EQ(out(), "");
  EXPECT_EQ(pre_read(" &model /\n"), 0);

  EXPECT_EQ(pre_read(group({"yes", "yes", "yes", "yes", "yes", "yes", "yes", "yes", "oui"})), 1);
  EXPECT_EQ(out(), data_error + " source_fire = " + field("oui") + "\n unknown word\n (nml_chkchr0)\n" + closing);
  EXPECT_EQ(err(), "");
  EXPECT_EQ(flags(), std::vector<int>(9, 0));

  EXPECT_EQ(pre_read(" &usrsub INLET='yes' /\n"), 1);
  EXPECT_EQ(out(), data_error + " lack of data : globle_output\n (nml_chkchr0)\n" + closing);

  EXPECT_EQ(pre_read(" &usrsub INLET=yes /\n"), 1);
  EXPECT_EQ(testing_control::mask_status(out()), testing_control::read_error_lines("usrsub", "(module_usersub)    "));
}

}  // namespace
