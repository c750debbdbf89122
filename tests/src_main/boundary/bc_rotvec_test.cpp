// Vector fields completed at the dummies: across periodic and touch-inlet
// pairs turned by the pair's rotation, mirrored at symmetry faces, copied
// elsewhere. The rotation comes from the reader's ROT keys.
#include "boundary_harness.hpp"

namespace {

using namespace testing_boundary;

void expect_near(const Vec& got, const Vec& want, const char* what) {
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(got[static_cast<std::size_t>(c)], want[static_cast<std::size_t>(c)], 1e-15) << what << " " << c;
}

// A 90-degree sector about the z axis, 0 <= phi <= 90: the domain's side on
// the plane y = 0 (outward normal (0, -1, 0)), its partner side on x = 0
// (outward normal (-1, 0, 0)). ROT turns the domain's side by +90 degrees
// onto its partner, as the offsets lead from a side to its partner.
// Control volume 1 lies at (1, 0.1) next to the domain's side, 2 at
// (0.1, 1) next to the partner's.
Layout sector() {
  Layout l;
  l.ncv = 2;
  l.domains = {{SubFace{1, {0, -1, 0}, 1.0, {1, 0, 0.5}, 2}}};
  l.unlisted = {SubFace{2, {-1, 0, 0}, 1.0, {0, 1, 0.5}}};
  return l;
}

struct PairCase {
  const char* name;
  const char* rot;
  Vec a, pa;  // inner values at the face and at its partner
  Vec b, pb;  // what the two dummies must get
};

TEST_F(BoundaryStages, PeriodicPairsTurnAcrossTheSector) {
  const PairCase cases[] = {
      {"no rotation: a plain exchange", "", {1, 2, 3}, {4, 5, 6}, {4, 5, 6}, {1, 2, 3}},
      // Solid-body rotation u = (-y, x, 0) is the same field on both sides:
      // each dummy gets its value at the partner volume carried across, at
      // (1, -0.1) beyond y = 0 and at (-0.1, 1) beyond x = 0.
      {"solid-body rotation", "ROT=0.,0.,1.,90., ", {-0.1, 1, 0}, {-1, 0.1, 0}, {0.1, 1, 0}, {-1, -0.1, 0}},
      // Flow that enters the sector at the partner side (along (1, 0, 0))
      // is the flow that leaves it through the domain's side, and back.
      {"crossing the pair", "ROT=0.,0.,1.,90., ", {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    build(bnd("NO=1, NAME='pa', NAME2='pb', KIND='periodic', " + std::string(c.rot)), sector(), {1});
    ASSERT_TRUE(pairs()) << out();
    set_velocity(1, c.a);
    set_velocity(2, c.pa);
    solver::bc_rotvec(1, g_, mat_cal_, velocity_level1(), 1);
    expect_near(velocity(dummy(1)), c.b, "B");
    expect_near(velocity(dummy_of_face(2)), c.pb, "PB");
  }
}

// A touch-inlet takes its partner's inner value turned into its own frame,
// whatever kind the partner's boundary is; the partner's dummy is its own.
TEST_F(BoundaryStages, TouchInletTakesItsPartnersTurnedValue) {
  Layout l = sector();
  l.domains.push_back(l.unlisted);
  l.unlisted.clear();
  build(bnd("NO=1, NAME='ti', NAME2='out', KIND='touchinlet', ROT=0.,0.,1.,90.") +
            bnd("NO=2, NAME='out', KIND='outlet', P=1.e5, U=0., V=0., W=0., T=300., YS=1."),
        l, {1});
  ASSERT_TRUE(pairs()) << out();
  set_velocity(1, {0, 1, 0});
  set_velocity(2, {1, 0, 0});
  solver::bc_rotvec(1, g_, mat_cal_, velocity_level1(), 1);
  expect_near(velocity(dummy(1)), {0, -1, 0}, "touch-inlet");
  expect_near(velocity(dummy(2)), {1, 0, 0}, "partner");
}

TEST_F(BoundaryStages, SymmetryMirrorsAndOtherKindsCopy) {
  Layout l;
  l.ncv = 3;
  l.domains = {{SubFace{1, {0, 0, 1}}}, {SubFace{2, {0.6, 0.8, 0}}}, {SubFace{3, {0, 0, 1}, 1.0, {}, 4}}};
  l.unlisted = {SubFace{1}};
  build(bnd("NO=1, NAME='s', KIND='symmetric'") + bnd("NO=2, NAME='t', KIND='symmetric'") +
            bnd("NO=3, NAME='i', NAME2='j', KIND='interface', VEL='free-slip', TEMP='Neumann', CONC='Neumann', "
                "YS=0."),
        l, {1});
  set_velocity(1, {1, 2, 3});
  set_velocity(2, {1, 0, 0});
  set_velocity(3, {5, 6, 7});
  solver::bc_rotvec(1, g_, mat_cal_, velocity_level1(), 1);
  expect_near(velocity(dummy(1)), {1, 2, -3}, "normal (0, 0, 1)");
  expect_near(velocity(dummy(2)), {1 - 2 * 0.36, -2 * 0.48, 0}, "normal (0.6, 0.8, 0)");
  expect_near(velocity(dummy(3)), {5, 6, 7}, "interface");
  expect_near(velocity(dummy_of_face(4)), {1, 2, 3}, "interface partner");
}

}  // namespace
