// Text input: list-directed values within a line and over lines, and lines
// of any length.
#include <gtest/gtest.h>

#include <array>

#include "viz/files/list_in.hpp"
#include "viz_harness.hpp"

namespace {

using namespace testing_viz;

// Checks list-directed reading and plain line reading through one TextIn that open() points at a
// freshly written in.txt. Values come either from a line handed to list_read_line, where the file
// only supplies the position for error messages, or from the file itself through list_read and
// next. A read that must fail runs inside stop_status, and its message is then compared with the
// captured output.
class ListIn : public VizTest {
 protected:
  viz::TextIn& open(const std::string& text) {
    write_file("in.txt", text);
    EXPECT_TRUE(in_.open("in.txt"));
    return in_;
  }
  viz::TextIn in_;
};

TEST_F(ListIn, ValuesOfOneLine) {
  struct Case {
    const char* line;
    std::array<float, 4> want;  // 9 where the item keeps its value
  };
  // A null value leaves its item at the 9 set before the read: "1,,3 4" has one between the
  // commas, "2* 3 4" has two from the repeat count without a value. A slash ends the read, so "1 2
  // / 3" never reaches the 3.
  const Case cases[] = {
      {"1 2 3 4", {1, 2, 3, 4}},        {"3*2.5 7", {2.5f, 2.5f, 2.5f, 7}}, {"1,,3 4", {1, 9, 3, 4}},
      {",5, 6 ,7", {9, 5, 6, 7}},       {"1 2 / 3", {1, 2, 9, 9}},          {"2* 3 4", {9, 9, 3, 4}},
      {"1.5e1\t-2,+3 .5", {15, -2, 3, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    viz::TextIn& in = open("");
    std::array<float, 4> v{9, 9, 9, 9};
    viz::list_read_line(in, c.line, {viz::item(v[0]), viz::item(v[1]), viz::item(v[2]), viz::item(v[3])});
    EXPECT_EQ(v, c.want);
  }
  viz::TextIn& in = open("");
  runtime::fstr<8> a, b;
  std::int32_t n = 0;
  viz::list_read_line(in, "'it''s a' 12 word/x", {viz::item(a), viz::item(n), viz::item(b)});
  EXPECT_EQ(a, "it's a");
  EXPECT_EQ(n, 12);
  EXPECT_EQ(b, "word");
}

TEST_F(ListIn, AReadRunsOverLinesAndLeavesTheRestOfItsLast) {
  viz::TextIn& in = open("1\n\n2 3 rest\r\n4");
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  viz::list_read(in, {viz::item(a), viz::item(b), viz::item(c)});
  viz::list_read(in, {viz::item(d)});
  EXPECT_EQ((std::array<std::int32_t, 4>{a, b, c, d}), (std::array<std::int32_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(in.line_no(), 4);
  EXPECT_EQ(stop_status([&] { viz::list_read(in, {viz::item(a)}); }), 1);
  EXPECT_EQ(out(), rec("### ERR : end of file after line 4 of in.txt"));
  clear_out();
  EXPECT_EQ(stop_status([&] { viz::list_read_line(in, "1.5", {viz::item(a)}); }), 1);
  EXPECT_EQ(out(), rec("### ERR : cannot read item 1 of list input, line 4 of in.txt"));
}

TEST_F(ListIn, LinesOfAnyLength) {
  // 3 << 20 gives 3,145,728 characters. The last line has no newline and must still be delivered.
  const std::string longer(3 << 20, 'x');
  viz::TextIn& in = open(longer + "\r\nshort\n\nlast");
  std::string_view l;
  for (const std::string& want : {longer, std::string("short"), std::string(), std::string("last")}) {
    ASSERT_TRUE(in.next(l));
    EXPECT_EQ(l, want);
  }
  EXPECT_FALSE(in.next(l));
  in.rewind();
  ASSERT_TRUE(in.next(l));
  EXPECT_EQ(l.size(), longer.size());
}

}  // namespace
