// The animation group: switches and the per-quantity and per-species
// tables sized by their counts, and the end of the run on a bad group.
#include "control/module_anim.hpp"

#include "harness.hpp"

namespace {

using runtime::farray;

class AnimGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_anim::reset();
  }
  // Runs the reader; returns the error flag, which it must leave alone.
  int read(const std::string& text, int nransno, int ncomp) {
    control_file(text, 10);
    int ierr = 7;
    module_anim::inputdata(10, 6, 6, nransno, ncomp, ierr);
    return ierr;
  }
  static std::vector<int> entries(const farray<std::int32_t, 1>& t) { return {t.data(), t.data() + t.size()}; }
  static std::vector<int> switches() {
    return {module_anim::anim_on, module_anim::anim_uvw, module_anim::anim_p, module_anim::anim_r,
            module_anim::anim_t};
  }
};

struct Valid {
  const char* text;
  int nransno, ncomp;
  std::vector<int> switches, rans, comp;
};

TEST_F(AnimGroup, GroupIsCopiedForTheFirstCountPositions) {
  const Valid cases[] = {
      {" &model /\n", 2, 3, {0, 0, 0, 0, 0}, {0, 0}, {0, 0, 0}},
      {" &animation ANIM=1, ANIM_UVW=1, ANIM_P=0, ANIM_R=1, ANIM_T=7, ANIM_RANS=1,0,1,\n"
       "  ANIM_COMP=0,1,1,1 /\n",
       2, 3, {1, 1, 0, 1, 7}, {1, 0}, {0, 1, 1}},
      // A switch given past the count is ignored.
      {" &ANIMATION anim_comp(3)=1, anim_rans(1)=-4 /\n", 1, 2, {0, 0, 0, 0, 0}, {-4}, {0, 0}},
      // Counts below 1 give empty tables.
      {" &animation ANIM=1, ANIM_RANS=1, ANIM_COMP=1 /\n", 0, -5, {1, 0, 0, 0, 0}, {}, {}},
      {" &anim_old ANIM=1 /\n &animation ANIM_P=2 /\n &animation ANIM_R=3 /\n", 1, 1, {0, 0, 2, 0, 0}, {0}, {0}},
  };
  for (const Valid& c : cases) {
    module_anim::reset();
    clear_output();
    EXPECT_EQ(read(c.text, c.nransno, c.ncomp), 7) << c.text;
    EXPECT_EQ(out(), "") << c.text;
    EXPECT_EQ(switches(), c.switches) << c.text;
    EXPECT_EQ(entries(module_anim::anim_rans), c.rans) << c.text;
    EXPECT_EQ(entries(module_anim::anim_comp), c.comp) << c.text;
  }
}

TEST_F(AnimGroup, CountsAboveTheKeyWidthStopAtItsEnd) {
  EXPECT_EQ(read(" &animation ANIM_COMP(1)=1, ANIM_COMP(200)=5, ANIM_RANS(200)=6 /\n", 250, 201), 7);
  ASSERT_EQ(module_anim::anim_comp.size(), 201);
  ASSERT_EQ(module_anim::anim_rans.size(), 250);
  EXPECT_EQ(module_anim::anim_comp(1), 1);
  EXPECT_EQ(module_anim::anim_comp(200), 5);
  EXPECT_EQ(module_anim::anim_comp(201), 0);
  EXPECT_EQ(module_anim::anim_rans(200), 6);
  for (int k = 201; k <= 250; ++k) EXPECT_EQ(module_anim::anim_rans(k), 0) << k;
}

TEST_F(AnimGroup, EveryCallStartsFromZeroSwitches) {
  module_anim::anim_on = 1;
  module_anim::ANIM_RANS[0] = 9;
  EXPECT_EQ(read(" &model /\n", 1, 1), 7);
  EXPECT_EQ(switches(), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(module_anim::ANIM_RANS[0], 0);
  // No guard: a second call runs; the five scalar keys are not reset, so a
  // group that omits one takes it from the call before.
  EXPECT_EQ(read(" &animation ANIM=1, ANIM_T=1, ANIM_RANS=3 /\n", 1, 1), 7);
  EXPECT_EQ(read(" &animation ANIM_T=0 /\n", 1, 1), 7);
  EXPECT_EQ(switches(), (std::vector<int>{1, 0, 0, 0, 0}));
  EXPECT_EQ(entries(module_anim::anim_rans), std::vector<int>{0});
}

TEST_F(AnimGroup, PreprocessorBuildReadsTheSameWay) {
  control::set_build(control::Build::pre);
  EXPECT_EQ(read(" &animation ANIM=1, ANIM_COMP=0,4 /\n", 0, 2), 7);
  EXPECT_EQ(switches(), (std::vector<int>{1, 0, 0, 0, 0}));
  EXPECT_EQ(entries(module_anim::anim_comp), (std::vector<int>{0, 4}));
  EXPECT_TRUE(module_anim::anim_rans.empty());
}

}  // namespace
