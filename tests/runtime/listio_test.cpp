// List-directed records against what gfortran 12 writes.
#include "runtime/listio.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using runtime::list_int;
using runtime::list_real4;
using runtime::list_real8;
using runtime::list_record;
using runtime::logical4;

// A text directly after a text gets no separator, and a text after a value gets one blank. A value
// after a text needs none because its field starts with a blank. A 4-byte integer takes 12
// columns, so "a" and 5 are separated by 11 blanks.
TEST(ListRecord, SeparatorsBetweenTextsAndValues) {
  EXPECT_EQ(list_record("abc", "def"), " abcdef");
  EXPECT_EQ(list_record(5, "a", 6), "           5 a           6");
  EXPECT_EQ(list_record("x", logical4(false)), " x F");
  EXPECT_EQ(list_record(logical4(true), "x"), " T x");
  EXPECT_EQ(list_record(logical4(true), logical4(false)), " T F");
  EXPECT_EQ(list_record(5, 6), "           5           6");
  EXPECT_EQ(list_record("a", 5), " a           5");
  EXPECT_EQ(list_record("a ", 5), " a            5");
  EXPECT_EQ(list_record(1, 2, "a", "b", 3, logical4(true), "c"),
            "           1           2 ab           3 T c");
  EXPECT_EQ(list_record("a", 1.0, "b"), " a   1.0000000000000000      b");
  EXPECT_EQ(list_record(1.0f, 2.0f), "   1.00000000       2.00000000    ");
  EXPECT_EQ(list_record(-2147483647, -2147483647 - 1), " -2147483647 -2147483648");
}

// No items give an empty record, without even the leading blank. An empty text is still an item:
// it brings the leading blank, and after a value its separator too.
TEST(ListRecord, EmptyListAndEmptyTexts) {
  EXPECT_EQ(list_record(), "");
  EXPECT_EQ(list_record(""), " ");
  EXPECT_EQ(list_record("", 5), "            5");
  EXPECT_EQ(list_record(5, ""), "           5 ");
  EXPECT_EQ(list_record("a", "", "b"), " ab");
}

// A fixed-width text is written at full width, so "grid" in six columns leaves two blanks before
// the 12 columns of the 3.
TEST(ListRecord, FixedTextsAndStrings) {
  const runtime::fstr<6> name("grid");
  EXPECT_EQ(list_record("name=", name, 3), " name=grid             3");
  EXPECT_EQ(list_record(std::string("s"), std::int64_t{7}), " s                    7");
}

// Fields keep one width whatever the value: 26 columns for an 8-byte real and 17 for a 4-byte one.
// Without an exponent its place is filled with blanks, five and four of them.
TEST(ListFields, CarryTheirLeadingBlank) {
  EXPECT_EQ(list_int(5), "           5");
  // The second argument is the integer's size in bytes; eight bytes take 21 columns, just enough
  // for a blank and INT64_MIN.
  EXPECT_EQ(list_int(5, 8), "                    5");
  EXPECT_EQ(list_int(INT64_MIN, 8), " -9223372036854775808");
  EXPECT_EQ(list_real8(1.0), "   1.0000000000000000     ");
  EXPECT_EQ(list_real8(0.1), "  0.10000000000000001     ");
  EXPECT_EQ(list_real8(-1.7976931348623157e308), "  -1.7976931348623157E+308");
  EXPECT_EQ(list_real4(0.1f), "  0.100000001    ");
  EXPECT_EQ(list_real4(1e10f), "   1.00000000E+10");
}

// One item per line, list-directed, with gfortran's record; the values are
// given as decimals or as bit patterns (random values among them).
TEST(ListFields, MatchGfortranFixture) {
  std::ifstream in(std::string(KSTRV_FIXTURES) + "/format/list_directed.txt");
  ASSERT_TRUE(in) << "fixture missing";
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto p1 = line.find('|');
    const auto p2 = line.find('|', p1 + 1);
    const auto p3 = line.find('|', p2 + 1);
    // The closing bar marks where the record ends, so trailing blanks, which are part of a real's
    // field, stay visible in the fixture.
    ASSERT_EQ(line.back(), '|') << line;
    const std::string type = line.substr(0, p1);
    const std::string value = line.substr(p2 + 1, p3 - p2 - 1);
    // Takes everything after the third bar except the closing one. The field between the first two
    // bars is not used.
    const std::string expected = line.substr(p3 + 1, line.size() - p3 - 2);
    std::string got;
    if (type == "i4") {
      // The cast picks the item's type and with it the field width, 12 columns here against 21 for
      // i8.
      got = list_record(static_cast<std::int32_t>(std::strtol(value.c_str(), nullptr, 10)));
    } else if (type == "i8") {
      got = list_record(static_cast<std::int64_t>(std::strtoll(value.c_str(), nullptr, 10)));
    } else if (type == "r8") {
      got = list_record(std::strtod(value.c_str(), nullptr));
    } else if (type == "r4") {
      got = list_record(std::strtof(value.c_str(), nullptr));
    } else if (type == "r8x") {
      // The hex digits are the value's bits, so no decimal rounding comes before the output under
      // test.
      const std::uint64_t bits = std::strtoull(value.c_str(), nullptr, 16);
      double v;
      std::memcpy(&v, &bits, sizeof v);
      got = list_record(v);
    } else if (type == "r4x") {
      const auto bits = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 16));
      float v;
      std::memcpy(&v, &bits, sizeof v);
      got = list_record(v);
    } else {
      // A tag with no branch ends the test, so a new kind of case cannot be skipped unnoticed.
      FAIL() << "unknown type in " << line;
    }
    EXPECT_EQ(got, expected) << line;
    ++cases;
  }
  EXPECT_GT(cases, 0);
}

}  // namespace
