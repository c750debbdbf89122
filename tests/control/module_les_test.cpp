// The les group: subgrid constant and statistics switches, the tables sized
// by the species and extra-quantity counts, the checks and the switch rules
// in both builds.
#include "control/module_les.hpp"


#include "harness.hpp"

namespace {

using runtime::farray;

// Each test gives a control text and the two counts that size the tables, then compares the
// module's switches and tables. These stay in module_les between calls, so every case in a loop
// starts with a reset.
class LesGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_les::reset();
  }
  // nransno sizes the three _rans tables and ncomp the two _comp tables. They are arguments, not
  // keys of the group, so a group may give more or fewer values than there are quantities.
  int read(const std::string& text, int nransno, int ncomp, int eunit = 6) {
    control_file(text, 10);
    int ierr = -1;
    module_les::inputdata(10, 6, eunit, nransno, ncomp, ierr);
    return ierr;
  }
  // Copies a table into a vector, so that one comparison covers both its length and its values.
  static std::vector<int> entries(const farray<std::int32_t, 1>& t) {
    return {t.data(), t.data() + t.size()};
  }
  // Every switch and table at its start value, the tables of the given extents.
  static void expect_start_values(int nransno, int ncomp) {
    // The velocity statistics are the only switch that starts at 1; the correlation rules further
    // down depend on it.
    EXPECT_EQ(module_les::stat_uvw, 1);
    for (int s : {module_les::stat_ave_p, module_les::stat_ave_t, module_les::stat_rms_t,
                  module_les::stat_rms_p, module_les::stat_re_t})
      EXPECT_EQ(s, 0);
    // Compared with as many zeros as the count says, so a table of the wrong extent fails even if
    // all its values are 0.
    EXPECT_EQ(entries(module_les::stat_ave_comp), std::vector<int>(static_cast<std::size_t>(ncomp), 0));
    EXPECT_EQ(entries(module_les::stat_rms_comp), std::vector<int>(static_cast<std::size_t>(ncomp), 0));
    EXPECT_EQ(entries(module_les::stat_ave_rans), std::vector<int>(static_cast<std::size_t>(nransno), 0));
    EXPECT_EQ(entries(module_les::stat_rms_rans), std::vector<int>(static_cast<std::size_t>(nransno), 0));
    EXPECT_EQ(entries(module_les::stat_re_rans), std::vector<int>(static_cast<std::size_t>(nransno), 0));
  }
};

const std::string closing = " (module_les)    (inputdata)\n";

TEST_F(LesGroup, NoGroupGivesTheStartValues) {
  // The group may be missing: the reader returns 0 and still allocates the tables. Counts of 2 and
  // 3 differ so that swapped extents would show.
  ASSERT_EQ(read(" &model /\n", 2, 3), 0);
  EXPECT_EQ(module_les::les_cs, 0.1);
  EXPECT_EQ(module_les::stat_nstart, 1000);
  expect_start_values(2, 3);
  EXPECT_EQ(out(), "");
}

TEST_F(LesGroup, WholeGroupIsTakenOverForTheFirstCountPositions) {
  // Both counts are 2, so a third value is dropped without a message: AVERAGE_COMP=1,0,1 is kept
  // as {1, 0} and RMS_COMP=0,1,1 as {0, 1}.
  ASSERT_EQ(read(" &les CS=0.2, NSTART=50, UVW_AVE_RMS_RE=1, AVERAGE_P=1, AVERAGE_T=1,\n"
                 "  AVERAGE_COMP=1,0,1, AVERAGE_RANS=0,1, RMS_T=1, RMS_P=1, RMS_COMP=0,1,1,\n"
                 "  RMS_RANS=1,1, RE_UVW_T=1, RE_UVW_RANS=1,0,1 /\n",
                 2, 2),
            0);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(module_les::les_cs, 0.2);
  EXPECT_EQ(module_les::stat_nstart, 50);
  EXPECT_EQ(module_les::stat_uvw, 1);
  for (int s : {module_les::stat_ave_p, module_les::stat_ave_t, module_les::stat_rms_t,
                module_les::stat_rms_p, module_les::stat_re_t})
    EXPECT_EQ(s, 1);
  EXPECT_EQ(entries(module_les::stat_ave_comp), (std::vector<int>{1, 0}));
  EXPECT_EQ(entries(module_les::stat_rms_comp), (std::vector<int>{0, 1}));
  EXPECT_EQ(entries(module_les::stat_ave_rans), (std::vector<int>{0, 1}));
  EXPECT_EQ(entries(module_les::stat_rms_rans), (std::vector<int>{1, 1}));
  EXPECT_EQ(entries(module_les::stat_re_rans), (std::vector<int>{1, 0}));
}

