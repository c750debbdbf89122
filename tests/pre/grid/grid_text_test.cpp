// Text input of the grid readers: whole lines of any length, list-directed
// values in the runtime's forms, fixed-column fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

#include "grid_fixture.hpp"
#include "pre/grid/grid_numbers.hpp"
#include "pre/grid/grid_text.hpp"

namespace {

using testing_pre::GridTest;

class GridText : public GridTest {
 protected:
  pre::TextFile& file(const std::string& text) {
    write_file("t.txt", text);
    EXPECT_TRUE(in_.open("t.txt"));
    return in_;
  }
  pre::TextFile in_;
};

TEST_F(GridText, LinesAreWholeWhateverTheirLength) {
  // A number that straddles the 1 MiB read buffer, a line longer than the
  // buffer, a carriage return before the line end, a last line without one.
  const std::string pad(1048570, ' ');
  const std::string longline(3 * 1048576 + 17, 'x');
  pre::TextFile& in = file("head\n" + pad + "0.5 0.25 0.125\n" + longline + "\n12\r\n\n7");
  std::string_view line;
  ASSERT_TRUE(in.next(line));
  EXPECT_EQ(line, "head");
  float x = 0, y = 0, z = 0;
  pre::list_read(in, {pre::item(x), pre::item(y), pre::item(z)});
  EXPECT_EQ(x, 0.5f);
  EXPECT_EQ(y, 0.25f);
  EXPECT_EQ(z, 0.125f);
  ASSERT_TRUE(in.next(line));
  EXPECT_EQ(line.size(), longline.size());
  std::int32_t n = 0;
  pre::list_read(in, {pre::item(n)});
  EXPECT_EQ(n, 12);
  EXPECT_EQ(in.line_no(), 4);
  // A blank line is skipped by a list-directed read.
  pre::list_read(in, {pre::item(n)});
  EXPECT_EQ(n, 7);
  EXPECT_FALSE(in.next(line));
  in.rewind();
  ASSERT_TRUE(in.next(line));
  EXPECT_EQ(line, "head");
}

TEST_F(GridText, ListDirectedValues) {
  // Commas and blanks separate; r*v repeats; an empty place or r* keeps the
  // item; a slash ends the read; values may run over lines; the rest of
  // the last line is not read.
  pre::TextFile& in = file("1, 2 ,3 99\n2*5 6\n7 , , 9\n10 /\n\n 11\n12 13\n14\n");
  std::int32_t a = -1, b = -1, c = -1;
  pre::list_read(in, {pre::item(a), pre::item(b), pre::item(c)});
  EXPECT_EQ((std::array{a, b, c}), (std::array{1, 2, 3}));
  pre::list_read(in, {pre::item(a), pre::item(b), pre::item(c)});
  EXPECT_EQ((std::array{a, b, c}), (std::array{5, 5, 6}));
  pre::list_read(in, {pre::item(a), pre::item(b), pre::item(c)});
  EXPECT_EQ((std::array{a, b, c}), (std::array{7, 5, 9}));
  pre::list_read(in, {pre::item(a), pre::item(b), pre::item(c)});
  EXPECT_EQ((std::array{a, b, c}), (std::array{10, 5, 9}));
  pre::list_read(in, {pre::item(a), pre::item(b), pre::item(c)});
  EXPECT_EQ((std::array{a, b, c}), (std::array{11, 12, 13}));
  pre::list_read(in, {pre::item(a)});
  EXPECT_EQ(a, 14);

  struct Real {
    const char* text;
    float want;
  } reals[] = {{"1.5d0", 1.5f},      {"2.5E+1", 25.0f}, {"-.5", -0.5f},     {"3.", 3.0f},
               {"1.0+2", 100.0f},    {"+7", 7.0f},      {"0.1", 0.1f},      {"1e40", INFINITY},
               {"1q-2", 0.01f},      {"-Inf", -INFINITY}};
  for (const Real& r : reals) {
    float v = 0.0f;
    EXPECT_TRUE(pre::parse_list_value(r.text, pre::item(v))) << r.text;
    EXPECT_EQ(v, r.want) << r.text;
  }
  float v = 0.0f;
  EXPECT_TRUE(pre::parse_list_value("NaN", pre::item(v)));
  EXPECT_TRUE(std::isnan(v));
  // Words of any length: 127 bytes with the exponent letter left out (one
  // more once it is put in), and far longer ones.
  const std::string nines(124, '9');
  for (const std::string& word : {"-1+" + nines, "-1e" + nines + nines, "-" + std::string(5000, '1') + "e-4990"}) {
    EXPECT_TRUE(pre::parse_list_value(word, pre::item(v))) << word.size();
    EXPECT_EQ(v, word.ends_with("e-4990") ? -1.11111111e9f : -INFINITY) << word.size();
  }
  EXPECT_FALSE(pre::parse_list_value(std::string(5000, '1') + "x", pre::item(v)));
  for (const char* bad : {"GRIDS", "1.0e", "1..2", "", "."}) EXPECT_FALSE(pre::parse_list_value(bad, pre::item(v))) << bad;
  std::int32_t i = 0;
  for (const char* bad : {"1.5", "2147483648", "x", "+"}) EXPECT_FALSE(pre::parse_list_value(bad, pre::item(i))) << bad;
  EXPECT_TRUE(pre::parse_list_value("-2147483648", pre::item(i)));
  EXPECT_EQ(i, std::numeric_limits<std::int32_t>::min());
}

TEST_F(GridText, PlainLinesReadAsTheFullListDirectedReadReadsThem) {
  // The one-pass road for plain numbers gives what the full read gives.
  std::mt19937 gen(7);
  std::string text;
  std::vector<std::string> tokens;
  for (int i = 0; i < 3000; ++i) {
    const int digits = 1 + static_cast<int>(gen() % 9), point = static_cast<int>(gen() % (digits + 1));
    std::string t = gen() % 3 == 0 ? "-" : "";
    for (int d = 0; d < digits; ++d) {
      if (d == point && gen() % 4 != 0) t += '.';
      t += static_cast<char>('0' + gen() % 10);
    }
    if (gen() % 10 == 0) t += "e-" + std::to_string(gen() % 40);
    tokens.push_back(t);
    text += t + (i % 3 == 2 ? "\n" : " ");
  }
  pre::TextFile& in = file(text);
  for (std::size_t i = 0; i < tokens.size(); i += 3) {
    float fast[3] = {0, 0, 0};
    pre::list_read(in, fast, 3);
    for (std::size_t k = 0; k < 3; ++k) {
      float full = 0;
      ASSERT_TRUE(pre::parse_list_value(tokens[i + k], pre::item(full))) << tokens[i + k];
      EXPECT_EQ(std::memcmp(&fast[k], &full, sizeof full), 0) << tokens[i + k] << " " << fast[k] << " " << full;
    }
  }
  const std::string ints = "0 -0 2147483647 -2147483648 0042 7\t8 2147483648 9";
  std::int32_t v[10] = {};
  EXPECT_EQ(pre::plain_ints(ints, v, 10), 7);  // 2147483648 does not fit: not plain
  EXPECT_EQ((std::vector<std::int32_t>(v, v + 7)),
            (std::vector<std::int32_t>{0, 0, 2147483647, std::numeric_limits<std::int32_t>::min(), 42, 7, 8}));
  // Anything else is left to the full read.
  for (const char* line : {"1,2", "+1 2", "1*2 3", "1/", "1.0 2"}) EXPECT_EQ(pre::plain_ints(line, v, 2), 0) << line;
}

TEST_F(GridText, IntegerLinesReadInPlaceAsOneByOne) {
  // Lines of the file (read in place, 16 bytes at a time) against the same
  // text read one character at a time and by the full read.
  std::mt19937 gen(11);
  std::vector<std::string> lines;
  std::string text;
  for (int i = 0; i < 4000; ++i) {
    std::string l;
    const int n = 1 + static_cast<int>(gen() % 12);
    for (int k = 0; k < n; ++k) {
      l += std::string(gen() % 4 == 0 ? 2 : 1, gen() % 9 == 0 ? '\t' : ' ');
      if (gen() % 6 == 0) l += '-';
      const int digits = 1 + static_cast<int>(gen() % (gen() % 10 == 0 ? 11 : 8));
      for (int d = 0; d < digits; ++d) l += static_cast<char>('0' + gen() % 10);
      if (gen() % 40 == 0) l += ",";
    }
    lines.push_back(l);
    text += l + "\n";
  }
  pre::TextFile& in = file(text);
  std::string_view line;
  for (const std::string& want : lines) {
    ASSERT_TRUE(in.next(line));
    ASSERT_TRUE(in.holds(line));
    std::int32_t a[12] = {}, b[12] = {};
    const int ka = pre::plain_ints(in, line, a, 12), kb = pre::plain_ints(want, b, 12);
    ASSERT_EQ(ka, kb) << want;
    std::istringstream words(want);
    std::string word;
    for (int k = 0; k < ka && words >> word; ++k) {
      std::int32_t full = 0;
      ASSERT_TRUE(pre::parse_list_value(word, pre::item(full))) << word;
      ASSERT_EQ(a[k], b[k]) << want;
      ASSERT_EQ(a[k], full) << want;
    }
  }
}

TEST_F(GridText, AValueThatCannotBeReadEndsTheRun) {
  pre::TextFile& in = file("1 2.5\n");
  std::int32_t a = 0, b = 0;
  EXPECT_EQ(stop_status([&] { pre::list_read(in, {pre::item(a), pre::item(b)}); }), 1);
  EXPECT_EQ(err(), " ### ERR : bad integer '2.5' for item 2 of list input, file t.txt, line 1\n");
  clear_output();
  in.rewind();
  EXPECT_EQ(stop_status([&] {
              pre::list_read(in, {pre::item(a)});
              pre::list_read(in, {pre::item(a)});
            }),
            1);
  EXPECT_EQ(err(), " ### ERR : end of file on file t.txt after line 1 while reading item 1 of list input\n");
  clear_output();
  EXPECT_EQ(stop_status([&] { pre::list_read_line(in, "4", {pre::item(a), pre::item(b)}); }), 1);
  EXPECT_EQ(err(), " ### ERR : end of record while reading item 2 of list input, file t.txt, line 1\n");
}

TEST_F(GridText, FixedColumnFields) {
  pre::TextFile& in = file("x\n");
  const std::string line = "      12   123456789     1.5";
  EXPECT_EQ(pre::field_I(in, line, 1, 8), 12);
  EXPECT_FLOAT_EQ(pre::field_F(in, line, 9, 20, 9), 0.123456789f);
  EXPECT_EQ(pre::field_F(in, line, 21, 28, 9), 1.5f);
  // Past the line's end a field is blank: zero.
  EXPECT_EQ(pre::field_I(in, line, 29, 36), 0);
  EXPECT_EQ(pre::column_field("ab", 2, 4), "b  ");
  EXPECT_FALSE(pre::try_field_I("  x", 1, 3));
  EXPECT_FALSE(pre::try_field_I("9999999999", 1, 10));
  EXPECT_EQ(stop_status([&] { pre::field_I(in, "  1a", 1, 4); }), 1);
  EXPECT_EQ(err(), " ### ERR : bad integer '  1a' in columns 1-4, file t.txt, line 0\n");
}

}  // namespace
