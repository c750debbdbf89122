// Vector samples on a plane through the unit cube with the node vector
// (1, 0, 0): the plane in use, the directions of the grid, its size and
// count line, the located samples, the moves by Shift, the refused panel
// values, and the vector scale.
#include "viewers/vector/section_samples.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "viewers/cube_mesh.hpp"
#include "viewers/vector/vector_scale.hpp"

namespace {

// Presses the panel's buttons on a cube mesh and checks the samples that come back. MakeAt runs
// SectionVector_makeAt on the test's own model and keeps both output streams, replacing the texts
// of the press before; SetSectionPlane and Increment differ in the offset they hand it. Offset
// carries over between presses: an accepted press stores it and Increment adds Shift to it, so the
// order of presses matters. Tests set the model's fields, press, then read Samples, stdout_ and
// stderr_. Plain tests call the direction, projection and scale functions without a model.
class SectionSamples : public ::testing::Test {
 protected:
  // A button at the offset, with what it writes kept.
  bool MakeAt(double offset) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const bool made = SectionVector_makeAt(&model_, offset, nodes_, elements_);
    stdout_ = ::testing::internal::GetCapturedStdout();
    stderr_ = ::testing::internal::GetCapturedStderr();
    return made;
  }
  bool SetSectionPlane() { return MakeAt(0.0); }
  bool Increment() { return MakeAt(model_.Offset + model_.Shift); }

  const NodeTable nodes_ = cube_mesh::Nodes();
  const TetrahedronTable elements_ = cube_mesh::Elements();
  SectionVectorModel model_;
  std::string stdout_, stderr_;
};

TEST(SectionPlane, DirectionsInThePlane) {
  Coord3 u{}, w{};
  // The expected pairs fit u = normal x (1, 0, 0) scaled to length 1, and w = normal x u. For the
  // normal (1, 0, 0) the first product is zero, so (0, 1, 0) takes its place and gives u = (0, 0,
  // 1).
  GetAnyPerpendicularDirection({1, 0, 0}, &u, &w);  // the default plane's normal
  EXPECT_EQ(u, (Coord3{0, 0, 1}));
  EXPECT_EQ(w, (Coord3{0, -1, 0}));
  GetAnyPerpendicularDirection({0, 0, 1}, &u, &w);
  EXPECT_EQ(u, (Coord3{0, 1, 0}));
  EXPECT_EQ(w, (Coord3{-1, 0, 0}));
  // Only an exactly zero product falls back on (0, 1, 0).
  GetAnyPerpendicularDirection({1, 1e-20, 0}, &u, &w);
  EXPECT_EQ(u, (Coord3{0, 0, -1}));
  EXPECT_EQ(w, (Coord3{-1e-20, 1, 0}));

  // The point lies 4 above the plane z = 1 and drops straight along the normal.
  EXPECT_EQ(GetProjectedPointOnPlane(0, 0, 1, -1, {0.3, 0.4, 5}), (Coord3{0.3, 0.4, 1}));
}

TEST_F(SectionSamples, ThePlaneInUseIsScaledToAUnitNormal) {
  SectionGrid_setPlane(&model_, 0, 0, 2, -2);
  EXPECT_EQ(model_.PlaneC, 1.0);
  EXPECT_EQ(model_.PlaneD, -1.0);
  // The normal's length is sqrt(9 + 16) = 5, and D is divided by it too: 10 / 5 = 2.
  SectionGrid_setPlane(&model_, 3, 0, 4, 10);
  EXPECT_DOUBLE_EQ(model_.PlaneA, 0.6);
  EXPECT_DOUBLE_EQ(model_.PlaneC, 0.8);
  EXPECT_DOUBLE_EQ(model_.PlaneD, 2.0);
  // Squaring 1e-200 gives 1e-400, which a double holds as 0, so a plain root of the sum of squares
  // would end in a division by zero.
  SectionGrid_setPlane(&model_, 1e-200, 0, 0, 0);  // no underflow on the way
  EXPECT_EQ(model_.PlaneA, 1.0);

  model_.a = 0, model_.c = 2, model_.d = -2, model_.Interval = 0.2;
  ASSERT_TRUE(SetSectionPlane());
  for (const Coord3& p : model_.Samples.Sample_coord) EXPECT_DOUBLE_EQ(p[2], 1.0);
}

