// The solver's start-up pieces: error stop, clock and banner lines, sizes.
#include <gtest/gtest.h>

#include <sstream>

#include "control/error_stop.hpp"
#include "control/units.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "src_main/module_dimension.hpp"
#include "src_main/utl_clock.hpp"

namespace {

class Captured : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::units::set_console_stream(&out_);
    runtime::units::set_stderr_stream(&err_);
    // This is a global, so it is set before each test and does not depend on what ran earlier.
    control::err_unit = 6;
  }
  void TearDown() override { runtime::units::reset(); }
  // error_stop leaves by throwing a StopRequest; catching it here yields the status without ending
  // the test process. A plain return gives -1, which no case expects.
  int status_of(int code) {
    try {
      // The trailing blanks are deliberate: the expected output has the name without them.
      error_stop(code, "read_geom   ");
    } catch (const runtime::StopRequest& s) {
      return s.status;
    }
    return -1;
  }
  std::ostringstream out_, err_;
};

TEST_F(Captured, ErrorStopCodes) {
  struct Case {
    int code;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {1, 15, " STOP Subroutine name: read_geom\n", "STOP 9999\n"},
      {0, 0, " STOP Subroutine name: read_geom\n", ""},
      {2, 1, " STOP Subroutine name: read_geom\n STOP ERROR CODE NO.=            2  MY_RANK=            0\n", ""},
  };
  // Code 1 ends as STOP 9999, whose status is 9999 mod 256 = 15. Codes 0 and 2 leave standard
  // error empty, and only 2 adds the line with the error code and rank.
  for (const Case& c : cases) {
    out_.str("");
    err_.str("");
    EXPECT_EQ(status_of(c.code), c.status) << c.code;
    EXPECT_EQ(out_.str(), c.out) << c.code;
    EXPECT_EQ(err_.str(), c.err) << c.code;
  }
}

TEST(ClockLines, LayoutAndWidths) {
  // Year, month and day come first, hour, minute and second at indices 4 to 6; the 60 at index 3
  // appears in none of the expected lines.
  const std::array<int, 8> date = {2026, 3, 7, 60, 9, 5, 4, 0};
  // 3725 s = 1 h 2 min 5 s. The first argument picks the wording: 999 gives "Wall time" and
  // "Stop", 1 gives "Used time" and "Date".
  EXPECT_EQ(clock_line(999, 3725, date),
            "  |           Wall time :    1: 2: 5   | Stop in Year:2026  Mon : 3  Day : 7  Hour: 9  Min : 5  Sec : 4"
            "        |");
  EXPECT_EQ(clock_line(1, 59, date).substr(0, 58), "  |           Used time :    0: 0:59   | Date in Year:2026");
  EXPECT_EQ(clock_line(999, 0, date).size(), 112u);
  const auto banner = banner_lines(date);
  EXPECT_EQ(banner[0], "");
  for (std::size_t i = 1; i < banner.size(); ++i) EXPECT_EQ(banner[i].size(), 111u) << i;
  // The parts add up to the common width: 6 + 38 + 27 + 36 + 4 = 111.
  EXPECT_EQ(banner[5], "  ####" + std::string(38, ' ') + "Year:2026  Mon : 3  Date: 7" + std::string(36, ' ') + "####");
  EXPECT_EQ(banner[6], "  ####" + std::string(38, ' ') + "Hour:   9  Min : 5  Sec : 4" + std::string(36, ' ') + "####");
}

TEST(DimensionFile, ParsesTheDeclarationLines) {
  std::string text;
  const char* names[] = {"VRTX", "CELL", "CELB", "FACE", "EDGE", "CVIN", "CV", "ALLCV", "CVFAC", "SSFBC", "COMP",
                         "RANS", "MAT", "IE", "BCINL", "BCWAL", "BCCYC", "BCOUT", "BCSYM", "BCTCI", "BCTOT"};
  int v = 0;
  for (const char* n : names) {
    const std::string nm = n;
    const std::string mx = nm == "IE" ? "MAXIE" : "MX" + nm;
    // The maximum is at least 1 even for a count of 0, so the first line reads MXVRTX = 1, NNVRTX=
    // 0.
    text += "      INTEGER,PARAMETER :: " + mx + " = " + std::to_string(std::max(v, 1)) + ", NN" + nm + "= " +
            std::to_string(v) + "\n";
    ++v;
  }
  // A comment and a declaration outside the list, which the parser has to pass over.
  text += "      ! Scalar Array Dimension\n      INTEGER,PARAMETER :: KRANS   =         0\n";
  module_dimension::BuildSizes s;
  EXPECT_EQ(module_dimension::parse_sizes(text, s), "");
  EXPECT_EQ(s.nn[0], 0);
  EXPECT_EQ(s.mx[0], 1);
  // Sizes are stored in the order of names, and v counts along with it, so RANS at index 11 holds
  // 11.
  EXPECT_EQ(s.nn[11], 11);
  EXPECT_EQ(s.nn[20], 20);

  // Each case spoils one declaration: missing, not a number (reported in upper case), negative, a
  // maximum below its count, and a value too large for a 32-bit int.
  struct Bad {
    std::string from, to, fault;
  } bad[] = {
      {", NNRANS= 11", "", "lack of data : NNRANS"},
      {", NNRANS= 11", ", NNRANS= x1", "bad value of NNRANS: X1"},
      {", NNRANS= 11", ", NNRANS= -1", "NNRANS must be >= 0"},
      {"MXCV = 6", "MXCV = 5", "MXCV must be >= NNCV"},
      {", NNRANS= 11", ", NNRANS= 99999999999", "bad value of NNRANS: 99999999999"},
  };
  for (const Bad& b : bad) {
    std::string t = text;
    // If the text to replace were not found, replace() would throw out_of_range, so a stale case
    // cannot pass unnoticed.
    t.replace(t.find(b.from), b.from.size(), b.to);
    EXPECT_EQ(module_dimension::parse_sizes(t, s), b.fault) << b.to;
  }
}

}  // namespace
