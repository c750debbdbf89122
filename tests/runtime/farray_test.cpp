// Arrays with Fortran lower bounds and column-major storage.
#include "runtime/farray.hpp"

#include <gtest/gtest.h>

#include <cstdint>

using runtime::bounds;
using runtime::farray;

// A bounds pair gives both ends inclusively, so 0 to 4 has 5 elements; a bare extent of 3 means 1
// to 3. The size is 5 * 3 = 15.
TEST(Farray, BoundsAndExtents) {
  const farray<double, 2> a(bounds(0, 4), 3);
  EXPECT_EQ(a.lbound(1), 0);
  EXPECT_EQ(a.ubound(1), 4);
  EXPECT_EQ(a.extent(1), 5);
  EXPECT_EQ(a.lbound(2), 1);
  EXPECT_EQ(a.ubound(2), 3);
  EXPECT_EQ(a.size(), 15);

  // Both ends may be negative: -1 - (-3) + 1 = 3.
  const farray<int, 1> neg(bounds(-3, -1));
  EXPECT_EQ(neg.size(), 3);

  const farray<int, 2> none(bounds(1, 0), 4);  // a zero extent empties the array
  EXPECT_EQ(none.extent(1), 0);
  EXPECT_TRUE(none.empty());

  const farray<int, 1> unallocated;
  EXPECT_TRUE(unallocated.empty());
}

// a(i, j, k) lies at (i - lo1) + n1 * ((j - lo2) + n2 * (k - lo3)).
TEST(Farray, ColumnMajorOffsets) {
  farray<int, 2> a(bounds(0, 2), bounds(-1, 1));
  for (std::int64_t j = -1; j <= 1; ++j)
    for (std::int64_t i = 0; i <= 2; ++i) a(i, j) = static_cast<int>(10 * i + j);
  // Extents are 3 and 3, so one step in j moves 3 elements and a(2, 1) is at 2 + 3 * 2 = 8.
  const int* d = a.data();
  EXPECT_EQ(&a(0, -1), d);
  EXPECT_EQ(&a(1, -1), d + 1);
  EXPECT_EQ(&a(0, 0), d + 3);
  EXPECT_EQ(&a(2, 1), d + 8);
  EXPECT_EQ(d[5], 20);  // a(2, 0)

  farray<int, 3> b(bounds(2, 3), bounds(0, 3), bounds(-2, 2));
  const int* e = b.data();
  EXPECT_EQ(&b(2, 0, -2), e);
  EXPECT_EQ(&b(3, 0, -2), e + 1);
  EXPECT_EQ(&b(2, 1, -2), e + 2);
  EXPECT_EQ(&b(2, 0, -1), e + 8);
  // The extents are 2, 4 and 5, so a step in the third index moves 2 * 4 = 8 elements; here the
  // offset is 1 + 4 + 24 = 29.
  EXPECT_EQ(&b(3, 2, 1), e + 1 + 2 * 2 + 8 * 3);
  EXPECT_EQ(&b(3, 3, 2), e + b.size() - 1);
}

TEST(Farray, AllocationZeroFills) {
  farray<double, 2> a(2, 2);
  for (double x : a.span()) EXPECT_EQ(x, 0.0);
  a.fill(7.5);
  EXPECT_EQ(a(2, 2), 7.5);
  // Allocating again over an array full of 7.5 must give zeros at the new shape, with none of the
  // old values kept.
  a.allocate(bounds(0, 2), 2);
  EXPECT_EQ(a.size(), 6);
  for (double x : a.span()) EXPECT_EQ(x, 0.0);
  a.deallocate();
  EXPECT_TRUE(a.empty());
}

#ifdef KSTRV_CHECKED
TEST(FarrayDeathTest, OutOfBoundsIndexAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  farray<int, 2> a(bounds(0, 2), 3);
  // The message counts dimensions from 1 and shows the inclusive bounds.
  EXPECT_DEATH(a(3, 1) = 1, "dimension 1 index 3 outside 0:2");
  EXPECT_DEATH(a(-1, 1) = 1, "dimension 1 index -1 outside 0:2");
  EXPECT_DEATH(a(0, 4) = 1, "dimension 2 index 4 outside 1:3");
  EXPECT_DEATH(a(0, 0) = 1, "dimension 2 index 0 outside 1:3");
  const farray<int, 1> empty;
  EXPECT_DEATH(static_cast<void>(empty(1)), "index fault");
}
#endif
