// The boundary values of the step: the time tables at the step's time, the
// copy of each group's current values, the inlet disturbance, interface
// partners, the user inlet profile and the velocity switches.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "boundary_harness.hpp"

namespace {

using namespace testing_boundary;
namespace mb = module_boundary;

// The generator's stream computed here: x <- 1899 x mod 2^23 from x = 1.
struct Stream {
  std::int64_t x = 1;
  double next() {
    x = x * 1899 % 8388608;
    return static_cast<double>(x) / 8388608.0;
  }
};

Layout faces(int n, int domains = 1) {
  Layout l;
  l.ncv = n * domains;
  for (int d = 0; d < domains; ++d) {
    l.domains.emplace_back();
    for (int i = 1; i <= n; ++i) l.domains.back().push_back(SubFace{d * n + i});
  }
  return l;
}

const std::string outlet_series = "KIND='outlet', NTIME=2, TIME=0.,10., P=100.,200., U=1.,3., V=2*0., W=2*0., "
                                  "T=2*300., YS=2*1.";

TEST_F(BoundaryStages, TimeTablesInterpolateAndFoldIntoTheirCycle) {
  build(bnd("NO=1, NAME='a', " + outlet_series) + bnd("NO=2, NAME='b', CYCLE=20., " + outlet_series), faces(1, 2),
        {1});
  // a = 100 and b = 200 (pressure), 1 and 3 (u).
  struct Case {
    int domain;
    double t, p, u;
  } cases[] = {
      {1, -5.0, 100.0, 1.0}, {1, 2.5, 125.0, 1.5}, {1, 10.0, 200.0, 3.0}, {1, 20.0, 200.0, 3.0},
      {2, 15.0, 150.0, 2.0}, {2, 20.0, 100.0, 1.0}, {2, 25.0, 150.0, 2.0}, {2, -5.0, 150.0, 2.0},
      // A time far beyond any integer count of cycles folds the same way.
      {2, 2.0e12 + 15.0, 150.0, 2.0}, {2, -2.0e12 - 5.0, 150.0, 2.0},
  };
  for (const Case& c : cases) {
    mb::setnow(c.t);
    EXPECT_DOUBLE_EQ(mb::BC_VALNOW(1, c.domain), c.p) << c.domain << " t=" << c.t;
    EXPECT_DOUBLE_EQ(mb::BC_VALNOW(2, c.domain), c.u) << c.domain << " t=" << c.t;
    EXPECT_EQ(mb::BC_VALNOW(0, c.domain), c.domain == 1 ? -1.0 : 20.0);
  }
  // bc_setbnd hands the current values to every face.
  mb::setnow(2.5);
  setbnd();
  EXPECT_EQ(b_.prsbnd(1), 125.0);
  EXPECT_EQ(velbnd(1), (Vec{1.5, 0, 0}));
  EXPECT_EQ(b_.tmpbnd(2), 300.0);
  EXPECT_EQ(b_.yysbnd(2, 1), 1.0);
}

const std::string inlet = "KIND='inlet', PROFILE=0, U=3., V=0., W=4., T=300., YS=1.";

// Every component stays within VSGM(2) |U| of the set value (5 here); the
// first face's increments are those of the stream's first six draws.
TEST_F(BoundaryStages, DisturbanceIsClampedAndDrawnInOrder) {
  struct Case {
    const char* vsgm;
    float s, e;  // the values as read
  } cases[] = {{"0.1,0.3", 0.1f, 0.3f}, {"1.0,0.1", 1.0f, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vsgm);
    TearDown();
    SetUp();
    build(bnd("NO=1, NAME='in', VSGM=" + std::string(c.vsgm) + ", " + inlet), faces(200), {1});
    setbnd();
    Stream s;
    const Vec set{3, 0, 4};
    const double amplitude = c.s * 5.0;
    const double bound = c.e * 5.0;
    int at_bound = 0;
    for (int j = 1; j <= 200; ++j)
      for (int k = 0; k < 3; ++k) {
        const double d = velbnd(j)[static_cast<std::size_t>(k)] - set[static_cast<std::size_t>(k)];
        EXPECT_LE(std::abs(d), bound + 1e-14) << j;
        if (std::abs(d) >= bound - 1e-14) ++at_bound;
        if (j > 1) continue;
        const double r1 = s.next();
        const double r2 = s.next();
        const double z = std::sqrt(-2.0 * std::log(r1)) * std::sin(2.0 * std::numbers::pi * r2);
        EXPECT_NEAR(d, std::clamp(amplitude * z, -bound, bound), 1e-14) << k;
      }
    if (bound < amplitude) {
      EXPECT_GT(at_bound, 100);
    }
    EXPECT_EQ(b_.prsbnd(7), 0.0);  // an inlet has no pressure
    EXPECT_EQ(b_.tmpbnd(7), 300.0);
  }
}

// No VSGM: the set values exactly and no draw; VSGM with no set velocity:
// the set values, yet six draws a face.
TEST_F(BoundaryStages, DisturbanceDrawsOnlyWithVsgm) {
  build(bnd("NO=1, NAME='a', " + inlet) + bnd("NO=2, NAME='b', VSGM=0.1,0.3, KIND='inlet', PROFILE=0, U=0., V=0., "
                                               "W=0., T=300., YS=1."),
        faces(2, 2), {1});
  setbnd();
  EXPECT_EQ(velbnd(1), (Vec{3, 0, 4}));
  EXPECT_EQ(velbnd(2), (Vec{3, 0, 4}));
  EXPECT_EQ(velbnd(3), (Vec{0, 0, 0}));
  Stream s;
  for (int k = 0; k < 12; ++k) s.next();
  double r = 0.0;
  solver::utl_random(r);
  EXPECT_EQ(r, s.next());
}

const std::string wall_a = "NO=1, NAME='a', KIND='wall', VEL='no-slip', U=1., V=2., W=3., TEMP='Dirichlet', "
                           "T=350., CONC='Neumann', YS=0.";
const std::string iface_b = "NO=2, NAME='b', NAME2='c', KIND='interface', VEL='no-slip', U=7., V=8., W=9., "
                            "TEMP='Neumann', CONC='Neumann', YS=0.";

// The interface's values reach its partner faces that are positions (here
// the wall's, handled earlier); a partner that is no position (the far
// side) takes nothing.
TEST_F(BoundaryStages, InterfacePartnersCarryTheSameValues) {
  Layout l = faces(2, 2);
  l.domains[1][0].partner = 1;
  l.domains[1][1].partner = 5;  // the far side
  l.unlisted.push_back(SubFace{1});
  build(bnd(wall_a) + bnd(iface_b), l, {1});
  ASSERT_TRUE(pairs()) << out();
  EXPECT_EQ(pairs_.partner_position(3), 1);
  EXPECT_EQ(pairs_.partner_position(4), 0);
  setbnd();
  for (int j : {1, 3, 4}) EXPECT_EQ(velbnd(j), (Vec{7, 8, 9})) << j;
  EXPECT_EQ(velbnd(2), (Vec{1, 2, 3}));
  EXPECT_EQ(b_.tmpbnd(2), 350.0);
  EXPECT_EQ(b_.tmpbnd(1), 0.0);  // the interface gives no temperature
  EXPECT_EQ(b_.velbnd(5, 1), 0.0);
}

// The user inlet: without INLET="yes" the first step stops; with it the
// example profile over the wall distance on boundaries 1 and 2, every other
// face its undisturbed set values; the X switch zeroes component 1 after.
TEST_F(BoundaryStages, UserInletProfile) {
  const std::string groups = bnd("NO=1, NAME='a', KIND='inlet', PROFILE=1, U=1., V=1., W=1., T=300., YS=1.") +
                             bnd("NO=2, NAME='b', KIND='inlet', PROFILE=1, U=1., V=1., W=1., T=300., YS=1.") +
                             bnd("NO=3, NAME='c', VSGM=0.1,0.3, KIND='inlet', PROFILE=1, U=3., V=0., W=4., T=300., "
                                 "YS=1.");
  build(groups, faces(2, 3), {1});
  clear_output();
  EXPECT_EQ(stop_status([&] { setbnd(); }), 15);
  EXPECT_EQ(out(), rec("### [usrsub/inlet] must [yes] when user inlet") + rec("at bc_setbnd") +
                       rec("STOP Subroutine name: bc_setbnd"));

  module_usersub::usrsub_inlet = 1;
  for (int j = 1; j <= 6; ++j) m_.INLET_WALLDIS(j) = 0.01 * j;
  setbnd();
  for (int j : {1, 2}) EXPECT_EQ(velbnd(j), (Vec{0, 0, 0.46 * std::pow(0.01 * j / 0.075, 1.0 / 7.0)})) << j;
  for (int j : {3, 4}) EXPECT_EQ(velbnd(j), (Vec{0, std::pow(0.01 * j / 0.025, 1.0 / 7.0), 0})) << j;
  for (int j : {5, 6}) EXPECT_EQ(velbnd(j), (Vec{3, 0, 4})) << j;
  EXPECT_EQ(b_.tmpbnd(3), 300.0);

  module_dimnsn::dim_off_x = true;
  mb::inlet_profile = 0;
  setbnd();
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(b_.velbnd(j, 1), 0.0) << j;
  EXPECT_NE(b_.velbnd(5, 3), 4.0);  // the disturbance stays on the others
}

TEST_F(BoundaryStages, CountsMustBeTheReadersOnes) {
  build(bnd("NO=1, NAME='a', " + inlet), faces(1), {1});
  module_dimension::NCOMP = 2;
  clear_output();
  EXPECT_EQ(stop_status([&] { setbnd(); }), 15);
  EXPECT_EQ(out(), rec("### program error -1- ", "(module_boundary)    ", "(chkncomp)") +
                       rec("sbnm=", "(bc_setbnd)") + rec("STOP Subroutine name: module_boundary/chkncomp"));
}

// A domain whose material is not computed keeps its values.
TEST_F(BoundaryStages, DomainsNotComputedKeepTheirValues) {
  build(bnd("NO=1, NAME='a', " + inlet), faces(2), {1});
  mat_cal_(1) = false;
  b_.velbnd(1, 1) = -1.0;
  setbnd();
  EXPECT_EQ(velbnd(1), (Vec{-1, 0, 0}));
  EXPECT_EQ(b_.tmpbnd(2), 0.0);
}

}  // namespace