TEST_F(SectionSamples, TheDefaultPlaneTakesOneSampleAtTheProjectedCentre) {
  // Interval 50 is above R = 0.866: N = 0.
  ASSERT_TRUE(SetSectionPlane());
  EXPECT_EQ(stdout_, "Points=1\n");
  ASSERT_EQ(model_.Samples.NSamples, 1);
  EXPECT_EQ(model_.Samples.Sample_coord[0], (Coord3{0, 0.5, 0.5}));
  EXPECT_NE(model_.Samples.Sample_elementId[0], -1);  // on the face x = 0
}

TEST_F(SectionSamples, ASquareGridLocatedInTheMesh) {
  // a must be cleared because the model starts with the normal (1, 0, 0). R / Interval = 0.866 /
  // 0.2 = 4.33 is cut to N = 4.
  model_.a = 0, model_.c = 1, model_.d = -0.5, model_.Interval = 0.2;
  ASSERT_TRUE(SetSectionPlane());
  // N = 4: 9 x 9 points from -0.3 to 1.3 in x and y, 5 x 5 of them inside.
  EXPECT_EQ(stdout_, "Points=81\n");
  const SampleGroup& s = model_.Samples;
  ASSERT_EQ(s.NSamples, 81);
  // i = -4 along u = (0, 1, 0), j = -4, then -3 along w = (-1, 0, 0).
  EXPECT_NEAR(s.Sample_coord[0][0], 1.3, 1e-12);
  EXPECT_NEAR(s.Sample_coord[0][1], -0.3, 1e-12);
  EXPECT_NEAR(s.Sample_coord[1][0], 1.1, 1e-12);
  EXPECT_NEAR(s.Sample_coord[1][1], -0.3, 1e-12);
  int inside = 0;
  const std::vector<Coord3> Node_vector(8, Coord3{1, 0, 0});
  for (std::int32_t i = 0; i < s.NSamples; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const Coord3& p = s.Sample_coord[k];
    // The coordinates run -0.3, -0.1, 0.1 and so on to 1.3, so none falls on a face and strict
    // comparisons are enough.
    const bool in = p[0] > 0 && p[0] < 1 && p[1] > 0 && p[1] < 1;
    EXPECT_EQ(s.Sample_elementId[k] != -1, in) << p[0] << " " << p[1];
    if (!in) {
      EXPECT_EQ(s.Sample_L[k], Barycentric{});
      continue;
    }
    ++inside;
    const Coord3 v =
        Element_getVector(elements_, Node_vector, s.Sample_elementId[k], s.Sample_L[k]);
    // With the same vector at all nodes, the result equals that vector when the four L's sum to 1.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(v[c], c == 0 ? 1.0 : 0.0, 1e-12);
  }
  EXPECT_EQ(inside, 25);
}

TEST_F(SectionSamples, APressWritesThreeNestedTimingsAndTheBucketLine) {
  ASSERT_TRUE(SetSectionPlane());
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> l;
    std::istringstream in(stderr_);
    // Twelve characters reach exactly to the end of " END time = ", which drops the seconds, as
    // they differ from run to run.
    for (std::string line; std::getline(in, line);) l.push_back(line.substr(0, 12));
    return l;
  }();
  // One outer pair encloses two that follow each other; the bucket line falls inside the first of
  // these.
  EXPECT_EQ(lines, (std::vector<std::string>{" START ", " START ", " xCells 1 yC", " END time = ",
                                             " START ", " END time = ", " END time = "}));
}

