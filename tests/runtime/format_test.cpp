// Edit descriptors, the format interpreter and formatted input against what
// gfortran 12 writes and reads.
#include "runtime/format.hpp"
#include "runtime/format_input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fmt = runtime::fmt;
using fmt::Item;

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

std::string fixture(const std::string& name) {
  return std::string(KSTRV_FIXTURES) + "/format/" + name;
}

// Splits "a|b|c|text|" into its fields; the last field ends at the final '|'.
std::vector<std::string> fields(const std::string& line) {
  // The line must hold at least four bars. Only the first three split it, so the text itself may
  // contain a bar: "i4|(I3)|5|  5|" gives "i4", "(I3)", "5" and "  5".
  std::vector<std::string> f;
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t bar = line.find('|', start);
    f.push_back(line.substr(start, bar - start));
    start = bar + 1;
  }
  // The closing bar is dropped but blanks before it are kept, since trailing blanks are part of
  // the expected output.
  f.push_back(line.substr(start, line.size() - start - 1));
  return f;
}

// Compares exact text, width included. A value that does not fit fills its field with asterisks:
// -2147483648 needs 11 characters, so I10 gives ten stars. F first gives up the optional zero
// before the point, as 0.5 in F4.3 becomes ".500". For 1e100 the exponent is 101, so E drops the
// letter and writes "+101", but with an exponent width of 2 there is no such way out and the field
// becomes stars.
TEST(EditDescriptors, SingleFunctions) {
  struct Case {
    std::string got, want;
  };
  // The calls run while the table is being built, so an exception from one entry ends the whole
  // test before any comparison.
  const Case cases[] = {
      {fmt::I(-2147483647, 12), " -2147483647"},
      {fmt::I(-2147483647 - 1, 11), "-2147483648"},
      {fmt::I(-2147483647 - 1, 10), "**********"},
      {fmt::I(INT64_MIN, 20), "-9223372036854775808"},
      {fmt::I(5, 5, 3), "  005"},
      {fmt::I(0, 4, 0), "    "},
      {fmt::I(-42, 0), "-42"},
      {fmt::F(0.1, 8, 3), "   0.100"},
      {fmt::F(2.5, 5, 0), "   2."},
      {fmt::F(0.5, 5, 3), "0.500"},
      {fmt::F(0.5, 4, 3), ".500"},
      {fmt::F(-0.0, 8, 3), "  -0.000"},
      {fmt::F(1e10, 8, 3), "********"},
      {fmt::F(nan, 8, 3), "     NaN"},
      {fmt::F(inf, 8, 3), "Infinity"},
      {fmt::F(-inf, 8, 3), "    -Inf"},
      {fmt::F(inf, 3, 0), "Inf"},
      {fmt::F(-inf, 3, 0), "***"},
      {fmt::E(1.0, 12, 4), "  0.1000E+01"},
      {fmt::E(1e100, 12, 4), "  0.1000+101"},
      {fmt::E(1e-100, 12, 4), "  0.1000E-99"},
      {fmt::E(1e-30, 12, 4), "  0.1000E-29"},
      {fmt::E(1.0, 12, 4, 3), " 0.1000E+001"},
      {fmt::E(1e100, 12, 4, 2), "************"},
      {fmt::ES(123.456, 12, 4), "  1.2346E+02"},
      {fmt::ES(2.5, 12, 0), "      2.E+00"},
      {fmt::PE(3.14159, 12, 4, 1), "  3.1416E+00"},
      {fmt::PE(-1.7976931348623157e308, 12, 4, 1), " -1.7977+308"},
      {fmt::PE(0.0, 12, 4, 2), "  00.000E+00"},
      {fmt::PE(123.456, 12, 4, -1), "  0.0123E+04"},
      {fmt::G(123.456, 12, 4), "   123.5    "},
      {fmt::G(1e10, 12, 4), "  0.1000E+11"},
      {fmt::G(0.95, 12, 1), "      1.    "},
      {fmt::G(1.5, 0, 0), "1.5000000000000000"},
      // The same value as a 4-byte and as an 8-byte real: the runtime's
      // choice of form is made in the value's own precision.
      {fmt::G(0.0949999988f, 15, 1), "        0.1    "},
      {fmt::G(static_cast<double>(0.0949999988f), 15, 1), "        0.9E-01"},
      {fmt::L(true, 3), "  T"},
      {fmt::L(false, 1), "F"},
      {fmt::A("abc"), "abc"},
      {fmt::A("abc", 5), "  abc"},
      {fmt::A("abc", 2), "ab"},
      {fmt::X(3), "   "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// These arguments are faults in the format itself, so they throw; asterisks are kept for values
// that do not fit a valid field.
TEST(EditDescriptors, RefusedAsTheRuntimeRefusesThem) {
  EXPECT_THROW(fmt::E(1.0, 12, 0), std::invalid_argument);      // E needs d > 0 at scale 0
  EXPECT_THROW(fmt::PE(1.0, 12, 4, 6), std::invalid_argument);  // scale beyond d + 1
  // The scale must stay above -d: with d = 4 a scale of -4 would put four zeros after the point
  // and leave no significant digit, while -3 still leaves one.
  EXPECT_THROW(fmt::PE(1.0, 12, 4, -4), std::invalid_argument);
  // At least seven digits can never fit in five columns, whatever the value is.
  EXPECT_THROW(fmt::I(1, 5, 7), std::invalid_argument);
  EXPECT_THROW(fmt::A("x", 0), std::invalid_argument);
  EXPECT_THROW(fmt::F(1.0, -1, 2), std::invalid_argument);
  EXPECT_THROW(fmt::X(-1), std::invalid_argument);
}

// Turns a fixture value into an item whose C++ type follows the type tag. The type matters because
// the formatter picks its form from it, so r4 stays a float and is not widened to double. A tag
// not handled here falls through and gives the text unchanged.
Item fixture_item(const std::string& type, const std::string& value) {
  if (type == "i4" || type == "i8") return std::int64_t{std::strtoll(value.c_str(), nullptr, 10)};
  if (type == "r8") return std::strtod(value.c_str(), nullptr);
  if (type == "r4") return std::strtof(value.c_str(), nullptr);
  if (type == "r8x") {
    // Types ending in x give the bit pattern in hex, so the value arrives exactly, with no decimal
    // conversion in between.
    const std::uint64_t bits = std::strtoull(value.c_str(), nullptr, 16);
    double v;
    // Copies the bits; a cast would convert the integer's numeric value instead.
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  if (type == "r4x") {
    // strtoul may return 64 bits, so the pattern is narrowed to the float's size before the copy.
    const auto bits = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 16));
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  if (type == "l") return value == "T";
  return value;
}

// The items of a fixture line: one value, or for type t the texts
// separated by ';'.
std::vector<Item> fixture_items(const std::string& type, const std::string& value) {
  if (type != "t") return {fixture_item(type, value)};
  std::vector<Item> items;
  std::size_t start = 0;
  // Each pass takes the text up to the next semicolon and restarts one past it.
  for (std::size_t semi; (semi = value.find(';', start)) != std::string::npos; start = semi + 1)
    items.emplace_back(value.substr(start, semi - start));
  // The text after the last semicolon is added outside the loop, so "a;b" gives two items and an
  // empty value gives one empty text, not an empty list.
  items.emplace_back(value.substr(start));
  return items;
}

// One value through one descriptor, as gfortran wrote it: hand-picked
// boundaries and a few hundred random doubles and floats; and a few texts
// through position edits.
TEST(EditDescriptors, MatchGfortranFixture) {
  std::ifstream in(fixture("descriptors.txt"));
  ASSERT_TRUE(in) << "fixture missing";
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // The fields are type, format, value and expected output, in that order.
    const std::vector<std::string> f = fields(line);
    const std::vector<Item> items = fixture_items(f[0], f[2]);
    // ERR marks a pair that gfortran refused, which must show up here as an exception.
    if (f[3] == "ERR") {
      EXPECT_THROW(fmt::format(f[1], items), std::invalid_argument) << line;
    } else {
      // An unexpected refusal is recorded with its line and the loop goes on, so one bad case does
      // not hide the rest of the fixture.
      try {
        EXPECT_EQ(fmt::format(f[1], items), f[3]) << line;
      } catch (const std::invalid_argument& e) {
        ADD_FAILURE() << line << ": " << e.what();
      }
    }
    ++cases;
  }
  // Without this, a fixture holding nothing but comments would pass.
  EXPECT_GT(cases, 0);
}

// Whole formats with several items. With (3(I5,1X)) and seven values each record takes three, and
// the last 1X of a record leaves no trailing blank because no text follows it. A format with no
// items still writes its literal text up to the first data descriptor. Blanks between descriptors
// do not count, so "f 8 . 3" is F8.3, while 5H takes exactly the next five characters.
TEST(FormatInterpreter, RealisticFormats) {
  struct Case {
    const char* format;
    std::vector<Item> items;
    const char* want;
  };
  const std::vector<Case> cases = {
      {"(1X,A,I8,1PE12.4)", {"name", 42, 3.14159}, " name      42  3.1416E+00"},
      {"(3(I5,1X))", {1, 2, 3, 4, 5, 6, 7}, "    1     2     3\n    4     5     6\n    7"},
      {"(A/A)", {"first", "second"}, "first\nsecond"},
      {"(10X,\"text\",F8.3)", {2.5}, "          text   2.500"},
      {"(10X,\"text\",F8.3)", {}, "          text"},
      {"(i3,  f 8 . 3)", {1, 2.5}, "  1   2.500"},
      {"(i3,f6.2,e10.3e2,es10.2,l2,a3)", {1, 2.5, 3.0, 4.0, true, "abc"},
       "  1  2.50 0.300E+01  4.00E+00 Tabc"},
      {"(I3,'it''s',\"q\"\"q\")", {5}, "  5it'sq\"q"},
      {"(5HHello,I3)", {5}, "Hello  5"},
      {"(\"a\"3X\"b\")", {}, "a   b"},
      {"(E12.4,G15.6)", {1.0f, 0.1f}, "  0.1000E+01   0.100000    "},
  };
  for (const Case& c : cases) EXPECT_EQ(fmt::format(c.format, c.items), c.want) << c.format;
}

// Covers where output stops and where the format starts again when items remain. In
// (I2,2(I3,"a"),"end") with six items, the first record takes 1, 2 and 3. The next starts at the
// group 2(I3,"a"), not at I2, and takes 4 and 5; 6 then opens a third record, which stops at the
// next I3. With nested groups the restart is at the outer one: in the (I2,"z") case 6 goes through
// I3 again.
TEST(FormatInterpreter, RecordsAndReversion) {
  struct Case {
    const char* format;
    std::vector<Item> items;
    const char* want;
  };
  const std::vector<Case> cases = {
      // Items run out: output stops at the next data descriptor.
      {"(I3,\"a\",I3,\"b\")", {1}, "  1a"},
      {"(A)", {}, ""},
      // Reversion: to the start when there is no group, else to the last
      // top-level group with its repeat count.
      {"(I3,\"a\",I3,\"b\")", {1, 2, 3}, "  1a  2b\n  3a"},
      {"(1X,2I4)", {1, 2, 3}, "    1   2\n    3"},
      {"(2(I3,\"a\"),\"end\")", {1, 2, 3}, "  1a  2aend\n  3a"},
      {"(I2,2(I3,\"a\"),\"end\")", {1, 2, 3, 4, 5, 6}, " 1  2a  3aend\n  4a  5aend\n  6a"},
      {"(I2,(I3,\"a\"),2(I3,\"b\"))", {1, 2, 3, 4, 5, 6, 7, 8, 9},
       " 1  2a  3b  4b\n  5b  6b\n  7b  8b\n  9b"},
      {"(I2,2(I3,(I2,\"z\")),\"e\")", {1, 2, 3, 4, 5, 6, 7, 8, 9},
       " 1  2 3z  4 5ze\n  6 7z  8 9ze"},
      {"(2(2I3))", {1, 2, 3, 4, 5}, "  1  2  3  4\n  5"},
      // Slashes.
      {"(A,/)", {"x"}, "x\n"},
      {"(/A)", {"x"}, "\nx"},
      {"(I3//I3)", {1, 2}, "  1\n\n  2"},
      {"(2/)", {}, "\n\n"},
      {"(I3,2(/))", {1}, "  1\n\n"},
      // The colon ends the format when no item is left.
      {"(I3,:,\"after\")", {1}, "  1"},
      {"(I3,:,\"after\")", {1, 2}, "  1after\n  2"},
  };
  for (const Case& c : cases) EXPECT_EQ(fmt::format(c.format, c.items), c.want) << c.format;
}

// A scale factor holds for the descriptors after it, across a slash too, until another P replaces
// it. Under E it only moves the point: 1.0 at 2P is 10.000E-01, the same value. Under F it changes
// the number written: 2.0 at 1P comes out as 20.000 and 2.5 at -1P as 0.250. SP likewise keeps
// writing plus signs until SS or S.
TEST(FormatInterpreter, ScaleFactorAndSignPersist) {
  struct Case {
    const char* format;
    std::vector<Item> items;
    const char* want;
  };
  const std::vector<Case> cases = {
      {"(1PE12.4,E12.4)", {1.0, 2.0}, "  1.0000E+00  2.0000E+00"},
      {"(1P2E12.4)", {1.0, 2.0}, "  1.0000E+00  2.0000E+00"},
      {"(1PE12.4,/,E12.4)", {1.0, 2.0}, "  1.0000E+00\n  2.0000E+00"},
      {"(1PE12.4,0PE12.4)", {1.0, 2.0}, "  1.0000E+00  0.2000E+01"},
      {"(2PE12.4)", {1.0, 2.0}, "  10.000E-01\n  20.000E-01"},
      {"(1PE12.4, F8.3)", {1.0, 2.0}, "  1.0000E+00  20.000"},
      {"(-1P,F8.3)", {2.5}, "   0.250"},
      {"(SP,I3,SS,I3,S,I3)", {1, 2, 3}, " +1  2  3"},
      {"(SP,I3)", {1, 2}, " +1\n +2"},
  };
  for (const Case& c : cases) EXPECT_EQ(fmt::format(c.format, c.items), c.want) << c.format;
}

// Tab edits move the column inside the record, and later text overwrites what is there. TL10 from
// column 4 stops at column 1, so "abc" becomes "Xbc". In the TR3 case the record is "ab   cd"
// before TL2 steps back onto the c. For integers, logicals and texts G uses just the width and
// justifies to the right; a width of 0 gives the shortest field.
TEST(FormatInterpreter, PositioningAndTypesUnderG) {
  struct Case {
    const char* format;
    std::vector<Item> items;
    const char* want;
  };
  const std::vector<Case> cases = {
      {"(A,5X)", {"a"}, "a"},  // blanks only where text follows
      {"(A,5X,A)", {"a", "b"}, "a     b"},
      {"(A,T10,A)", {"abc", "def"}, "abc      def"},
      {"(A,T2,A)", {"abcdef", "X"}, "aXcdef"},
      {"(A,TL10,A)", {"abc", "X"}, "Xbc"},
      {"(A,TR3,A,TL2,A)", {"ab", "cd", "X"}, "ab   Xd"},
      {"(T5,I3,T2,I2)", {111, 22}, " 22 111"},
      {"(G12.4)", {5}, "           5"},
      {"(G12.4)", {true}, "           T"},
      {"(G12.4)", {"str"}, "         str"},
      {"(G0,1X,G0,1X,G0)", {7, "ab", 1.5}, "7 ab 1.5000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(fmt::format(c.format, c.items), c.want) << c.format;
}

// Each malformed format gets one integer, which a plain I5 would accept, so the refusal comes from
// the format. In "(5H abc)" the five characters after H are " abc)", which swallows the closing
// parenthesis.
TEST(FormatInterpreter, MalformedFormatsAndWrongItems) {
  const char* malformed[] = {"I5",      "(I5",     "(I5))",      "(Q5)",   "(F8)",
                             "(E12.4E)", "(I5,,I5)", "(,I5)",      "(I5,)",  "('abc)",
                             "(0I5)",    "(A0)",     "(5H abc)",   "(I3.)",  "(T0)",
                             "(-1X)",    "(I5) junk", "()x",      "(G5)"};
  for (const char* f : malformed)
    EXPECT_THROW(fmt::format(f, {std::int64_t{1}}), std::invalid_argument) << f;

  EXPECT_THROW(fmt::format("(I5)", {1.5}), std::invalid_argument);
  EXPECT_THROW(fmt::format("(F8.3)", {1}), std::invalid_argument);
  EXPECT_THROW(fmt::format("(A)", {1.0}), std::invalid_argument);
  EXPECT_THROW(fmt::format("(L2)", {1}), std::invalid_argument);
  EXPECT_THROW(fmt::format("(I5)", {"x"}), std::invalid_argument);
  // Items left over with no data descriptor to take them.
  EXPECT_THROW(fmt::format("('x')", {1}), std::invalid_argument);
  // I3 takes the 1, then the format restarts at the group ('x'), which can never take the 2. It
  // has to be refused, or the restart would repeat without end.
  EXPECT_THROW(fmt::format("(I3,('x'))", {1, 2}), std::invalid_argument);
}

// The second argument is the number of implied decimals and counts only when the field has no
// point: "12345" becomes 12.345 but "12.5" stays 12.5. Blanks are skipped wherever they stand, and
// a field of blanks reads as zero. An exponent may follow E, D or a bare sign.
TEST(FormattedInput, BriefCases) {
  EXPECT_EQ(fmt::read_F("12345", 3), 12.345);
  EXPECT_EQ(fmt::read_F("  1 2 . 5 ", 3), 12.5);
  EXPECT_EQ(fmt::read_F("        ", 3), 0.0);
  EXPECT_EQ(fmt::read_F("1.5E3", 3), 1500.0);
  EXPECT_EQ(fmt::read_F("1.5D3", 3), 1500.0);
  EXPECT_EQ(fmt::read_F("1.5+3", 3), 1500.0);
  EXPECT_EQ(fmt::read_F("1.5-3", 3), 1.5e-3);
  // 15 with three implied decimals is 0.015, and times 10**3 that is 15.
  EXPECT_EQ(fmt::read_F("15E3", 3), 15.0);  // implied decimals apply with an exponent too
  EXPECT_EQ(fmt::read_F("x", 3), std::nullopt);
  EXPECT_EQ(fmt::read_F("1.5E", 3), std::nullopt);
  EXPECT_EQ(fmt::read_F("-", 3), 0.0);  // the runtime reads a sign alone as zero
  EXPECT_EQ(fmt::read_I(" 1 2 "), 12);
  EXPECT_EQ(fmt::read_I("     "), 0);
  // Integer reading differs from read_F here: a sign alone is refused, not read as zero.
  EXPECT_EQ(fmt::read_I("  -  "), std::nullopt);
  EXPECT_EQ(fmt::read_I("1.0"), std::nullopt);
}

// Fields read as gfortran read them with (BN,Iw) and (BN,Fw.d): the exact
// double, or the refusal.
TEST(FormattedInput, MatchGfortranFixture) {
  std::ifstream in(fixture("reads.txt"));
  ASSERT_TRUE(in) << "fixture missing";
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // The layout is head, field and result, with a closing bar. The field keeps its blanks, which
    // are part of what is read.
    const std::size_t b1 = line.find('|');
    const std::size_t b2 = line.find('|', b1 + 1);
    const std::string head = line.substr(0, b1);
    const std::string field = line.substr(b1 + 1, b2 - b1 - 1);
    const std::string want = line.substr(b2 + 1, line.size() - b2 - 2);
    const char kind = head[0];
    // The last word of the head is the number of decimals; integer cases do not use it.
    const int d = std::atoi(head.substr(head.rfind(' ') + 1).c_str());
    if (kind == 'I') {
      const std::optional<std::int64_t> v = fmt::read_I(field);
      if (want == "ERR") EXPECT_FALSE(v) << line;
      else EXPECT_EQ(v, std::strtoll(want.c_str(), nullptr, 10)) << line;
      ++cases;
      continue;
    }
    const std::optional<double> v = fmt::read_F(field, d);
    if (want == "ERR") {
      EXPECT_FALSE(v) << line;
    } else if (want == "NaN") {
      // An empty optional must stop the test here, because the next line dereferences it.
      ASSERT_TRUE(v) << line;
      // NaN is the one result not compared by bits; sign and payload are free to differ.
      EXPECT_TRUE(std::isnan(*v)) << line;
    } else {
      ASSERT_TRUE(v) << line;
      std::uint64_t bits;
      std::memcpy(&bits, &*v, sizeof bits);
      // Comparing bits catches an error in the last place and also a lost minus sign on zero,
      // which == on doubles would let through.
      EXPECT_EQ(bits, std::strtoull(want.c_str(), nullptr, 16)) << line;
    }
    ++cases;
  }
  EXPECT_GT(cases, 0);
}

}  // namespace
