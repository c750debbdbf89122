// The scalar group and the scalar list in both builds: list order and
// positions for the turbulence models and two-phase flow, where the group is
// found, the count against the built-in count, and the faults that end the
// run.
#include "control/module_scalar.hpp"

#include <vector>

#include "control/module_Euler2ph.hpp"
#include "harness.hpp"

namespace {

struct Positions {
  int alph1 = -1, alph2 = -1, k = -1, eps = -1;
  bool operator==(const Positions&) const = default;
};

class ScalarGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_Euler2ph::reset();
    module_scalar::reset();
    control::err_unit = 0;  // error lines apart from the console
  }
  // Runs the Eul2ph reader and then the scalar reader, as the drivers do,
  // with the log unit on the console and the error unit on standard error.
  // Only the scalar reader's lines are kept.
  int read(const std::string& text, bool ke, bool rsm, int nransno, control::Build b = control::Build::solver) {
    const int unit = open_for_build(text, b);
    int ierr = -1;
    module_Euler2ph::inputdata(unit, 6, 0, two_phase, ierr);
    EXPECT_EQ(ierr, 0);
    clear_output();
    bool compressible = true;
    ierr = -1;
    nrans = nransno;
    module_scalar::inputdata(unit, 6, 0, compressible, two_phase, ke, rsm, nrans, scalar, pos.alph1, pos.alph2,
                             pos.k, pos.eps, ierr);
    return ierr;
  }
  static std::vector<std::string> names() {
    std::vector<std::string> v;
    for (std::int64_t i = 1; i <= module_scalar::sclname.size(); ++i) v.emplace_back(module_scalar::sclname(i).view());
    return v;
  }
  bool two_phase = false;
  bool scalar = false;
  int nrans = -1;
  Positions pos;
};

std::string n20(const std::string& s) { return s + std::string(20 - s.size(), ' '); }

// A scalar group of n user names s1, s2, ...
std::string user_names(int n) {
  std::string s = " &scalar SCALAR_NAME=";
  for (int i = 1; i <= n; ++i) s += "'s" + std::to_string(i) + "'" + (i < n ? "," : " /\n");
  return s;
}

struct Case {
  std::string text;
  bool ke, rsm;
  std::vector<std::string> list;
  Positions returned;
  // Module positions of "K", "eps", "alph1", "alph2" and the "eps" switch.
  int ip_k, ip_eps, ip_alph1, ip_alph2;
  bool eps_on;
};

TEST_F(ScalarGroup, ListOrderAndPositions) {
  const std::string eul = " &Eul2ph EULER2PH=1 /\n";
  const Case cases[] = {
      {" &Eul2ph /\n &scalar SCALAR_NAME(3)='tracer' /\n", true, false, {n20("K"), n20("eps"), n20("tracer")},
       {0, 0, 1, 2}, 1, 2, 1, 1, true},
      {eul, false, true,
       {n20("eps"), n20("uu"), n20("vv"), n20("ww"), n20("uv"), n20("uw"), n20("vw"), n20("alph1"), n20("alph2")},
       {8, 9, 0, 0}, 1, 1, 8, 9, true},
      {eul + " &scalar SCALAR_NAME(2)='x', SCALAR_NAME(5)='y' SCALAR_NAME(9)='  t' /\n", true, false,
       {n20("K"), n20("eps"), n20("alph1"), n20("alph2"), n20("x"), n20("y"), n20("  t")}, {3, 4, 1, 2}, 1, 2, 3, 4,
       true},
      {eul + " &scalar SCALAR_NAME='a', 'b' /\n", false, false, {n20("alph1"), n20("alph2"), n20("a"), n20("b")},
       {1, 2, 0, 0}, 1, 1, 1, 2, false},
      {" &Eul2ph /\n &scalar /\n", false, false, {}, {0, 0, 0, 0}, 1, 1, 1, 1, false},
  };
  for (const Case& c : cases) {
    module_Euler2ph::reset();
    module_scalar::reset();
    ASSERT_EQ(read(c.text, c.ke, c.rsm, static_cast<int>(c.list.size())), 0) << c.text;
    EXPECT_EQ(names(), c.list) << c.text;
    EXPECT_EQ(module_scalar::nrans, static_cast<int>(c.list.size())) << c.text;
    EXPECT_EQ(nrans, module_scalar::nrans) << c.text;
    EXPECT_EQ(scalar, !c.list.empty()) << c.text;
    EXPECT_EQ(bool(module_scalar::scalar_on), !c.list.empty()) << c.text;
    EXPECT_EQ(pos, c.returned) << c.text;
    EXPECT_EQ(module_scalar::ip_k, c.ip_k) << c.text;
    EXPECT_EQ(module_scalar::ip_eps, c.ip_eps) << c.text;
    EXPECT_EQ(module_scalar::ip_alph1, c.ip_alph1) << c.text;
    EXPECT_EQ(module_scalar::ip_alph2, c.ip_alph2) << c.text;
    EXPECT_EQ(bool(module_scalar::eps_on), c.eps_on) << c.text;
    EXPECT_EQ(out() + err(), "") << c.text;
  }
}

