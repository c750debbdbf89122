// The record routines: record shapes of the ASCII and unformatted forms,
// the checks before a transfer, words that cannot be read, message lines and
// the byte services.
#include "pre/gf/gf_records.hpp"

#include <array>
#include <numeric>
#include <vector>

#include "gf_fixture.hpp"

namespace {

using namespace gf;
using testing_gf::record;

// Units are fixed by direction: 20 writes r.out and 21 reads, so a test passes 20 or 21 to its own
// transfer calls to match the helper it uses.
class Records : public testing_gf::GfTest {
 protected:
  // Writes with `body` on unit 20 in the form, returns the file's bytes.
  template <class F>
  std::string written(int iform, F body) {
    // This status covers opening and closing only. The transfer calls inside `body` report into
    // the test's own variable, which the test checks itself.
    int e = 0;
    gf_open(dir_write, 20, iform, "r.out", e);
    EXPECT_EQ(e, 0);
    body();
    gf_close(20, e);
    EXPECT_EQ(e, 0);
    return bytes_of("r.out");
  }
  // The ASSERT leaves this helper only, not the calling test. Some tests call it repeatedly
  // without closing, so they also rely on gf_open taking a unit 21 that is still connected.
  void open_read(int iform, const std::string& bytes) {
    put_bytes("r.in", bytes);
    int e = 0;
    gf_open(dir_read, 21, iform, "r.in", e);
    ASSERT_EQ(e, 0);
  }
};

TEST_F(Records, AsciiLinesOfEachValueKind) {
  // The counts run one past a full line: integers go six to a line, so 7 gives 6 + 1, and doubles
  // five to a line, so 11 gives 5 + 5 + 1. Columns are 12 wide for integers, 22 for doubles and 14
  // for floats.
  std::vector<std::int32_t> seven(7);
  std::iota(seven.begin(), seven.end(), 1);
  std::vector<double> eleven(11, 0.5);
  std::array<float, 2> two = {1.0f, -2.5e-7f};
  int e = -1;
  const std::string text = written(form_ascii, [&] {
    gf_rw_int(dir_write, form_ascii, 20, 7, 7, seven, e);
    gf_rw_dbl(dir_write, form_ascii, 20, 11, 11, eleven, e);
    gf_rw_flt(dir_write, form_ascii, 20, 2, 2, two, e);
  });
  EXPECT_EQ(e, 0);
  const std::string d5 = "  5.00000000000000E-01  5.00000000000000E-01  5.00000000000000E-01"
                         "  5.00000000000000E-01  5.00000000000000E-01\n";
  EXPECT_EQ(text, "           1           2           3           4           5           6\n"
                  "           7\n" +
                      d5 + d5 +
                      "  5.00000000000000E-01\n"
                      "  1.000000E+00 -2.500000E-07\n");
}

TEST_F(Records, PairsTriplesAndTablesItemByItem) {
  std::array<std::int32_t, 4> a = {1, 2, 3, 4};
  std::array<std::int32_t, 4> b = {-1, -2, -3, -4};
  std::array<std::int32_t, 4> c = {7, 8, 9, 10};
  // A table of leading dimension 8: entry (i, j) holds 10 * j + i.
  std::vector<std::int32_t> t(16);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 8; ++i) t[static_cast<std::size_t>(j * 8 + i)] = 10 * (j + 1) + i + 1;
  int e = -1;
  const std::string text = written(form_ascii, [&] {
    // Pairs are interleaved as a1 b1 a2 b2, so a six-column line holds three pairs and the fourth
    // starts a new line. The triples take a count of 2 out of a dimension of 4, which leaves the
    // last two entries out.
    gf_rw_int2(dir_write, form_ascii, 20, 4, 4, a, b, e);
    gf_rw_int3(dir_write, form_ascii, 20, 4, 2, a, b, c, e);
    // The arguments are second dimension 2, leading dimension 8, then 2 items of 3 values. Item 2
    // starts at t[8], which holds 21; rows 4 to 8 of each column are passed over.
    gf_rw_int2d(dir_write, form_ascii, 20, 2, 8, 2, 3, t, e);
  });
  EXPECT_EQ(text,
            "           1          -1           2          -2           3          -3\n"
            "           4          -4\n"
            "           1          -1           7           2          -2           8\n"
            "          11          12          13          21          22          23\n");
}