TEST_F(LesGroup, OmittedKeysTakeTheirDefaults) {
  module_les::les_cs = 0.25;  // CS defaults to the current constant
  // Setting only the second position leaves the first at 0, so the table is {0, 1}. With no extra
  // quantities the _rans tables are empty.
  ASSERT_EQ(read(" &les AVERAGE_COMP(2)=1 /\n", 0, 2), 0);
  EXPECT_EQ(module_les::les_cs, 0.25);
  EXPECT_EQ(module_les::stat_nstart, 1000);
  EXPECT_EQ(module_les::stat_uvw, 1);
  EXPECT_EQ(entries(module_les::stat_ave_comp), (std::vector<int>{0, 1}));
  EXPECT_TRUE(module_les::stat_re_rans.empty());
}

TEST_F(LesGroup, CountsBeyondTheKeysCopyOnlyTheKeysPositions) {
  // 200*1 is a repeat count that fills all 200 positions of the key. The counts of 201 and 250 lie
  // beyond that, and the positions left over must be 0 and not values from past the end of the
  // key.
  ASSERT_EQ(read(" &les AVERAGE_COMP=200*1, RMS_RANS=200*2, RE_UVW_RANS(200)=1 /\n", 201, 250), 0);
  // These two stop the test at a wrong extent, before the loops index up to 250 and 201.
  ASSERT_EQ(module_les::stat_ave_comp.extent(1), 250);
  ASSERT_EQ(module_les::stat_rms_rans.extent(1), 201);
  for (int k = 1; k <= 250; ++k) EXPECT_EQ(module_les::stat_ave_comp(k), k <= 200 ? 1 : 0) << k;
  for (int k = 1; k <= 201; ++k) {
    // The 2 is stored as given; the switch is not reduced to 0 or 1.
    EXPECT_EQ(module_les::stat_rms_rans(k), k <= 200 ? 2 : 0) << k;
    EXPECT_EQ(module_les::stat_re_rans(k), k == 200 ? 1 : 0) << k;
  }
  EXPECT_EQ(module_les::stat_rms_comp(250), 0);
}

TEST_F(LesGroup, CountsBelowOneGiveEmptyTables) {
  // A count of -3 is treated like 0 and is no fault. RE_UVW_RANS=1 beside UVW_AVE_RMS_RE=0 passes
  // as well, since there is no quantity it could apply to.
  ASSERT_EQ(read(" &les AVERAGE_COMP=1, RE_UVW_RANS=1, UVW_AVE_RMS_RE=0 /\n", -3, 0), 0);
  for (const auto* t : {&module_les::stat_ave_comp, &module_les::stat_rms_comp, &module_les::stat_ave_rans,
                        &module_les::stat_rms_rans, &module_les::stat_re_rans})
    EXPECT_TRUE(t->empty());
  EXPECT_EQ(module_les::stat_uvw, 0);
}

struct Fault {
  const char* text;
  std::string lines;
};

TEST_F(LesGroup, ConstantNotAboveZeroTakesNothingOver) {
  // Both groups carry other valid keys, such as NSTART=5. After the refusal nstart must still be
  // 1000, so the constant is checked before anything is stored, and the tables already have their
  // extents with zeros in them.
  const Fault cases[] = {
      {" &les CS=0.0, NSTART=5, AVERAGE_P=1, AVERAGE_COMP=1 /\n",
       " ### error : data error\n cs =    0.0000000000000000     \n it must be > 0\n"},
      {" &les CS=-0.5, RMS_T=1 /\n", " ### error : data error\n cs =  -0.50000000000000000     \n it must be > 0\n"},
  };
  for (const Fault& c : cases) {
    module_les::reset();
    clear_output();
    EXPECT_EQ(read(c.text, 1, 1), 1) << c.text;
    EXPECT_EQ(out(), c.lines + closing) << c.text;
    EXPECT_EQ(module_les::les_cs, 0.1);
    EXPECT_EQ(module_les::stat_nstart, 1000);
    expect_start_values(1, 1);
  }
}

