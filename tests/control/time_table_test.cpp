// The time-table step of the boundary and source domains: interpolation
// between time points, clamping without a cycle, folding into a cycle.
#include "control/time_table.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Domains of the given time points (each a time and one value), with their
// cycles; one value row.
struct Tables {
  runtime::farray<std::int32_t, 1> idx;
  runtime::farray<double, 2> tab;
  runtime::farray<double, 2> now;

  Tables(const std::vector<std::vector<std::pair<double, double>>>& domains, const std::vector<double>& cycles) {
    const int n = static_cast<int>(domains.size());
    int cols = 0;
    for (const auto& d : domains) cols += static_cast<int>(d.size());
    idx.allocate(runtime::bounds(0, n));
    tab.allocate(runtime::bounds(0, 1), runtime::bounds(cols));
    now.allocate(runtime::bounds(0, 1), runtime::bounds(n));
    int c = 0;
    for (int d = 1; d <= n; ++d) {
      for (const auto& [t, v] : domains[static_cast<std::size_t>(d - 1)]) {
        ++c;
        tab(0, c) = t;
        tab(1, c) = v;
      }
      idx(d) = c;
      now(0, d) = cycles[static_cast<std::size_t>(d - 1)];
      now(1, d) = tab(1, idx(d - 1) + 1);
    }
  }
  double at(double t, int d = 1) {
    control::time_table_step(static_cast<int>(idx.ubound(1)), 1, idx, tab, now, t);
    return now(1, d);
  }
};

TEST(TimeTable, WithoutACycleValuesAreClampedAtTheEnds) {
  Tables t({{{0.0, 4.0}, {10.0, 8.0}, {12.0, 0.0}}, {{5.0, 3.0}}}, {-1.0, -1.0});
  EXPECT_EQ(t.at(-5.0), 4.0);
  EXPECT_EQ(t.at(2.5), 5.0);
  EXPECT_EQ(t.at(10.0), 8.0);  // an inner point gives exactly its values
  EXPECT_EQ(t.at(11.0), 4.0);
  EXPECT_EQ(t.at(20.0), 0.0);
  // One time point: unchanged; the cycle row is never written.
  EXPECT_EQ(t.at(100.0, 2), 3.0);
  EXPECT_EQ(t.now(0, 1), -1.0);
}

TEST(TimeTable, WithACycleTheSeriesRepeatsInBothDirections) {
  Tables t({{{0.0, 2.0}, {10.0, 6.0}}}, {20.0});
  EXPECT_EQ(t.at(15.0), 4.0);  // from the last point back to the first, one period later
  EXPECT_EQ(t.at(20.0), 2.0);
  EXPECT_EQ(t.at(25.0), 4.0);
  EXPECT_EQ(t.at(22.5), 3.0);
  EXPECT_EQ(t.at(-5.0), 4.0);
  EXPECT_EQ(t.at(-17.5), 3.0);
  EXPECT_EQ(t.now(0, 1), 20.0);

  Tables three({{{1.0, 0.0}, {2.0, 10.0}, {4.0, 20.0}}}, {5.0});
  EXPECT_EQ(three.at(5.0), 10.0);   // halfway from (4, 20) to (6, 0)
  EXPECT_EQ(three.at(0.0), 10.0);   // folded forward to 5
  EXPECT_EQ(three.at(8.5), 17.5);   // folded to 3.5
}

}  // namespace
