// Vector math: the perpendicular frames and their tolerance, normalising,
// and the operand order of the binary operations.
#include "viskor/lib/viskor_math.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

using Vec = std::array<double, 3>;

// Compares by component, so a failure names the axis that is off.
void ExpectNear(const Vec& a, const Vec& b) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-12) << "component " << k;
}

// Written out here so that the frame checks do not depend on the library's own scalar product.
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

TEST(VectorMath, PerpendicularFrames) {
  // The first direction is v x (1, 0, 0), or v x (0, 1, 0) when the first product is too short;
  // the second is v x a. For v = (0, 0, 1) this gives a = (0, 1, 0) and b = (-1, 0, 0). In the
  // last two rows the product's length is 5e-8 and 2e-7, on either side of the tolerance 1e-7, and
  // a changes sign.
  const struct {
    Vec v, a, b;
  } cases[] = {
      {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {{1, 5e-8, 0}, {0, 0, 1}, {5e-8, -1, 0}},  // v x (1, 0, 0) below the tolerance: y rule
      {{1, 2e-7, 0}, {0, 0, -1}, {-2e-7, 1, 0}},  // above it: x rule
  };
  for (const auto& c : cases) {
    Vec a{}, b{};
    Viskor_GetAnyPerpendicularDirection3D(&a[0], &a[1], &a[2], &b[0], &b[1], &b[2], c.v[0],
                                          c.v[1], c.v[2]);
    ExpectNear(a, c.a);
    ExpectNear(b, c.b);
  }

  // Here the rules of a frame are checked instead of fixed numbers: right angles, unit lengths and
  // handedness.
  const Vec v{0.3, -1.2, 0.7};  // any v: a right-handed frame (a, b, v)
  Vec a{}, b{}, n{};
  Viskor_GetAnyPerpendicularDirection3D(&a[0], &a[1], &a[2], &b[0], &b[1], &b[2], v[0], v[1],
                                        v[2]);
  EXPECT_NEAR(Dot(a, v), 0.0, 1e-12);
  EXPECT_NEAR(Dot(b, v), 0.0, 1e-12);
  EXPECT_NEAR(Dot(a, b), 0.0, 1e-12);
  EXPECT_NEAR(Viskor_GetVectorLength3D(a[0], a[1], a[2]), 1.0, 1e-12);
  EXPECT_NEAR(Viskor_GetVectorLength3D(b[0], b[1], b[2]), 1.0, 1e-12);
  Viskor_GetVectorProduct3D(&n[0], &n[1], &n[2], a[0], a[1], a[2], b[0], b[1], b[2]);
  // a x b must point along v; a left-handed frame would give a negative product.
  EXPECT_GT(Dot(n, v), 0.0);
}

TEST(VectorMath, ToleranceIsReadAtEachCall) {
  EXPECT_EQ(Viskor_GetTolerance(), 1e-07);
  Viskor_SetTolerance(1e-6);
  Vec a{}, b{};
  // The same v as the last row of the frame test. Under the larger tolerance 2e-7 counts as too
  // short, so the y rule applies and a is (0, 0, 1) instead of (0, 0, -1).
  Viskor_GetAnyPerpendicularDirection3D(&a[0], &a[1], &a[2], &b[0], &b[1], &b[2], 1, 2e-7, 0);
  ExpectNear(a, {0, 0, 1});
  // The tolerance is global and no fixture resets it, so it is put back for the tests that follow.
  Viskor_SetTolerance(1e-07);
}

TEST(VectorMath, Normalising) {
  // Starting at 9 shows that normalising a zero vector writes zeros and does not leave the outputs
  // alone.
  double x = 9, y = 9, z = 9;
  Viskor_NormalizeVector3D(&x, &y, &z, 0, 0, 0);
  ExpectNear({x, y, z}, {0, 0, 0});
  Viskor_NormalizeVector3D(&x, &y, &z, 0, -3, 4);
  ExpectNear({x, y, z}, {0, -0.6, 0.8});
  Viskor_NormalizeVector2D(&x, &y, 3, 4);
  EXPECT_DOUBLE_EQ(x, 0.6);
  EXPECT_DOUBLE_EQ(y, 0.8);
  Viskor_NormalizeVector2D(&x, &y, 0, 0);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  // A quarter turn to the left, normalised: (3, 4) becomes (-4, 3) / 5.
  Viskor_GetAnyPerpendicularDirection2D(&x, &y, 3, 4);
  EXPECT_DOUBLE_EQ(x, -0.8);
  EXPECT_DOUBLE_EQ(y, 0.6);
}

TEST(VectorMath, BinaryOperations) {
  Vec r{};
  // The operands run up in order, so a swapped product would flip each sign: 2 * 6 - 3 * 5 = -3, 3
  // * 4 - 1 * 6 = 6, 1 * 5 - 2 * 4 = -3.
  Viskor_GetVectorProduct3D(&r[0], &r[1], &r[2], 1, 2, 3, 4, 5, 6);
  EXPECT_EQ(r, (Vec{-3, 6, -3}));
  // First minus second: 5 - 2, 7 - 3, 1 - 4.
  Viskor_SubtractVector3D(&r[0], &r[1], &r[2], 5, 7, 1, 2, 3, 4);
  EXPECT_EQ(r, (Vec{3, 4, -3}));
  Viskor_AddVector3D(&r[0], &r[1], &r[2], 5, 7, 1, 2, 3, 4);
  EXPECT_EQ(r, (Vec{7, 10, 5}));
  Viskor_MultiplyVector3D(&r[0], &r[1], &r[2], 1, -2, 3, 0.5);
  EXPECT_EQ(r, (Vec{0.5, -1, 1.5}));
  // The minimum is taken for each component, so the result (1, 4, -2) mixes both operands and
  // equals neither.
  Viskor_GetMinVector3D(&r[0], &r[1], &r[2], 1, 5, -2, 3, 4, -1);
  EXPECT_EQ(r, (Vec{1, 4, -2}));
  Viskor_GetMaxVector3D(&r[0], &r[1], &r[2], 1, 5, -2, 3, 4, -1);
  EXPECT_EQ(r, (Vec{3, 5, -1}));
  EXPECT_EQ(Viskor_GetScalarProduct3D(1, 2, 3, 4, 5, 6), 32.0);
  // The differences are 2, 3 and 6, and 4 + 9 + 36 = 49.
  EXPECT_EQ(Viskor_GetVectorDistance3D(1, 2, 3, 3, 5, 9), 7.0);

  // The plane versions follow the same operand order, with the outputs first.
  double x = 0, y = 0;
  Viskor_SubtractVector2D(&x, &y, 5, 7, 2, 3);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, 4.0);
  Viskor_AddVector2D(&x, &y, 5, 7, 2, 3);
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(y, 10.0);
  Viskor_MultiplyVector2D(&x, &y, 1, -2, 3);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, -6.0);
  Viskor_GetMinVector2D(&x, &y, 1, 5, 3, 4);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 4.0);
  Viskor_GetMaxVector2D(&x, &y, 1, 5, 3, 4);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, 5.0);
  Viskor_AssignVector2D(&x, &y, -1, 2);
  EXPECT_EQ(x, -1.0);
  EXPECT_EQ(y, 2.0);
  EXPECT_EQ(Viskor_GetScalarProduct2D(1, 2, 3, 4), 11.0);
  // The differences are 3 and 4, which gives a distance of 5.
  EXPECT_EQ(Viskor_GetVectorDistance2D(1, 2, 4, 6), 5.0);
  EXPECT_EQ(Viskor_GetVectorLength2D(3, 4), 5.0);
}

}  // namespace