TEST_F(LesGroup, CorrelationsWithoutVelocityStatisticsEndTheRun) {
  // A correlation with the velocity needs the velocity statistics, so a 1 there with
  // UVW_AVE_RMS_RE=0 is a contradiction. The second case sets position 2, which counts because the
  // call passes two extra quantities.
  const Fault cases[] = {
      {" &les UVW_AVE_RMS_RE=0, RE_UVW_T=1 /\n",
       " ### error : data error\n ### reset [iuvw_ave_rms_re=1] in fort.1 while [iuvwt_re=1]\n"},
      {" &les UVW_AVE_RMS_RE=0, RE_UVW_RANS(2)=1 /\n",
       " ### error : data error\n ### reset [iuvw_ave_rms_re=1] in fort.1 while [iuvw_rans_re(i)=1]\n"},
  };
  for (const Fault& c : cases) {
    module_les::reset();
    clear_output();
    int ierr = -1;
    control_file(c.text, 10);
    // The stop ends the call before it returns, so the status, 15, is checked in place of ierr.
    EXPECT_EQ(stop_status([&] { module_les::inputdata(10, 6, 6, 2, 1, ierr); }), 15) << c.text;
    EXPECT_EQ(out(), c.lines + " STOP Subroutine name: module_les\n") << c.text;
    EXPECT_EQ(err(), "STOP 9999\n") << c.text;
  }
}

TEST_F(LesGroup, SwitchRulesLookOnlyAtTheQuantitiesInUse) {
  // With one extra quantity, RE_UVW_RANS(2) lies outside the range examined. In the last text the
  // values are 2 and 3, and the rule reacts to exactly 1, so that group passes too.
  for (const char* text : {" &les UVW_AVE_RMS_RE=0 /\n", " &les UVW_AVE_RMS_RE=0, RE_UVW_RANS(2)=1 /\n",
                           " &les UVW_AVE_RMS_RE=0, RE_UVW_RANS=2, RE_UVW_T=3 /\n"}) {
    module_les::reset();
    clear_output();
    EXPECT_EQ(read(text, 1, 0), 0) << text;
    EXPECT_EQ(out(), "") << text;
    EXPECT_EQ(module_les::stat_uvw, 0) << text;
  }
}

TEST_F(LesGroup, PreprocessorBuildEndsSwitchRuleFaultsWithAPlainStop) {
  control::set_build(control::Build::pre);
  control_file(" &les UVW_AVE_RMS_RE=0, RE_UVW_T=1 /\n", 10);
  int ierr = -1;
  // The same contradiction gives the same two message lines, but the status is 1 instead of 15 and
  // the STOP text goes to the error output, with no line for it on the console.
  EXPECT_EQ(stop_status([&] { module_les::inputdata(10, 6, 6, 1, 1, ierr); }), 1);
  EXPECT_EQ(out(), " ### error : data error\n ### reset [iuvw_ave_rms_re=1] in fort.1 while [iuvwt_re=1]\n");
  EXPECT_EQ(err(), "STOP module_les\n");

  module_les::reset();
  clear_output();
  // A constant of zero behaves alike in both builds: ierr = 1 and the closing line, without a
  // stop. The integer 0 is read as 0.0.
  EXPECT_EQ(read(" &les CS=0 /\n", 1, 1), 1);
  EXPECT_EQ(out(), " ### error : data error\n cs =    0.0000000000000000     \n it must be > 0\n" + closing);
  module_les::reset();
  // A valid group after the refused one is stored as usual once the module has been reset.
  ASSERT_EQ(read(" &les CS=0.3, RMS_COMP=1 /\n", 1, 1), 0);
  EXPECT_EQ(module_les::les_cs, 0.3);
  EXPECT_EQ(module_les::stat_rms_comp(1), 1);
}

}  // namespace
