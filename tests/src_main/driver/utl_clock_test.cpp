// The solver's clock and banner lines.
#include "src_main/driver/utl_clock.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the fixed layout of the clock line and the banner for one hand-made date, including
// padding and total width.
TEST(ClockLines, LayoutAndWidths) {
  const std::array<int, 8> date = {2026, 3, 7, 60, 9, 5, 4, 0};
  // 3725 seconds split into 1 hour, 2 minutes and 5 seconds. The 60 in the fourth place of date is
  // not printed, as the hour comes from the fifth.
  EXPECT_EQ(clock_line(999, 3725, date),
            "  |           Wall time :    1: 2: 5   | Stop in Year:2026  Mon : 3  Day : 7  Hour: 9  Min : 5  Sec : 4"
            "        |");
  EXPECT_EQ(clock_line(1, 59, date).substr(0, 58), "  |           Used time :    0: 0:59   | Date in Year:2026");
  EXPECT_EQ(clock_line(999, 0, date).size(), 112u);
  const auto banner = banner_lines(date);
  EXPECT_EQ(banner[0], "");
  for (std::size_t i = 1; i < banner.size(); ++i) EXPECT_EQ(banner[i].size(), 111u) << i;
  EXPECT_EQ(banner[5], "  ####" + std::string(38, ' ') + "Year:2026  Mon : 3  Date: 7" + std::string(36, ' ') + "####");
  EXPECT_EQ(banner[6], "  ####" + std::string(38, ' ') + "Hour:   9  Min : 5  Sec : 4" + std::string(36, ' ') + "####");
}

}  // namespace
