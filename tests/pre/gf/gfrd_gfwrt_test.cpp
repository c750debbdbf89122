// The reader and the writer: form probe, header walk, search and skip,
// capacities and conversions, every failure line, file names that cannot be
// used, and damaged files.
#include <array>
#include <vector>

#include "gf_fixture.hpp"
#include "pre/gf/gfrd.hpp"
#include "pre/gf/gfwrt.hpp"

namespace {

using namespace gf;
using testing_gf::AsciiFile;
using testing_gf::contains;
using testing_gf::int_bytes;
using testing_gf::msg;
using testing_gf::padded;
using testing_gf::padded_lines;
using testing_gf::record;

// Heads the reader's failure reports, with the reason as a second padded line; only the first miss
// of a search comes without it. The tests compare the whole output, so the spelling and the inner
// blanks are part of the expected text.
const std::string rd_fatal = padded(" ## SUBROUTINE GFRD  : FATAL      ERROR OCCURENCE; RETURNED");
const std::string wr_fatal = padded(" ## SUBROUTINE GFWRT : FATAL      ERROR OCCURENCE; RETURNED");

// The reader's arguments, kept between calls as a caller keeps them.
class Reader : public testing_gf::GfTest {
 protected:
  // GFRD writes iop, iform and ipos back: opening sets iform to the form it found, and ipos
  // carries the file position from one call to the next. A test that sets ipos by hand changes
  // what the next call is allowed to do.
  int iop = 0, itype = type_int, ishape = shape_list, iform = 0, ipos = 0, iconv = 0, ifile = 40;
  word8 keyword;
  comment30 comment;
  std::array<line60, 2> lines{};
  // data.i.list[0] is bound to this storage in SetUp, so the vector must not reallocate. Refilling
  // it with assign(4, 0) keeps the elements in place.
  std::vector<std::int32_t> a = std::vector<std::int32_t>(4);
  ItemData data;
  // maxnum and maxnum2 are the capacities told to the reader and match the four values of a and
  // the two entries of lines. Tests lower them to provoke the size error without touching the
  // arrays.
  int num = 0, num2 = 0, maxnum = 4, maxnum2 = 2;
  int ierr = -1;

