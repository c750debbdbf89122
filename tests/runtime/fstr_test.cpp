// Blank-padded character fields.
#include "runtime/fstr.hpp"

#include <gtest/gtest.h>

#include <string>

using runtime::fstr;

// An assignment sets the whole field, so after "abcde" an empty text leaves five blanks and
// nothing of the old value.
TEST(Fstr, AssignmentPadsOrTruncates) {
  fstr<5> a;
  EXPECT_EQ(a.str(), "     ");
  a = "ab";
  EXPECT_EQ(a.str(), "ab   ");
  a = "abcdefg";
  EXPECT_EQ(a.str(), "abcde");
  a = "";
  EXPECT_EQ(a.str(), "     ");

  // Fields of different widths follow the same rule: six into three cuts, three into six pads.
  const fstr<3> narrow = fstr<6>("xyzuvw");
  EXPECT_EQ(narrow.str(), "xyz");
  fstr<6> wide;
  wide = narrow;
  EXPECT_EQ(wide.str(), "xyz   ");
  wide = std::string("p q");
  EXPECT_EQ(wide.str(), "p q   ");
}

// The shorter side counts as padded with blanks, so widths need not agree. A leading blank is
// significant.
TEST(Fstr, ComparisonIgnoresOnlyTrailingBlanks) {
  const fstr<6> a("ab");
  EXPECT_TRUE(a == "ab");
  EXPECT_TRUE(a == "ab    ");
  EXPECT_TRUE(a == "ab         ");
  EXPECT_TRUE(a == fstr<2>("ab"));
  EXPECT_TRUE(fstr<2>("ab") == a);
  EXPECT_FALSE(a == " ab");
  EXPECT_FALSE(a == "abc");
  EXPECT_FALSE(a == "a");
  EXPECT_TRUE(fstr<4>() == "");
  EXPECT_FALSE(fstr<4>("x") == fstr<4>("y"));
}

TEST(Fstr, TrimAdjustlLenTrimBlank) {
  // len_trim is 5 because the two leading blanks and the inner one count. adjustl moves the
  // leading blanks to the end, keeping the width of 8.
  const fstr<8> a("  a b ");
  EXPECT_EQ(a.len_trim(), 5u);
  EXPECT_EQ(a.trim(), "  a b");
  EXPECT_EQ(a.adjustl().str(), "a b     ");
  EXPECT_FALSE(a.is_blank());

  const fstr<4> blank;
  EXPECT_TRUE(blank.is_blank());
  EXPECT_EQ(blank.len_trim(), 0u);
  EXPECT_EQ(blank.trim(), "");
  EXPECT_EQ(blank.adjustl().str(), "    ");

  const fstr<3> full("xyz");
  EXPECT_EQ(full.len_trim(), 3u);
  EXPECT_EQ(full.adjustl().str(), "xyz");

  EXPECT_EQ(runtime::len_trim("ab  "), 2u);
  EXPECT_EQ(runtime::trim("   "), "");
  EXPECT_TRUE(runtime::same_text("q", "q  "));
}

TEST(Fstr, CharFieldAssignsAtItsWidth) {
  fstr<4> a("wxyz");
  // The CharField refers to the storage of a and carries its width, so writing through it changes
  // a.
  runtime::CharField f = a.field();
  f.assign("k");
  EXPECT_EQ(a.str(), "k   ");
  f.assign("longer");
  EXPECT_EQ(a.str(), "long");
  EXPECT_EQ(f.view(), "long");
}
