// The delivered bodies of the user hooks: the momentum source, the inlet
// profile and the channel-flow start with its profile table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/harness.hpp"
#include "control/boundary/boundary_fixture.hpp"
#include "src_main/driver/utl_random.hpp"
#include "src_main/user/user_hooks.hpp"

namespace {

using testing_control::rec;

TEST(DeliveredHooks, MomentumSourceOfEachMaterial) {
  double su = 9.0, sv = 9.0, sw = 9.0;
  solver::usr_velsrc(0.1, 1, 1, 1, 1, 0.0, 0.0, 0.0, 1.0, su, sv, sw, 0.0);
  EXPECT_EQ((std::vector<double>{su, sv, sw}), (std::vector<double>{9.0, 9.0, 0.0007026426893483501}));
  solver::usr_velsrc(0.1, 1, 1, 2, 1, 0.0, 0.0, 0.0, 1.0, su, sv, sw, 0.0);
  EXPECT_EQ(sv, 0.03999631320241748);
  sv = sw = 9.0;
  solver::usr_velsrc(0.1, 1, 1, 3, 1, 0.0, 0.0, 0.0, 1.0, su, sv, sw, 0.0);
  EXPECT_EQ((std::vector<double>{su, sv, sw}), (std::vector<double>{9.0, 9.0, 9.0}));
}

TEST(DeliveredHooks, InletProfileOfEachBoundary) {
  struct Case {
    int NO;
    double d;
    std::vector<double> vel;
  };
  for (const Case& c : {Case{1, 0.075, {0, 0, 0.46}}, Case{2, 0.025, {0, 1, 0}}, Case{3, 0.5, {7, 7, 7}}}) {
    SCOPED_TRACE(c.NO);
    std::vector<double> vel{7, 7, 7}, aks{5};
    double p = 1.0, T = 2.0;
    const std::vector<double> area{1, 0, 0}, centre{0, 0, 0}, ys{1};
    solver::usr_inlet(1, c.NO, 1, 1, area, centre, c.d, vel, p, T, aks, ys);
    EXPECT_EQ(vel, c.vel);
    EXPECT_EQ((std::vector<double>{p, T, aks[0]}), (std::vector<double>{1.0, 2.0, 5.0}));
  }
}

class UserInitial : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    solver::reset_usr_initial();
    solver::reset_utl_random();
  }
  void TearDown() override {
    solver::reset_usr_initial();
    ControlTest::TearDown();
  }
  // usr_initial of material imat at the wall distance; (u, v, w) in, out.
  std::vector<double> call(int imat, double walldist, std::vector<double> vel = {1, 2, 3}) {
    double p = 0.0, rho = 1.0, T = 300.0;
    std::vector<double> ys{1.0}, aks;
    solver::usr_initial(1, imat, 1, 0, 0, 0.0, 0, 0, 0, walldist, 1.0, vel[0], vel[1], vel[2], p, rho, ys, T, aks);
    return vel;
  }
};

// A table of two rows at y+ 1 and 100; column 4 of the first row 0.5, of
// the second 0, so that only below y+ 100 the random part shows.
// The velocity usr_initial gives for U in wall units.
double velocity_of(double U) { return U * 0.11 / 21.429388841799984; }

const std::string table = "2\n 1 0.1 1.0 0.2 0.5 0 0 0\n 2 0.3 100.0 0.4 0.0 0 0 0\n";

TEST_F(UserInitial, WallLawOfEachMaterial) {
  write_file("dns1200.dat", table);
  // Material 1 beyond the table: the log law, no random part.
  const double y1 = 200.0 * 0.075 / 585.08406439;
  EXPECT_EQ(call(1, y1), (std::vector<double>{1, 2, velocity_of(2.5 * std::log(y1 * 585.08406439 / 0.075) + 5.5)}));
  EXPECT_EQ(out(), rec(0.1, 1.0, 0.2, 0.5) + rec(0.3, 100.0, 0.4, 0.0));
  // Material 2 in the first row: y+ itself, and 7 c4 (2 r - 1) with the
  // stream's second number (the first went to material 1).
  const double r = 1899.0 * 1899.0 / 8388608.0 - std::floor(1899.0 * 1899.0 / 8388608.0);
  const double y2 = 5.0 * 0.025 / 849.53074699;
  const double yplus = y2 * 849.53074699 / 0.025;
  EXPECT_EQ(call(2, y2), (std::vector<double>{1, velocity_of(yplus + 3.5 * (2 * r - 1)), 3}));
  EXPECT_EQ(call(3, y2), (std::vector<double>{1, 2, 3}));
}

// From y+ = 11.635000228881836 on the log law holds, below it y+ itself:
// the wall distances of the first y+ at or above it and of the last below.
TEST_F(UserInitial, LogLawFromTheSwitchOn) {
  write_file("dns1200.dat", "1\n 1 0 1.0 0 0 0 0 0\n");
  const double at = 11.635000228881836;
  const auto yplus = [](double d) { return d * 585.08406439 / 0.075; };
  double d = at * 0.075 / 585.08406439;
  while (yplus(d) >= at) d = std::nextafter(d, 0.0);
  while (yplus(d) < at) d = std::nextafter(d, 1.0);
  const double below = std::nextafter(d, 0.0);
  EXPECT_EQ(yplus(d), at);
  EXPECT_EQ(call(1, d)[2], velocity_of(2.5 * std::log(yplus(d)) + 5.5));
  EXPECT_EQ(call(1, below)[2], velocity_of(yplus(below)));
}

TEST_F(UserInitial, TableRefusedNamingTheFile) {
  const std::string stop = rec("STOP Subroutine name: usr_initial");
  const std::string unreadable = rec("### error : file read error") + rec("file name = ", "dns1200.dat") +
                                 rec("it must hold the row count, then per row an integer and seven reals") + stop;
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    std::string lines;
  };
  const Case cases[] = {
      {"no file", nullptr, rec("### error : file error") + rec("lack of profile file ", "dns1200.dat") + stop},
      {"no rows", "0\n", rec("### error : data error") + rec("no. of rows in dns1200.dat =", 0) +
                              rec("it must be >= 1 and <= 128") + stop},
      {"129 rows", "129\n", rec("### error : data error") + rec("no. of rows in dns1200.dat =", 129) +
                                rec("it must be >= 1 and <= 128") + stop},
      {"no count", "x\n", unreadable},
      {"a row short", "2\n 1 0 1 0 0 0 0 0\n 2 0 2 0\n", unreadable},
      {"a value not a number", "1\n 1 0 1 0 zero 0 0 0\n", unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    clear_output();
    if (c.text) write_file("dns1200.dat", c.text);
    EXPECT_EQ(stop_status([&] { call(1, 0.001); }), 15);
    EXPECT_EQ(out(), c.lines);
  }
}

}  // namespace
