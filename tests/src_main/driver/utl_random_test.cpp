// The solver's random stream: its first values, its period, its range.
#include "src_main/driver/utl_random.hpp"

#include <gtest/gtest.h>

namespace {

// Draws from one shared random stream, which is reset before and after each test so that no draw
// carries over.
class UtlRandom : public ::testing::Test {
 protected:
  void SetUp() override { solver::reset_utl_random(); }
  void TearDown() override { solver::reset_utl_random(); }
  static double next() {
    double r = -1.0;
    solver::utl_random(r);
    return r;
  }
};

TEST_F(UtlRandom, FirstValuesArePowersOfTheMultiplier) {
  EXPECT_EQ(next(), 1899.0 / 8388608.0);
  EXPECT_EQ(next(), static_cast<double>((1899 * 1899) % 8388608) / 8388608.0);
  // The cube is 6848175699, too large for 32 bits, so the product is formed as long long before
  // the remainder.
  EXPECT_EQ(next(), static_cast<double>((1899LL * 1899 * 1899) % 8388608) / 8388608.0);
}

TEST_F(UtlRandom, RepeatsAfterTwoToTheTwentyOneDrawsAndStaysInsideTheOpenInterval) {
  const double first = next();
  double lo = first, hi = first;
  const int period = 1 << 21;
  for (int i = 1; i < period; ++i) {
    const double r = next();
    ASSERT_NE(r, first) << "draw " << i + 1;
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_EQ(next(), first);
  // The smallest numerator over a whole period is 1, so zero is never drawn.
  EXPECT_EQ(lo, 1.0 / 8388608.0);
  EXPECT_LT(hi, 1.0);
}

}  // namespace