  void SetUp() override {
    GfTest::SetUp();
    data.i.list[0] = a;
  }
  // The operation is copied into iop first because GFRD overwrites it with what it met:
  // op_next_header comes back as op_set, an item type or op_close.
  int call(int op, std::string_view name = "") {
    iop = op;
    GFRD(iop, itype, ishape, iform, ipos, iconv, ifile, name, keyword, comment, lines, data, num, num2, maxnum,
         maxnum2, msg, ierr);
    return ierr;
  }
  // Writes the text and opens it.
  void open(const std::string& text) {
    put_bytes("r.gf", text);
    // On failure ASSERT_EQ leaves this helper only, and the calling test goes on. The output is
    // cleared afterwards so that later comparisons see nothing from the opening.
    ASSERT_EQ(call(op_open, "r.gf"), 0) << err();
    clear_output();
  }
};

// Three sets' worth of items: *BC_WALL twice, *BC_INLT, then the end.
std::string walk_file() {
  // The two numbers of an item are NUM2, then NUM. "wall 2" has 4 values and fills a exactly,
  // while "wall 1" has 3 and leaves one element untouched.
  return AsciiFile("#A_GF_V1", {"file"})
      .set({"one"})
      .item("#INT_ARY", "*BC_WALL", "wall 1", 1, 3)
      .ints({1, 2, 3})
      .item("#FLT_ARY", "*TEMP_3D", "temperature", 1, 2)
      .reals({1.0, 2.0})
      .set({"two"})
      .item("#INT_ARY", "*BC_INLT", "inlet", 1, 2)
      .ints({7, 8})
      .item("#INT_ARY", "*BC_WALL", "wall 2", 1, 4)
      .ints({4, 5, 6, 7})
      .end()
      .str();
}

TEST_F(Reader, NextHeaderWalksSetsItemsAndTheEnd) {
  open(walk_file());
  EXPECT_EQ(iform, form_ascii);
  EXPECT_EQ(num2, 1);
  EXPECT_EQ(lines[0], "file");
  EXPECT_EQ(call(op_next_header), 0);
  EXPECT_EQ(iop, op_set);
  EXPECT_EQ(lines[0], "one");
  EXPECT_EQ(call(op_next_header), 0);
  EXPECT_EQ(iop, type_int);
  EXPECT_EQ(keyword, "*BC_WALL");
  EXPECT_EQ(comment, "wall 1");
  // The header is taken but its values are not, so another header call is refused next while a
  // read of this item still works.
  EXPECT_EQ(ipos, pos_values);
  // A header right after a header: the position does not allow it.
  EXPECT_EQ(call(op_next_header), 1);
  EXPECT_EQ(err(), rd_fatal + padded(" FILE POSITION DOES NOT MATCH TO SPECIFIED READING ACTION."));
  // The item whose header was read is the one a read acts on.
  EXPECT_EQ(call(type_int), 0);
  // Only num = 3 values are written; the fourth element keeps the 0 it was built with.
  EXPECT_EQ(a, (std::vector<std::int32_t>{1, 2, 3, 0}));
  EXPECT_EQ(num, 3);
  EXPECT_EQ(ipos, pos_header);
  // Next item of any keyword, then on to the next set (skipping the rest).
  itype = type_flt;
  std::vector<float> t(4);
  data.f.list[0] = t;
  // The type wanted comes from itype here, not from the operation. The keyword last came back as
  // *BC_WALL, yet the *TEMP_3D item is taken, so it plays no part in the choice.
  EXPECT_EQ(call(op_next_item), 0);
  EXPECT_EQ(iop, type_flt);
  EXPECT_EQ(t, (std::vector<float>{1.0f, 2.0f, 0, 0}));
  EXPECT_EQ(call(op_set), 0);
  EXPECT_EQ(lines[0], "two");
  // Skip the next *BC_WALL: the inlet before it is passed over, values unread.
  itype = type_int;
  keyword = "*BC_WALL";
  a.assign(4, 0);
  // A negative type code means skip: the item is found and its sizes come back, but its values are
  // passed over. The zeros put into a beforehand would show a stray write.
  EXPECT_EQ(call(-type_int), 0);
  EXPECT_EQ(num, 4);
  EXPECT_EQ(a, (std::vector<std::int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(call(op_next_header), 0);
  EXPECT_EQ(iop, op_close);
  EXPECT_EQ(ipos, pos_end);
  clear_output();
  EXPECT_EQ(call(op_next_header), 1);
  EXPECT_EQ(err(), rd_fatal + padded(" ALREADY AT THE END OF FILE. CANNOT CONTINUE READING."));
}

TEST_F(Reader, SearchByTypeAndKeyword) {
  open(walk_file());
  keyword = "*BC_WALL";
  EXPECT_EQ(call(op_set), 0);
  EXPECT_EQ(call(type_int), 0);
  EXPECT_EQ(comment, "wall 1");
  // The next *BC_WALL lies in the second set; the search passes its header.
  EXPECT_EQ(call(type_int), 0);
  EXPECT_EQ(comment, "wall 2");
  EXPECT_EQ(a, (std::vector<std::int32_t>{4, 5, 6, 7}));
  // Both walls are used up, so this search runs to the end and leaves pos_end. The repeated call
  // below is then stopped by the position check, which has a different text.
  EXPECT_EQ(call(type_int), 1);
  EXPECT_EQ(err(), padded(" SPECIFIED DATA NOT FOUND TO THE END OF THE FILE."));
  EXPECT_EQ(iop, op_close);
  EXPECT_EQ(ipos, pos_end);
  clear_output();
  EXPECT_EQ(call(type_int), 1);
  EXPECT_EQ(err(), rd_fatal + padded(" ALREADY AT THE END OF FILE. CANNOT CONTINUE READING."));
}

TEST_F(Reader, ItemAboveCapacityIsSkippedAndReported) {
  open(walk_file());
  // "wall 1" has 3 values against a capacity of 2. The refused item is passed over whole, which is
  // why ipos is back at a header and the walk can go on.
  maxnum = 2;
  keyword = "*BC_WALL";
  EXPECT_EQ(call(type_int), 1);
  EXPECT_EQ(err(), rd_fatal + padded(" INSUFFICIENT ARRAY SIZE. DATA HAS NOT BEEN READ IN."));
  EXPECT_EQ(ipos, pos_header);
  EXPECT_EQ(a, (std::vector<std::int32_t>{0, 0, 0, 0}));
  // The walk goes on from the next item.
  EXPECT_EQ(call(op_next_header), 0);
  EXPECT_EQ(keyword, "*TEMP_3D");
  // The header call left *TEMP_3D in keyword, so this skip acts on the item whose header was just
  // read.
  EXPECT_EQ(call(-type_flt), 0);
  // Two items do not fit a scalar either.
  clear_output();
  ishape = shape_scalar;
  // With maxnum back at 4 the inlet's 2 values would fit an array, so the refusal can only come
  // from the scalar shape, which holds one.
  maxnum = 4;
  std::int32_t s = 0;
  data.i.scalar = &s;
  keyword = "*BC_INLT";
  EXPECT_EQ(call(type_int), 1);
  EXPECT_EQ(err(), rd_fatal + padded(" INSUFFICIENT ARRAY SIZE. DATA HAS NOT BEEN READ IN."));
  EXPECT_EQ(s, 0);
}

TEST_F(Reader, TooManyCommentLines) {
  // lines has two entries but the reader is told one, so "one" is stored and lines[1] must stay
  // blank. num2 still returns the full count of 3, the size a caller would need. The report begins
  // with the count and the capacity, "3 1 ".
  maxnum2 = 1;
  put_bytes("c.gf", AsciiFile("#A_GF_V1", {"one", "two", "three"}).end().str());
  EXPECT_EQ(call(op_open, "c.gf"), 1);
  EXPECT_EQ(err(), padded("3 1 ") + rd_fatal + padded(" INSUFFICIENT ARRAY SIZE. DATA HAS NOT BEEN READ IN."));
  EXPECT_EQ(num2, 3);
  EXPECT_EQ(lines[0], "one");
  EXPECT_TRUE(lines[1].is_blank());
}

TEST_F(Reader, TooManySetCommentLines) {
  open(AsciiFile().set({"a", "b", "c"}).end().str());
  // "a" and "b" fit maxnum2 = 2 and "c" does not. Unlike at op_open, no record with count and
  // capacity is printed, and iop still names the set header that was met.
  EXPECT_EQ(call(op_next_header), 1);
  EXPECT_EQ(err(), rd_fatal + padded(" INSUFFICIENT ARRAY SIZE. DATA HAS NOT BEEN READ IN."));
  EXPECT_EQ(iop, op_set);
  EXPECT_EQ(num2, 3);
  EXPECT_EQ(lines[1], "b");
  // Searching for an item, the walk passes such a set header silently.
  put_bytes("r.gf", AsciiFile().set({"a", "b", "c"}).item("#INT_ARY", "*BC_WALL", "w", 1, 1).ints({6}).end().str());
  ASSERT_EQ(call(op_open, "r.gf"), 0);
  clear_output();
  keyword = "*BC_WALL";
  EXPECT_EQ(call(type_int), 0);
  EXPECT_EQ(a[0], 6);
  EXPECT_EQ(err(), "");
}

TEST_F(Reader, FormsAreProbedAndOnlySevenCharactersCompared) {
  struct Case {
    std::string bytes;
    int form;
  };
  // The eighth character differs (x, 9, 1) while the first seven choose the form. In the
  // unformatted form each word is a record of its own. In the binary form the words follow one
  // another directly, and the integer 1 after the first word marks the byte order.
  const std::vector<Case> cases = {
      {AsciiFile("#A_GF_Vx").end().str(), form_ascii},
      {record("#U_GF_V9") + record(int_bytes(0)) + record("#ENDFILE"), form_unformat},
      {"#B_GF_V1" + int_bytes(1) + int_bytes(0) + "#ENDFILE", form_binary},
  };
  for (const Case& c : cases) {
    put_bytes("p.gf", c.bytes);
    EXPECT_EQ(call(op_open, "p.gf"), 0) << c.form << err();
    EXPECT_EQ(iform, c.form);
    EXPECT_EQ(call(op_next_header), 0);
    EXPECT_EQ(iop, op_close);
    call(op_close);
  }
}

TEST_F(Reader, FilesThatAreNotGeneralFilesAreClosed) {
  // A wrong form letter, an empty file, and a binary file whose mark is 2, which is neither 1 nor
  // 1 with its bytes reversed.
  for (const std::string& bytes : {std::string("#X_GF_V1\n"), std::string(""), "#B_GF_V1" + int_bytes(2)}) {
    clear_output();
    put_bytes("n.gf", bytes);
    EXPECT_EQ(call(op_open, "n.gf"), 1);
    EXPECT_EQ(err(), rd_fatal + padded(" THIS FILE IS NOT A GENERAL FILE VER. 2. FILE WAS CLOSED."));
    clear_output();
    // The position is forced to a header so that the call gets past the position check and reaches
    // the check for an open file. After the failed opening the number must be closed in all three
    // forms.
    ipos = pos_header;
    for (int form : {form_ascii, form_unformat, form_binary}) {
      iform = form;
      EXPECT_EQ(call(op_next_header), 1);
      EXPECT_EQ(err(), rd_fatal + padded(" THE SPECIFIED FILE IS NOT OPEN FOR READING IN THIS FORM."));
      clear_output();
    }
  }
}

TEST_F(Reader, ReversedByteOrderMark) {
  std::string be;
  // Gives the four bytes of an integer in reverse order. Read without swapping, 7 would come back
  // as 117440512 and 65536 as 256.
  auto rev = [](std::int32_t v) {
    std::string s = int_bytes(v);
    return std::string(s.rbegin(), s.rend());
  };
  // Only the integers are reversed, as words and comments are plain characters. The order is mark,
  // number of comment lines, item header, NUM2 = 1, NUM = 3 and the values; -8 shows that the sign
  // survives the swap.
  be = "#B_GF_V1" + rev(1) + rev(0) + "#INT_ARY" + "*BC_WALL" + std::string(30, ' ') + rev(1) + rev(3) + rev(7) +
       rev(-8) + rev(65536) + "#ENDFILE";
  put_bytes("be.gf", be);
  EXPECT_EQ(call(op_open, "be.gf"), 0);
  EXPECT_EQ(err(), padded_lines({" ## SUBROUTINE GFRD  : WARNING", " ENDIAN WILl BE REVERSED WHEN READING IN BINARY MODE"}));
  keyword = "*BC_WALL";
  EXPECT_EQ(call(type_int), 0);
  EXPECT_EQ(a, (std::vector<std::int32_t>{7, -8, 65536, 0}));
}

TEST_F(Reader, PositionAndControlChecks) {
  open(walk_file());
  struct Case {
    int op, pos, form, shape, type;
    std::string reason;
    int pos_after;
  };
  const std::string illegal = " AN ILLEGAL VALUE WAS SPECIFIED FOR A CONTROL PARAMETER";
  // Each row sets position, form, shape and type anew, because a refused call leaves pos_unknown
  // and the next row would then fail for the wrong reason. The last row uses op_next_item since
  // that operation takes its type from itype.
  const std::vector<Case> cases = {
      {op_next_header, pos_unknown, form_ascii, 1, type_int, " UNKNOWN FILE POSITION.      CANNOT CONTINUE READING.", pos_unknown},
      {op_next_header, 7, form_ascii, 1, type_int, " UNKNOWN FILE POSITION.      CANNOT CONTINUE READING.", pos_unknown},
      {op_next_header, pos_header, 4, 1, type_int, illegal, pos_unknown},
      {9, pos_header, form_ascii, 1, type_int, illegal, pos_unknown},
      {-5, pos_header, form_ascii, 1, type_int, illegal, pos_unknown},
      {type_int, pos_header, form_ascii, 3, type_int, illegal, pos_unknown},
      {op_next_item, pos_header, form_ascii, 1, 5, illegal, pos_unknown},
  };
  for (const Case& c : cases) {
    clear_output();
    ipos = c.pos;
    iform = c.form;
    ishape = c.shape;
    itype = c.type;
    EXPECT_EQ(call(c.op), 1) << c.op;
    EXPECT_EQ(err(), rd_fatal + padded(c.reason)) << c.op;
    EXPECT_EQ(ipos, c.pos_after);
  }
  clear_output();
  // ipos is still pos_unknown from the last row, yet the report names the unit number, so that
  // check must come before the position check.
  ifile = 100;
  EXPECT_EQ(call(op_next_header), 1);
  EXPECT_EQ(err(), rd_fatal + padded(" FILE UNINT NUMBER IS ILLEAGAL"));
  ifile = -1;
  EXPECT_EQ(call(op_open, "r.gf"), 1);
}

TEST_F(Reader, UnknownHeaderWord) {
  open(AsciiFile().raw("#NEWSET").str());
  EXPECT_EQ(call(op_next_header), 1);
  EXPECT_EQ(err(), rd_fatal + padded(" UNKNOWN HEADDER READ IN.    CANNOT CONTINUE READING."));
  // After a word it does not know, the reader cannot tell where the next header starts. It gives
  // up the position, and a new op_open sets it again, as below.
  EXPECT_EQ(ipos, pos_unknown);
  // A file that ends where a header word should stand.
  clear_output();
  open(AsciiFile().str());
  EXPECT_EQ(call(op_next_header), 1);
  EXPECT_TRUE(contains(err(), "UNKNOWN HEADDER"));
}

TEST_F(Reader, MissingFileIsNotCreated) {
  EXPECT_EQ(call(op_open, "absent.gf"), 1);
  EXPECT_EQ(err(), rd_fatal + padded(" CANNOT OPEN THE SPECIFIED FILE."));
  EXPECT_FALSE(exists("absent.gf"));
  // A directory is not a file either.
  std::filesystem::create_directory("dir.gf");
  clear_output();
  EXPECT_EQ(call(op_open, "dir.gf"), 1);
  EXPECT_EQ(err(), rd_fatal + padded(" CANNOT OPEN THE SPECIFIED FILE."));
}

TEST_F(Reader, NamesThatCannotBeUsedAreRefused) {
  put_bytes("ok.gf", AsciiFile().end().str());
  const std::string long_name(61, 'n');
  // A file exists under the first 60 characters, just as ok.gf exists for the two names with
  // blanks. If the reader cut a name or dropped its blanks, the opening would succeed and the test
  // would fail.
  put_bytes(long_name.substr(0, 60), AsciiFile().end().str());
  for (const std::string& name : {std::string("ok.gf other"), std::string(" ok.gf"), long_name, std::string()}) {
    clear_output();
    EXPECT_EQ(call(op_open, name), 1) << name;
    EXPECT_EQ(err(), rd_fatal +
                         padded(" THE FILE NAME IS BLANK, HOLDS A BLANK OR HAS MORE THAN 60 CHARACTERS:") +
                         padded(" [" + std::string(runtime::trim(name)) + "]"))
        << name;
  }
  // Trailing blanks of the field are not part of the name.
  EXPECT_EQ(call(op_open, "ok.gf" + std::string(55, ' ')), 0);
}

TEST_F(Reader, DamagedFilesEndTheProgramWithTheirName) {
  struct Case {
    std::string bytes;
    std::string message;
  };
  // Complete up to the item's blank comment; the cases append sizes and values that break off at
  // different places.
  const std::string item = "#B_GF_V1" + int_bytes(1) + int_bytes(0) + "#INT_ARY" + "*BC_INLT" + std::string(30, ' ');
  // The product of the two largest sizes is about 4.6e18, and at 4 bytes a value it passes the
  // signed 64-bit range, so it cannot serve as an allocation size. Unformatted records count from
  // 1: file word, comment count, type, keyword, comment, sizes, values. The short values are
  // therefore record 7.
  const std::vector<Case> cases = {
      // Sizes far beyond what the file holds: no allocation, a message.
      {item + int_bytes(2147483647) + int_bytes(2147483647),
       "end of file d.gf while reading the values of an item (NUM2 = 2147483647, NUM = 2147483647)"},
      {item + int_bytes(1) + int_bytes(3) + int_bytes(5), "end of file d.gf while reading the values of an item"},
      {item + int_bytes(1), "end of file d.gf while reading the sizes of an item"},
      {"#B_GF_V1" + int_bytes(1) + int_bytes(1000000), "end of file d.gf while reading a comment line"},
      {AsciiFile().set().item("#INT_ARY", "*BC_INLT", "x", 1, 7).ints({1, 2, 3, 4, 5, 6}).str(), "end of file d.gf"},
      {record("#U_GF_V1") + record(int_bytes(0)) + record("#INT_ARY") + record("*BC_INLT") +
           record(std::string(30, ' ')) + record(int_bytes(1) + int_bytes(3)) + record(int_bytes(1)),
       "record 7 of file d.gf holds fewer than 3 values"},
      {record("#U_GF_V1") + record(int_bytes(0)) + record("#INT_ARY") + record("*BC_INLT") + record("short"),
       "record 5 of file d.gf is shorter than 30 characters"},
  };
  // With the capacity at the largest int, no NUM in these files is above it, so the length of the
  // file decides the outcome.
  maxnum = 2147483647;
  for (const Case& c : cases) {
    clear_output();
    put_bytes("d.gf", c.bytes);
    keyword = "*BC_WALL";  // never found: every item is skipped
    // The file with a huge comment count already stops inside op_open; the others open normally
    // and stop in the search. The status is caught here, so the loop can go on to the next file.
    const int st = stop_status([&] {
      if (call(op_open, "d.gf") == 0) call(type_int);
    });
    EXPECT_EQ(st, 1) << c.message;
    EXPECT_TRUE(contains(err(), " ### ERR : " + c.message)) << err();
  }
}

TEST_F(Reader, NegativeSizesHoldNoValues) {
  // NUM = -5 must count as no values. The next header word stands right after the sizes, so moving
  // the file by even one value, forwards or back, would lose *BC_WALL.
  open(AsciiFile().set().item("#INT_ARY", "*BC_INLT", "x", 1, -5).item("#INT_ARY", "*BC_WALL", "w", 1, 1)
           .ints({9}).end().str());
  keyword = "*BC_WALL";
  EXPECT_EQ(call(type_int), 0);
  EXPECT_EQ(a[0], 9);
}

// The sizes of an item without values go back to the caller too: they are
// held to the capacities as the sizes of an item with values are.
TEST_F(Reader, SizesOfAnItemWithoutValuesMustFitToo) {
  struct Case {
    int num2, num;
    bool fits;
  };
  // Measured against maxnum2 = 2 and maxnum = 4: {0, 1000000} and {-1, 5} fail on NUM, and {5, 0}
  // fails on NUM2, although their products give no values to store. {0, 4} and {2, -7} each have
  // one size exactly at its limit and pass.
  const Case cases[] = {{0, 1000000, false}, {5, 0, false}, {-1, 5, false}, {0, 4, true}, {2, -7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.num2) + " x " + std::to_string(c.num));
    open(AsciiFile().set().item("#INT_ARY", "*BC_WALL", "w", c.num2, c.num).end().str());
    keyword = "*BC_WALL";
    EXPECT_EQ(call(type_int), c.fits ? 0 : 1);
    EXPECT_EQ(err(), c.fits ? "" : rd_fatal + padded(" INSUFFICIENT ARRAY SIZE. DATA HAS NOT BEEN READ IN."));
    EXPECT_EQ(ipos, pos_header);
    call(op_close);
    clear_output();
  }
}

// The writer, driven as a caller does.
class Writer : public testing_gf::GfTest {
 protected:
  std::array<line60, 1> lines{};
  // The writer's size checks measure against these: four values in the list, eight in the table
  // and one comment line.
  std::vector<std::int32_t> a = {1, 2, 3, 4};
  std::vector<std::int32_t> table = std::vector<std::int32_t>(8);
  ItemData data;
  int ierr = -1;

  void SetUp() override {
    GfTest::SetUp();
    data.i.list[0] = a;
    data.i.table = table;
  }
  // The sizes come before ld, irev and ifile here, unlike in GFWRT, so that the arguments seldom
  // needed can be left out.
  int call(int iop, int ishape, int iform, int num, int num2, int ld = 0, int irev = 0, int ifile = 41,
           std::string_view name = "w.gf") {
    GFWRT(iop, ishape, iform, irev, ifile, name, "*BC_WALL", "comment", lines, data, num, num2, ld, msg, ierr);
    return ierr;
  }
};

TEST_F(Writer, ChecksInTheirOrder) {
  const std::string illegal = wr_fatal + padded(" AN ILLEGAL VALUE WAS SPECIFIED FOR A CONTROL PARAMETER");
  const std::string large = wr_fatal + padded(" SPECIFIED DATA SIZE (NUM2 AND/OR NUM) IS TO LARGE.");
  struct Case {
    int iop, ishape, iform, num, num2, ld, ifile;
    std::string message;
  };
  // No file is open in any row, yet bad codes and sizes are reported first; the last row is legal
  // throughout and so reaches the check for an open file. For the tables, 3 components exceed a
  // leading dimension of 2, and 4 x 3 = 12 values exceed the 8 held.
  const std::vector<Case> cases = {
      {2, 1, form_ascii, 1, 1, 0, 41, illegal},
      {type_int, 3, form_ascii, 1, 1, 0, 41, illegal},
      {type_int, 1, 0, 1, 1, 0, 41, illegal},
      {type_int, 2, form_ascii, 2, 3, 2, 41, large},   // components above the leading dimension
      {type_int, 1, form_ascii, 1, 4, 0, 41, large},   // a list of 4 components
      {type_int, 0, form_ascii, 2, 1, 0, 41, large},   // a scalar of 2 items
      {type_int, 1, form_ascii, 5, 1, 0, 41, large},   // more items than the array holds
      {type_int, 2, form_ascii, 3, 4, 4, 41, large},   // a table larger than the caller's
      {op_open, 0, form_ascii, 0, 2, 0, 41, large},    // more comment lines than given
      {op_open, 0, form_ascii, 0, 0, 0, 100, wr_fatal + padded(" SPECIFIED FILE NUMSER MUST BE LESS THAN 100.")},
      {op_set, 0, form_ascii, 0, 0, 0, 41, wr_fatal + padded(" THE SPECIFIED FILE IS NOT OPEN FOR WRITING IN THIS FORM.")},
  };
  for (const Case& c : cases) {
    clear_output();
    EXPECT_EQ(call(c.iop, c.ishape, c.iform, c.num, c.num2, c.ld, 0, c.ifile), 1) << c.iop;
    EXPECT_EQ(err(), c.message) << c.iop << " " << c.num << " " << c.num2;
  }
  // Two rows ask for op_open, so this shows that the checks run before the file is created.
  EXPECT_FALSE(exists("w.gf"));
}

TEST_F(Writer, RefusedItemLeavesNothingInTheFile) {
  ASSERT_EQ(call(op_open, 0, form_ascii, 0, 0), 0);
  // Three components against a leading dimension of 2. The file must end up equal to one without
  // items, so the check has to run before the item's header is written.
  EXPECT_EQ(call(type_int, shape_table, form_ascii, 2, 3, 2), 1);
  ASSERT_EQ(call(op_close, 0, form_ascii, 0, 0), 0);
  EXPECT_EQ(bytes_of("w.gf"), AsciiFile().end().str());
}

TEST_F(Writer, ItemsWithoutValuesAndTheByteOrderSwitch) {
  // irev = 2 is neither 0 nor 1. The writer reports it, returns 0 and goes on without reversing,
  // as the plain int_bytes(1) mark below shows.
  ASSERT_EQ(call(op_open, 0, form_binary, 0, 0, 0, 2), 0);
  EXPECT_EQ(err(), padded_lines({" ## SUBROUTINE GFWRT : RECOVERBLE ERROR OCCURENCE; CONTINUE",
                                 " ## THE PARAMETER 'IREV'  WILL BE SET TO THE DEFAULT VALUE"}));
  ASSERT_EQ(call(type_int, shape_list, form_binary, 0, 1), 0);
  ASSERT_EQ(call(type_int, shape_list, form_binary, 2, 0), 0);
  ASSERT_EQ(call(op_close, 0, form_binary, 0, 0), 0);
  // "comment" has 7 characters and is filled with 23 blanks to the fixed width of 30. The sizes
  // after it are NUM2, then NUM: 1 and 0 for the first item, 0 and 2 for the second.
  const std::string head = "#INT_ARY*BC_WALLcomment" + std::string(23, ' ');
  EXPECT_EQ(bytes_of("w.gf"), "#B_GF_V1" + int_bytes(1) + int_bytes(0) + head + int_bytes(1) + int_bytes(0) + head +
                                  int_bytes(0) + int_bytes(2) + "#ENDFILE");

  clear_output();
  ASSERT_EQ(call(op_open, 0, form_binary, 0, 0, 0, 1), 0);
  EXPECT_EQ(err(), padded_lines({" ## SUBROUTINE GFWRT : WARNING", " ENDIAN WILl BE REVERSED WHEN WRITING IN BINARY MODE"}));
  ASSERT_EQ(call(type_int, shape_list, form_binary, 1, 1, 0, 1), 0);
  ASSERT_EQ(call(op_close, 0, form_binary, 0, 0), 0);
  // Bytes 8 to 15 are the mark 1 and the comment count 0, high byte first. The length must be
  // given because the literal starts with a zero byte, where a plain C string would end.
  EXPECT_EQ(bytes_of("w.gf").substr(8, 8), std::string("\0\0\0\1\0\0\0\0", 8));
}

TEST_F(Writer, CreateFailures) {
  EXPECT_EQ(call(op_open, 0, form_ascii, 0, 0, 0, 0, 41, "nodir/w.gf"), 1);
  EXPECT_EQ(err(), wr_fatal + padded("  CANNOT OPEN THE SPECIFIED FILE."));
  clear_output();
  // The name is never cut to another path.
  EXPECT_EQ(call(op_open, 0, form_unformat, 0, 0, 0, 0, 41, "w.gf x.gf"), 1);
  EXPECT_TRUE(contains(err(), " [w.gf x.gf]"));
  EXPECT_FALSE(exists("w.gf"));
}

// Reader and writer both use number 41. The writer opens and closes w.gf twice between two reader
// calls, and the reader must still find its own file and position.
TEST_F(Writer, OneNumberOpenForReadingAndWriting) {
  put_bytes("in.gf", AsciiFile().set().item("#INT_ARY", "*BC_WALL", "w", 1, 1).ints({5}).end().str());
  int iop = op_open, iform = 0, ipos = 0, num = 0, num2 = 0, e = 0;
  word8 kw = "*BC_WALL";
  comment30 cm;
  std::array<line60, 1> l{};
  std::vector<std::int32_t> v(1);
  ItemData in;
  in.i.list[0] = v;
  GFRD(iop, type_int, shape_list, iform, ipos, 0, 41, "in.gf", kw, cm, l, in, num, num2, 1, 1, msg, e);
  ASSERT_EQ(e, 0);
  for (int form : {form_ascii, form_unformat}) {
    ASSERT_EQ(call(op_open, 0, form, 0, 0), 0);
    ASSERT_EQ(call(op_close, 0, form, 0, 0), 0);
  }
  // iop is set again because the reader also returns results through it; iform and ipos are passed
  // on unchanged from the opening.
  iop = type_int;
  GFRD(iop, type_int, shape_list, iform, ipos, 0, 41, "", kw, cm, l, in, num, num2, 1, 1, msg, e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(v[0], 5);
}

}  // namespace