// The group is read from where the Eul2ph read stopped, and from the start
// of the file when nothing stands after that.
TEST_F(ScalarGroup, GroupIsFoundWhereverItStands) {
  struct Where {
    const char* text;
    std::vector<std::string> list;
  };
  const Where cases[] = {
      {" &scalar SCALAR_NAME='before' /\n &Eul2ph /\n", {n20("before")}},
      {" &model /\n &scalar SCALAR_NAME='alone' /\n", {n20("alone")}},
      {" &Eul2ph /\n &time /\n &scalar SCALAR_NAME='after' /\n", {n20("after")}},
      // Before and after: the one after the Eul2ph group is taken.
      {" &scalar SCALAR_NAME='first' /\n &Eul2ph /\n &scalar SCALAR_NAME='second' /\n", {n20("second")}},
      {" &model /\n", {}},
  };
  for (const Where& c : cases) {
    module_Euler2ph::reset();
    module_scalar::reset();
    ASSERT_EQ(read(c.text, false, false, static_cast<int>(c.list.size())), 0) << c.text;
    EXPECT_EQ(names(), c.list) << c.text;
    EXPECT_EQ(out() + err(), "") << c.text;
  }
}

TEST_F(ScalarGroup, CountOtherThanTheBuiltInCountEndsTheRun) {
  EXPECT_EQ(stop_status([&] { read(" &Eul2ph /\n &scalar SCALAR_NAME(3)='tracer' /\n", true, false, 2); }), 15);
  EXPECT_EQ(err(),
            "   ###  ERR: nrans=            3  nransno=            2\n"
            "   ###  MSG: Please contact your supportor\n"
            "   ###  MSG: Or, re-run prekstrv and re-compile src_main\n"
            " STOP Subroutine name: [nrans] NOT equal to [nransno]\nSTOP 9999\n");
  EXPECT_EQ(out(), "");

  module_scalar::reset();
  EXPECT_EQ(stop_status([&] { read(" &model /\n", false, false, 1); }), 15);
  EXPECT_NE(err().find("   ###  ERR: nrans=            0  nransno=            1\n"), std::string::npos);
}

TEST_F(ScalarGroup, LongestListAndOneMore) {
  ASSERT_EQ(read(user_names(48), true, false, 50), 0);
  EXPECT_EQ(module_scalar::nrans, 50);
  EXPECT_EQ(module_scalar::sclname(50), "s48");

  module_scalar::reset();
  clear_output();
  EXPECT_EQ(stop_status([&] { read(user_names(49), true, false, 51); }), 15);
  EXPECT_EQ(out(), "     ### ERR : Salar number cannot great than           50\n");
  EXPECT_EQ(err(), " STOP Subroutine name: module_scalar/inputdata\nSTOP 9999\n");
}

// The preprocessor's build hands the count back without comparing it, and
// ends its faults with a plain stop.
TEST_F(ScalarGroup, PreprocessorBuild) {
  ASSERT_EQ(read(" &Eul2ph EULER2PH=1 /\n &scalar SCALAR_NAME='c1' /\n", true, false, 0, control::Build::pre), 0);
  EXPECT_EQ(nrans, 5);
  EXPECT_EQ(names(), (std::vector<std::string>{n20("K"), n20("eps"), n20("alph1"), n20("alph2"), n20("c1")}));
  EXPECT_EQ(pos, (Positions{3, 4, 1, 2}));
  EXPECT_TRUE(scalar);
  EXPECT_EQ(out() + err(), "");

  module_scalar::reset();
  EXPECT_EQ(stop_status([&] { read(user_names(49), true, false, 51, control::Build::pre); }), 1);
  EXPECT_EQ(out(), "     ### ERR : Salar number cannot great than           50\n");
  EXPECT_EQ(err(), "STOP module_scalar/inputdata\n");

  clear_output();
  EXPECT_EQ(stop_status([&] { read(" &scalar X=1 /\n", false, false, 0, control::Build::pre); }), 1);
  EXPECT_EQ(err(), "STOP reading error at &scalar\n");
}

}  // namespace