TEST_F(Records, UnformattedFormOneRecordPerCall) {
  std::array<double, 3> d = {1.0, 2.0, 3.0};
  word8 w = "#U_GF_V1";
  comment30 c = "a comment";
  int e = -1;
  const std::string bytes = written(form_unformat, [&] {
    gf_rw_keyword(dir_write, form_unformat, 20, w, e);
    gf_rw_comment(dir_write, form_unformat, 20, c, e);
    gf_rw_dbl(dir_write, form_unformat, 20, 3, 3, d, e);
  });
  // All three doubles form a single 24-byte record in memory order; the five-per-line split of the
  // ASCII form does not apply here.
  std::string values(reinterpret_cast<const char*>(d.data()), sizeof d);
  EXPECT_EQ(bytes, record("#U_GF_V1") + record(c.str()) + record(values));
}

TEST_F(Records, ReadsBackWhatWasWrittenInBothForms) {
  for (int form : {form_ascii, form_unformat}) {
    // These values need no more than the seven significant digits the ASCII form prints, and each
    // is exact in a float, so both forms can be compared with plain equality.
    std::array<float, 3> x = {0.125f, -3.0f, 1.0e10f};
    std::array<float, 3> y = {1.0f, 2.0f, 4.0f};
    line60 title = "title line";
    int e = 0;
    written(form, [&] {
      gf_rw_title(dir_write, form, 20, title, e);
      gf_rw_flt2(dir_write, form, 20, 3, 3, x, y, e);
    });
    std::array<float, 3> rx{}, ry{};
    line60 back;
    gf_open(dir_read, 21, form, "r.out", e);
    // Reads must follow the order of the writes, title first, because nothing in these calls names
    // the item being read.
    gf_rw_title(dir_read, form, 21, back, e);
    gf_rw_flt2(dir_read, form, 21, 3, 3, rx, ry, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(back.view(), title.view()) << form;
    EXPECT_EQ(rx, x) << form;
    EXPECT_EQ(ry, y) << form;
    gf_close(21, e);
  }
}

TEST_F(Records, CountAgainstDimension) {
  std::array<std::int32_t, 3> a = {1, 2, 3};
  int e = -1;
  // A count equal to the dimension transfers; one above it writes nothing.
  EXPECT_EQ(written(form_ascii, [&] { gf_rw_int(dir_write, form_ascii, 20, 3, 3, a, e); }),
            "           1           2           3\n");
  EXPECT_EQ(e, 0);
  // Dimension 2 against count 3 is refused before any output. The file held a line from the call
  // above, so the empty result also shows that opening for writing starts the file afresh.
  EXPECT_EQ(written(form_ascii, [&] { gf_rw_int(dir_write, form_ascii, 20, 2, 3, a, e); }), "");
  EXPECT_EQ(e, 1);
  // The caller's array is a bound too, whatever dimension is claimed.
  EXPECT_EQ(written(form_ascii, [&] { gf_rw_int(dir_write, form_ascii, 20, 10, 4, a, e); }), "");
  EXPECT_EQ(e, 1);
  std::array<std::int32_t, 6> t{};
  // Here the number of items, 3, exceeds the second dimension, 2, while the three values per item
  // fit the leading dimension.
  EXPECT_EQ(written(form_ascii, [&] { gf_rw_int2d(dir_write, form_ascii, 20, 2, 3, 3, 3, t, e); }), "");
  EXPECT_EQ(e, 1);
}

TEST_F(Records, InvalidCodesTransferNothing) {
  std::array<std::int32_t, 1> a = {5};
  struct Case {
    int idir, iform;
  };
  for (const Case& c : {Case{3, form_ascii}, Case{0, form_ascii}, Case{dir_write, 3}, Case{dir_write, 0}}) {
    int e = 0;
    // The file itself is opened with valid codes, so the bad direction or form reaches only the
    // transfer call. Presetting e to 0 proves that the call raised it.
    EXPECT_EQ(written(form_ascii, [&] { gf_rw_int(c.idir, c.iform, 20, 1, 1, a, e); }), "");
    EXPECT_EQ(e, 1) << c.idir << " " << c.iform;
    e = 0;
    word8 w = "#NEW_SET";
    EXPECT_EQ(written(form_ascii, [&] { gf_rw_keyword(c.idir, c.iform, 20, w, e); }), "");
    EXPECT_EQ(e, 1);
  }
  int e = 0;
  gf_open(dir_write, 20, 3, "never", e);
  EXPECT_EQ(e, 1);
  EXPECT_FALSE(exists("never"));
}

TEST_F(Records, SkipPassesOverValuesBeyondTheDimension) {
  open_read(form_ascii, "           1           2           3           4           5           6\n"
                        "           7\n"
                        "          99\n");
  std::array<std::int32_t, 1> none{};
  int e = -1;
  // Seven items of one value are passed over with a dimension of 1, so the count check does not
  // apply when skipping. Both lines must be consumed, or the next read would return 7 or fail
  // instead of giving 99.
  gf_rw_int2d(dir_skip, form_ascii, 21, 1, 1, 7, 1, none, e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(none[0], 0);
  gf_rw_int(dir_read, form_ascii, 21, 1, 1, none, e);
  EXPECT_EQ(none[0], 99);
}

TEST_F(Records, WordOfAFileInAnotherFormKeepsItsPreset) {
  // A text file read as unformatted records, and a file that ends.
  open_read(form_unformat, "#A_GF_V1\n           0\n");
  // The preset is how a caller recognises a wrong form: the call returns e = 0 whether or not a
  // word was found, so only the unchanged word tells.
  word8 w = "NOTUNFMT";
  int e = -1;
  gf_rw_keyword(dir_read, form_unformat, 21, w, e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(w.view(), "NOTUNFMT");
  open_read(form_ascii, "");
  gf_rw_keyword(dir_read, form_ascii, 21, w, e);
  EXPECT_EQ(w.view(), "NOTUNFMT");
  // A short line is padded with blanks.
  open_read(form_ascii, "#END\r\n");
  // Neither the carriage return nor the newline becomes part of the word: four characters are read
  // and four blanks fill it to eight.
  gf_rw_keyword(dir_read, form_ascii, 21, w, e);
  EXPECT_EQ(w.view(), "#END    ");
}

TEST_F(Records, FailedReadOfValuesEndsTheProgramNamingTheFile) {
  struct Case {
    int form;
    std::string bytes;
    int count;
    std::string message;
  };
  // Unlike a keyword, values that cannot be read stop the program. The third record holds one
  // integer where two are asked for; the fourth is cut to its first six bytes and is reported as
  // damaged, not as short.
  const std::vector<Case> cases = {
      // Seven integers need a second line.
      {form_ascii, "           1\n", 7, "end of file r.in"},
      {form_ascii, "         1.5\n", 2, "bad value \"         1.5\" in line 1 of file r.in"},
      {form_unformat, record(testing_gf::int_bytes(1)), 2, "holds fewer than 2 values"},
      {form_unformat, record("ab").substr(0, 6), 2, "damaged record in file r.in"},
  };
  for (const Case& c : cases) {
    open_read(c.form, c.bytes);
    std::array<std::int32_t, 7> a{};
    int e = 0;
    clear_output();
    EXPECT_EQ(stop_status([&] { gf_rw_int(dir_read, c.form, 21, 7, c.count, a, e); }), 1) << c.message;
    EXPECT_TRUE(testing_gf::contains(err(), " ### ERR : ")) << err();
    EXPECT_TRUE(testing_gf::contains(err(), c.message)) << err();
  }
}

TEST_F(Records, InputsAreNeverCreated) {
  int e = 0;
  gf_open(dir_read, 21, form_ascii, "missing.gf", e);
  EXPECT_EQ(e, 1);
  e = 0;
  gf_open(dir_read, 21, form_unformat, "missing.gf", e);
  EXPECT_EQ(e, 1);
  EXPECT_FALSE(exists("missing.gf"));
  e = 0;
  gf_close(77, e);  // not connected: nothing happens
  EXPECT_EQ(e, 0);
}

TEST_F(Records, MessageLinesArePaddedTo90) {
  std::string buffer = " ## A MESSAGE";
  gf_pad_name(6, buffer);
  EXPECT_EQ(out(), testing_gf::padded(" ## A MESSAGE"));
  // The call uses up the buffer and hands it back as 91 blanks, so text to be kept must be copied
  // first. Unit 6 goes to standard output.
  EXPECT_EQ(buffer, std::string(91, ' '));
  clear_output();
  buffer = std::string(95, 'x');
  gf_pad_name(6, buffer);
  EXPECT_EQ(out(), std::string(90, 'x') + "\n");
}

TEST_F(Records, ByteServices) {
  std::int32_t one = 1;
  gf_swap_bytes(&one, 4);
  // Reversing the bytes 00 00 00 01 gives 01 00 00 00, which is 2 to the power 24. The result is
  // the same on either byte order.
  EXPECT_EQ(one, 16777216);
  double d = 1.0;
  gf_swap_bytes(&d, 8);
  gf_swap_bytes(&d, 8);
  EXPECT_EQ(d, 1.0);
  // Nine bytes would run past the four of `one`, so the size has to be refused before the memory
  // is touched.
  gf_swap_bytes(&one, 9);  // more than 8: nothing
  EXPECT_EQ(one, 16777216);
  EXPECT_EQ(gf_cmp_bytes(4, "abcd", "abcd"), 0);
  EXPECT_EQ(gf_cmp_bytes(4, "abcd", "abce"), -1);
  // Only the first three bytes count, so the differing fourth one is not seen.
  EXPECT_EQ(gf_cmp_bytes(3, "abcd", "abce"), 0);
}

}  // namespace
