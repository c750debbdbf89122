// The grid arrays: extents from the sizes, empty arrays for sizes below 1,
// and the stop of an allocation that cannot be made.
#include "pre/grid_arrays.hpp"

#include "pre_harness.hpp"

namespace {

class GridArrays : public testing_pre::PreTest {
 protected:
  // Allocates; returns the exit status of a stop (-1 without one).
  int allocate(const pre::GridSizes& s) {
    return stop_status([&] { pre::allocate_grid_arrays(s, pre::grid); });
  }
};

TEST_F(GridArrays, ExtentsFromTheSizes) {
  ASSERT_EQ(allocate({.MCELL = 3, .MVRTX = 5, .MFACE = 7, .MEDGE = 11, .MSSFBC = 2}), -1);
  const pre::GridArrays& g = pre::grid;
  EXPECT_EQ(g.lvcell.extent(1), 8);
  EXPECT_EQ(g.lvcell.extent(2), 3);
  EXPECT_EQ(g.lfcell.extent(1), 7);
  EXPECT_EQ(g.gcell.extent(1), 3);
  EXPECT_EQ(g.volume.size(), 3);
  EXPECT_EQ(g.LEFACE.extent(1), 5);
  EXPECT_EQ(g.area.size(), 4 * 7);
  EXPECT_EQ(g.gface.size(), 3 * 7);
  EXPECT_EQ(g.LVEDGE.size(), 2 * 11);
  EXPECT_EQ(g.SFAREA.size(), 4 * 11);
  EXPECT_EQ(g.SFCENT.size(), 3 * 11);
  EXPECT_EQ(g.LBCSSF.size(), 2);
  EXPECT_EQ(g.LCYCSF.size(), 2);
  EXPECT_EQ(g.listpr.lbound(1), 0);
  EXPECT_EQ(g.listpr.ubound(1), 3);
  EXPECT_EQ(g.listpr.extent(2), 5);
  EXPECT_EQ(g.cord.size(), 15);
  EXPECT_EQ(g.CVCENT.size(), 15);
  EXPECT_EQ(g.LMAT.size(), 5);
  EXPECT_EQ(g.LVRTCV.size(), 5);
  EXPECT_EQ(g.CVVOLM.size(), 5);
  EXPECT_EQ(g.lvcell(8, 3), 0);
}

TEST_F(GridArrays, SizesBelowOneGiveEmptyArrays) {
  ASSERT_EQ(allocate({.MCELL = 1, .MVRTX = -2147483647, .MFACE = 1, .MEDGE = 1, .MSSFBC = 1}), -1);
  EXPECT_TRUE(pre::grid.cord.empty());
  EXPECT_TRUE(pre::grid.listpr.empty());
  EXPECT_EQ(pre::grid.listpr.extent(1), 4);
  EXPECT_EQ(pre::grid.lvcell.size(), 8);
}

TEST_F(GridArrays, ClearingSetsEveryElementToZero) {
  ASSERT_EQ(allocate({.MCELL = 2, .MVRTX = 3, .MFACE = 2, .MEDGE = 2, .MSSFBC = 2}), -1);
  pre::grid.cord(3, 3) = 4.5;
  pre::grid.listpr(0, 1) = 7;
  pre::grid.LMAT(2) = -1;
  pre::clear_grid_arrays(pre::grid);
  EXPECT_EQ(pre::grid.cord(3, 3), 0.0);
  EXPECT_EQ(pre::grid.listpr(0, 1), 0);
  EXPECT_EQ(pre::grid.LMAT(2), 0);
}

TEST_F(GridArrays, AnArrayBeyondTheMemoryStopsWithItsName) {
  pre::set_grid_memory_limit(std::int64_t{1} << 30);
  struct Case {
    pre::GridSizes sizes;
    const char* name;
  } cases[] = {
      {{.MCELL = 2147483647, .MVRTX = 10, .MFACE = 10, .MEDGE = 10, .MSSFBC = 10}, "lvcell"},
      {{.MCELL = 10, .MVRTX = 10, .MFACE = 2147483647, .MEDGE = 10, .MSSFBC = 10}, "lvface"},
      {{.MCELL = 10, .MVRTX = 10, .MFACE = 10, .MEDGE = 2147483647, .MSSFBC = 10}, "LVEDGE"},
      {{.MCELL = 10, .MVRTX = 2147483647, .MFACE = 10, .MEDGE = 10, .MSSFBC = 10}, "LVRTCV"},
      {{.MCELL = 10, .MVRTX = 10, .MFACE = 10, .MEDGE = 10, .MSSFBC = 2147483647}, "LBCSSF"},
  };
  for (const Case& c : cases) {
    clear_output();
    EXPECT_EQ(allocate(c.sizes), 1) << c.name;
    EXPECT_EQ(err(), std::string("STOP stop at allocating ") + c.name + "\n");
  }
}

TEST_F(GridArrays, NamedByTheRunningTotalAndGcellAsStop) {
  // Each cell takes 8*4 + 4 + 7*4 + 8 = 72 bytes in the arrays before gcell,
  // and gcell 24 more: a limit between the two stops at gcell.
  const std::int64_t mcell = 1000000;
  pre::set_grid_memory_limit(mcell * 80);
  EXPECT_EQ(allocate({.MCELL = 1000000, .MVRTX = 0, .MFACE = 0, .MEDGE = 0, .MSSFBC = 0}), 1);
  EXPECT_EQ(err(), "STOP stop at allocating stop\n");
  // Nothing was allocated before the stop.
  EXPECT_TRUE(pre::grid.lvcell.empty());
}

TEST_F(GridArrays, AbsurdSizeAgainstTheMachinesMemory) {
  // Hundreds of gigabytes in all: refused by the system's own limit.
  const int big = 2147483647;
  const int status = allocate({.MCELL = big, .MVRTX = big, .MFACE = big, .MEDGE = big, .MSSFBC = big});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err().rfind("STOP stop at allocating ", 0), 0u) << err();
}

}  // namespace