TEST_F(SectionSamples, IncrementMovesThePlaneByShiftOverTheNormalsLength) {
  model_.a = 0, model_.c = 2, model_.Interval = 0.2;
  ASSERT_TRUE(SetSectionPlane());
  for (const Coord3& p : model_.Samples.Sample_coord) EXPECT_EQ(p[2], 0.0);
  ASSERT_TRUE(Increment());  // the plane 2 z + 1 = 0
  EXPECT_EQ(model_.Offset, 1.0);
  for (const Coord3& p : model_.Samples.Sample_coord) EXPECT_EQ(p[2], -0.5);
  for (const std::int32_t e : model_.Samples.Sample_elementId) EXPECT_EQ(e, -1);
  // Offset goes from 1 to -0.5, so the plane is 2 z - 0.5 = 0 and z = 0.25.
  model_.Shift = -1.5;
  ASSERT_TRUE(Increment());
  for (const Coord3& p : model_.Samples.Sample_coord) EXPECT_EQ(p[2], 0.25);
  ASSERT_TRUE(SetSectionPlane());  // back to the plane as typed
  EXPECT_EQ(model_.Offset, 0.0);
  EXPECT_EQ(model_.Samples.Sample_coord[0][2], 0.0);
}

TEST_F(SectionSamples, UnusablePanelValuesAreRefusedKeepingTheSamples) {
  model_.a = 0, model_.c = 1, model_.d = -0.5, model_.Interval = 0.2;
  ASSERT_TRUE(SetSectionPlane());
  ASSERT_TRUE(Increment());
  const SampleGroup kept = model_.Samples;
  // N = 706 gives 1413^2 = 1,996,569 points; 707 gives 1415^2.
  const double R = std::sqrt(3.0) / 2;
  // Each row holds panel values and the text expected after the error heading. NaN needs its own
  // row because it also fails a test for Interval <= 0. With 1e-300 the quotient R / Interval is
  // about 8.7e299, beyond any integer type, yet the ordinary message must come out.
  const struct {
    double a, b, c, Interval;
    const char* lines;
  } cases[] = {
      {0, 0, 0, 0.2, "A = 0, B = 0, C = 0\nthe plane needs a normal: A, B or C must not be 0\n"},
      {0, 0, 1, 0.0, "Interval = 0\nit must be > 0\n"},
      {0, 0, 1, -1.0, "Interval = -1\nit must be > 0\n"},
      {0, 0, 1, std::nan(""), "Interval = nan\nit must be > 0\n"},
      {0, 0, 1, R / 707.5,
       "Interval = 0.00122406\nit must be > 0.00122493 for at most 2000000 points\n"},
      {0, 0, 1, 1e-300, "Interval = 1e-300\nit must be > 0.00122493 for at most 2000000 points\n"},
  };
  for (const auto& c : cases) {
    model_.a = c.a, model_.b = c.b, model_.c = c.c, model_.Interval = c.Interval;
    // The offsets are those of the two buttons, 0 and 1 + 1 = 2; a refusal must leave Offset at 1
    // for both.
    for (const double offset : {0.0, model_.Offset + model_.Shift}) {
      EXPECT_FALSE(MakeAt(offset));
      EXPECT_EQ(stderr_, std::string("### error : data error\n") + c.lines);
      EXPECT_EQ(stdout_, "");
      EXPECT_EQ(model_.Offset, 1.0);
      EXPECT_EQ(model_.Samples.Sample_coord, kept.Sample_coord);
      EXPECT_EQ(model_.Samples.Sample_elementId, kept.Sample_elementId);
    }
  }
  // The last row left the normal (0, 0, 1) in place, so a usable Interval is all that is needed.
  // The half in 706.5 keeps the quotient away from a whole number, so rounding cannot change N.
  model_.Interval = R / 706.5;
  ASSERT_TRUE(SetSectionPlane());
  EXPECT_EQ(stdout_, "Points=1996569\n");
}

TEST(VectorScale, ATenthOfTheDiagonalForTheLongestVector) {
  const NodeTable nodes = cube_mesh::Nodes();
  std::vector<Coord3> v(8, Coord3{1, 0, 0});
  // Half the diagonal over 5 is sqrt(3) / 10, about 0.173; the longest vector, of length 4, then
  // divides it by 4.
  EXPECT_DOUBLE_EQ(SetVectorScale(nodes, v), std::sqrt(3.0) / 2 / 5);
  v[3] = {0, -4, 0};
  EXPECT_DOUBLE_EQ(SetVectorScale(nodes, v), std::sqrt(3.0) / 2 / 4 / 5);
  // With all vectors zero there is no longest length to divide by, and the scale is 1.
  EXPECT_EQ(SetVectorScale(nodes, std::vector<Coord3>(8, Coord3{})), 1.0);
}

}  // namespace
