// The request interface: whole sets written and read in every form against
// files gfortran wrote, set-by-set requests, the trace lines, and every
// check of a request.
#include "pre/gf/gfall.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "dataset.hpp"
#include "gf_fixture.hpp"
#include "pre/gf/gf_keywords.hpp"

namespace {

using namespace gf;
using testing_gf::AsciiFile;
using testing_gf::contains;
using testing_gf::DataSet;
using testing_gf::fixtures;
using testing_gf::msg;
using testing_gf::padded;
using testing_gf::padded_lines;
using testing_gf::trc;

// The comment buffers and their counts are shared by all requests of a test: a write takes them as
// input and a read overwrites them. A test that reads after writing therefore sees the file's
// comments, not its own.
class Request : public testing_gf::GfTest {
 protected:
  std::array<line60, 4> fcom{};
  std::array<line60, 4> scom{};
  int nfcom = 0;
  int nscom = 0;

  // One request on file number 30.
  int request(int& ireq, const std::string& name, std::string_view keywords, std::span<const Entry> entries,
              int iform = form_ascii, int irev = 0, int iname = 1, int iconv = 0, int iempty = 0,
              int icomplete = 0, int marker = end_marker) {
    // The preset of -1 is neither success nor failure, so a returned 0 or 1 must have been set by
    // GFALL.
    int ierr = -1;
    // GFALL takes iname before irev, while `request` takes irev before iname; keep the swap when
    // adding arguments. Each 4 is the capacity of the comment array after it. ireq is passed by
    // reference because a read that meets the end of the file changes it to 7.
    GFALL(msg, trc, 30, name, 4, nfcom, fcom, 4, nscom, scom, ireq, iform, iname, irev, iconv, iempty, icomplete,
          ierr, keywords, entries, marker);
    return ierr;
  }
  // iempty defaults to 1 here but to 0 in `request`, so sets written through this helper include
  // items without values unless a test says otherwise.
  int write_set(DataSet& d, const std::string& name, int iform, int irev = 0, int iempty = 1) {
    fcom[0] = "kestrovan general file test";
    fcom[1] = "second comment line";
    scom[0] = "set one";
    nfcom = 2;
    nscom = 1;
    int ireq = 2;
    // The entries refer to the fields of `d`, so the request can change it: with iname 1 the
    // standard descriptions replace its comments.
    const std::vector<Entry> e = d.entries();
    return request(ireq, name, testing_gf::dataset_keywords, e, iform, irev, 1, 0, iempty);
  }
  int read_set(DataSet& d, const std::string& name, int& ireq, int iconv = 0, int icomplete = 0) {
    const std::vector<Entry> e = d.entries();
    // form_ascii is passed whatever the file holds. When reading, the form is found from the file,
    // which is why the same call serves the unformatted and binary fixtures.
    return request(ireq, name, testing_gf::dataset_keywords, e, form_ascii, 0, 1, iconv, 0, icomplete);
  }
};

// The fixtures' data set with the comments the files hold.
DataSet expected_set() {
  // Word i supplies the description for comment[i], so this list has to stay in the order of the
  // data set's comment array. A word out of place would make the comparisons fail on comments, not
  // on values.
  DataSet d = DataSet::expected();
  const std::array<std::string_view, 10> words = {"*GRID_3D", "*NODE_3D", "*TIME_PS", "*STEP_PS", "*BC_CYCL",
                                                  "*BC_INTR", "*TEMP_3D", "*STIJ_3D", "*VELO_2D", "*BC_WALL"};
  for (std::size_t i = 0; i < words.size(); ++i) d.comment[i] = keyword_entry(keyword_number(words[i])).description;
  return d;
}

// One way of storing the same data set: the fixture holding it, the form code, and whether the
// bytes are reversed. The binary form appears twice below, once for each byte order.
struct FormCase {
  const char* fixture;
  int form;
  int irev;
};
constexpr std::array<FormCase, 4> forms = {{{"dataset.a.gf", form_ascii, 0},
                                            {"dataset.u.gf", form_unformat, 0},
                                            {"dataset.b.gf", form_binary, 0},
                                            {"dataset.r.gf", form_binary, 1}}};

TEST_F(Request, WritesWhatGfortranWritesInEveryForm) {
  for (const FormCase& c : forms) {
    // A new data set is needed for each form because writing replaces the comments in its buffers.
    DataSet d = DataSet::expected();
    ASSERT_EQ(write_set(d, "out.gf", c.form, c.irev), 0) << err();
    // The comparison covers every byte, so the empty *BC_WALL item must be written too; the
    // helper's iempty of 1 sees to that.
    EXPECT_EQ(bytes_of("out.gf"), bytes_of(fixtures + c.fixture)) << c.fixture;
    // Written with the standard descriptions, which now stand in the buffers.
    EXPECT_EQ(d, expected_set()) << c.fixture;
  }
}

TEST_F(Request, ReadsGfortranFilesOfEveryFormByteSwappedIncluded) {
  for (const FormCase& c : forms) {
    clear_output();
    // copy_file throws when the target exists. The fixture names differ, so the loop can copy each
    // one under its own name.
    std::filesystem::copy_file(fixtures + c.fixture, c.fixture);
    DataSet d;
    int ireq = 1;
    ASSERT_EQ(read_set(d, c.fixture, ireq), 0) << c.fixture << err();
    // An unchanged 1 means a complete set was found; a read that runs into the end of the file
    // returns 7 here.
    EXPECT_EQ(ireq, 1);
    EXPECT_EQ(d, expected_set()) << c.fixture;
    EXPECT_EQ(nfcom, 2);
    EXPECT_EQ(fcom[1], "second comment line");
    EXPECT_EQ(nscom, 1);
    EXPECT_EQ(scom[0], "set one");
    // Only the reversed file may cause this warning. The other three must leave the error output
    // empty, so a needless reversal would show up too.
    const std::string reversed = padded_lines(
        {" ## SUBROUTINE GFRD  : WARNING", " ENDIAN WILl BE REVERSED WHEN READING IN BINARY MODE"});
    EXPECT_EQ(err(), c.irev == 1 ? reversed : "") << c.fixture;
    // A double value in %22.14E runs past the 90 characters of a line and is cut.
    const std::string time_line = "** READING OK ***   PRESENT TIME                   (       1,       1)"
                                  "  1.25000000000000E+01";
    // The value takes 22 columns, so it loses its tail whenever more than 68 characters stand
    // before it. The expected line is cut the same way, and its newline proves that nothing
    // follows.
    EXPECT_TRUE(contains(out(), time_line.substr(0, 90) + "\n"));
  }
}

TEST_F(Request, RecordAndBinaryFormsReadBackExactly) {
  DataSet d = DataSet::expected();
  d.time = std::numbers::pi;
  // These values expose any loss on the way: 1/3 and the neighbour of 1.0 need all 53 bits of a
  // double, and -1.0e-300 would become zero if it passed through a float.
  d.temp = {1.0 / 3.0, -1.0e-300, 6.02214076e23, std::nextafter(1.0, 2.0), 0, 0};
  d.gx[0] = 0.1f;
  d.va[2] = std::numbers::e_v<float>;
  d.step = -2147483647;
  for (const FormCase& c : forms) {
    // The ASCII form prints 15 significant digits of a double, too few to restore pi or 1/3 bit
    // for bit, so it is left out.
    if (c.form == form_ascii) continue;
    DataSet w = d;
    ASSERT_EQ(write_set(w, "exact.gf", c.form, c.irev), 0);
    DataSet r;
    int ireq = 1;
    ASSERT_EQ(read_set(r, "exact.gf", ireq), 0);
    // The result is compared with `w`, not `d`, because writing put the standard descriptions into
    // `w` and the file holds those.
    EXPECT_EQ(r, w) << c.fixture;
  }
}

TEST_F(Request, TraceOfAWriteAndARead) {
  comment30 c1, c2;
  std::int32_t step = 42;
  float time = 12.5f;
  // The entries stay bound to step and time, so the same vector serves the write and the later
  // read.
  std::vector<Entry> e = {scalar_entry(c1, step), scalar_entry(c2, time)};
  int ireq = 2;
  nfcom = 1;
  fcom[0] = "a file comment";
  ASSERT_EQ(request(ireq, "t.gf", "*STEP_PS *TIME_PS", e), 0);
  // These lines come from matching keywords with entries. They appear before the file name and are
  // the same for writing and reading. *TIME_PS has no suffix and is bound to a float, hence
  // SINGLE.
  const std::string persing = padded_lines({"** GFALL   *** :ndata :2 ",
                                            "** PERSING ***  :*STEP_PS: POINTER OF TYPEI0 IS SET AS  INTEGER",
                                            "** PERSING ***  :*TIME_PS: POINTER OF TYPEF0 IS SET AS  SINGLE "});
  EXPECT_EQ(out(), persing + padded_lines({
                                 " GFALL: WRITING     A DATA SET",
                                 " FILENAME       =   t.gf",
                                 "FILE COMMENT a file comment" + std::string(45, ' ') + " ",
                                 "** WRITING OK ***   PRESENT STEP                   (       1,       1)      42",
                                 "** WRITING OK ***   PRESENT TIME                   (       1,       1)  1.250000E+01",
                                 "GFALL: SUCCESSFULLY RETURNING",
                             }));
  clear_output();
  // Both variables are cleared so that 42 and 12.5 can only come from the file.
  step = 0;
  time = 0;
  ireq = 1;
  ASSERT_EQ(request(ireq, "t.gf", "*STEP_PS *TIME_PS", e), 0);
  EXPECT_EQ(step, 42);
  EXPECT_EQ(time, 12.5f);
  EXPECT_EQ(out(), persing + padded_lines({
                                 " GFALL: LOOKING FOR A DATA SET",
                                 " FILENAME       =   t.gf",
                                 "FILE COMMENT a file comment" + std::string(45, ' ') + " ",
                                 "** READING OK ***   PRESENT STEP                   (       1,       1)      42",
                                 "** READING OK ***   PRESENT TIME                   (       1,       1)  1.250000E+01",
                                 "GFALL: SUCCESSFULLY RETURNING",
                             }));
  EXPECT_EQ(err(), "");
}

// The boundary fixture: a set with the inlet only, then inlet, wall and more.
TEST_F(Request, IncompleteSetIsDiscardedAndTheNextCompleteOneRead) {
  std::filesystem::copy_file(fixtures + "boundary.u.gf", "b.gf");
  std::array<comment30, 2> c{};
  std::vector<std::int32_t> inlet(5), wall(5);
  int ninlet = 0, nwall = 0;
  std::vector<Entry> e = {list_entry(c[0], 5, ninlet, std::span(inlet)), list_entry(c[1], 5, nwall, std::span(wall))};
  int ireq = 1;
  // One request gets past both sets: the first lacks *BC_WALL, so it is dropped with a warning and
  // reading goes on. The call still returns 0.
  ASSERT_EQ(request(ireq, "b.gf", "*BC_INLT *BC_WALL", e), 0);
  EXPECT_EQ(ireq, 1);
  EXPECT_TRUE(contains(out(), padded_lines({" ## SUBROUTINE GFALL : WARNING",
                                            " ## GFALL: WARNING INCOMPLETE SET, DISCARD DATA"})))
      << out();
  EXPECT_EQ(ninlet, 3);
  EXPECT_EQ(nwall, 4);
  // The array has room for five values but the item holds four, so the last element keeps its
  // initial zero. Callers must go by nwall, not by the array size.
  EXPECT_EQ(wall, (std::vector<std::int32_t>{4, 5, 6, 7, 0}));
  EXPECT_EQ(c[0], "inlet");
  // The set comment belongs to the set that was kept, not to the discarded one.
  EXPECT_EQ(scom[0], "complete");
}

TEST_F(Request, FileEndsBeforeACompleteSet) {
  std::filesystem::copy_file(fixtures + "boundary.u.gf", "b.gf");
  for (int icomplete : {0, 1}) {
    clear_output();
    std::array<comment30, 2> c{};
    std::vector<std::int32_t> inlet(5), damp(5);
    // The negative presets show that the request sets both counts itself: an item not found comes
    // back as 0, not as whatever the caller left there.
    int ninlet = -5, ndamp = -5;
    std::vector<Entry> e = {list_entry(c[0], 5, ninlet, std::span(inlet)),
                            list_entry(c[1], 5, ndamp, std::span(damp))};
    int ireq = 1;
    const int ierr = request(ireq, "b.gf", "*BC_INLT *BC_DAMP", e, form_ascii, 0, 1, 0, 0, icomplete);
    // With icomplete 0 the call returns 0 even though *BC_DAMP was never found, so ireq = 7 is the
    // caller's sign of the missing data. With icomplete 1 the same end also gives ierr = 1, which
    // is why ierr can be compared with icomplete below.
    EXPECT_EQ(ireq, 7);
    EXPECT_EQ(ninlet, 3);  // as read in the last set
    EXPECT_EQ(ndamp, 0);
    EXPECT_TRUE(contains(out(), padded("GFALL: INCOMPLETE READ (END OF FILE)")));
    EXPECT_FALSE(contains(out(), "SUCCESSFULLY"));
    EXPECT_EQ(ierr, icomplete);
    EXPECT_EQ(err(), icomplete == 1 ? padded(" ## SUBROUTINE GFALL : FATAL      ERROR OCCURENCE; RETURNED") : "");
  }
}

TEST_F(Request, RepeatedKeywordInASetIsSkipped) {
  put_bytes("d.gf", AsciiFile()
                        .set()
                        .item("#INT_ARY", "*BC_WALL", "first", 1, 3)
                        .ints({1, 2, 3})
                        .item("#INT_ARY", "*BC_WALL", "second", 1, 3)
                        .ints({7, 8, 9})
                        .item("#INT_ARY", "*BC_INLT", "inlet", 1, 3)
                        .ints({4, 5, 6})
                        .end()
                        .str());
  std::array<comment30, 2> c{};
  std::vector<std::int32_t> wall(3), inlet(3);
  int nwall = 0, ninlet = 0;
  std::vector<Entry> e = {list_entry(c[0], 3, nwall, std::span(wall)), list_entry(c[1], 3, ninlet, std::span(inlet))};
  int ireq = 1;
  ASSERT_EQ(request(ireq, "d.gf", "*BC_WALL *BC_INLT", e), 0);
  // The first occurrence wins. The values 7, 8, 9 of the second must still be passed over,
  // otherwise the *BC_INLT item after them could not be found.
  EXPECT_EQ(wall, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(c[0], "first");
  EXPECT_EQ(inlet, (std::vector<std::int32_t>{4, 5, 6}));
  EXPECT_TRUE(contains(out(), padded("** READING OK ***  SKIP TO THE NEXT DATA           (*BC_WALL)")));
}

TEST_F(Request, ItemAboveCapacityFailsAndClosesTheFile) {
  std::filesystem::copy_file(fixtures + "boundary.u.gf", "b.gf");
  comment30 c;
  std::vector<std::int32_t> inlet(2);
  int n = 0;
  // Capacity and array agree at 2, so the entry passes the check made before the file is opened.
  // The failure comes from the file, whose inlet list has three values.
  std::vector<Entry> e = {list_entry(c, 2, n, std::span(inlet))};
  int ireq = 1;
  EXPECT_EQ(request(ireq, "b.gf", "*BC_INLT", e), 1);
  EXPECT_EQ(err(), padded_lines({" ## SUBROUTINE GFRD  : FATAL      ERROR OCCURENCE; RETURNED",
                                 " INSUFFICIENT ARRAY SIZE. DATA HAS NOT BEEN READ IN.",
                                 " ## SUBROUTINE GFALL : FATAL      ERROR OCCURENCE; RETURNED"}));
  // The item is refused as a whole; the two values that would fit are not stored either.
  EXPECT_EQ(inlet, (std::vector<std::int32_t>{0, 0}));
  // Closed: reading on needs a new open.
  clear_output();
  // Request 5 reads the next set of a file that is already open. It is refused here because the
  // failed request left none open.
  ireq = 5;
  EXPECT_EQ(request(ireq, "b.gf", "*BC_INLT", e), 1);
  EXPECT_TRUE(contains(err(), "AN ILLEGAL VALUE WAS SPECIFIED FOR A CONTROL PARAMETER")) << err();
}

TEST_F(Request, SingleStoredItemIntoDoubleNeedsPermission) {
  put_bytes("f.gf", AsciiFile().set().item("#FLT_ARY", "*TEMP_3D", "t", 1, 2).reals({1.5, -2.25}).end().str());
  const std::string warning = padded_lines({" ## SUBROUTINE GFRD  : WARNING",
                                            " THE DATA TYPE IS DIFFERENT BETWEEN DATA AND ARGUMENT",
                                            " TYPE OF THE FILE DATA IS SINGLE ", " TYPE OF THE AURGEMENT IS DOUBLE "});
  // The mismatch warning appears in both rounds; iconv decides only whether the values are then
  // converted or the request fails. 1.5 and -2.25 are exact in single precision, so equality holds
  // after the cast.
  for (int iconv : {0, 1}) {
    clear_output();
    comment30 c;
    std::vector<double> t(2);
    int n = 0;
    std::vector<Entry> e = {list_entry(c, 2, n, std::span(t))};
    int ireq = 1;
    // The %D suffix announces a double entry for the keyword. Without it *TEMP_3D expects single
    // precision, as the test with integers below uses it.
    const int ierr = request(ireq, "f.gf", "*TEMP_3D%D", e, form_ascii, 0, 1, iconv);
    if (iconv == 0) {
      EXPECT_EQ(ierr, 1);
      EXPECT_EQ(err(), warning + padded_lines({" ## SUBROUTINE GFRD  : FATAL      ERROR OCCURENCE; RETURNED",
                                               " ## SUBROUTINE GFALL : FATAL      ERROR OCCURENCE; RETURNED"}));
    } else {
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(err(), warning + padded_lines({" ## SUBROUTINE GFRD  : WARNING",
                                               " THE DATA WILL BE CASTED TO THE TYPE OF THE ARGUMENT"}));
      EXPECT_EQ(t, (std::vector<double>{1.5, -2.25}));
    }
  }
}

TEST_F(Request, IntegersAreNeverCastToReals) {
  put_bytes("i.gf", AsciiFile().set().item("#INT_ARY", "*TEMP_3D", "t", 1, 2).ints({1, 2}).end().str());
  comment30 c;
  std::vector<float> t(2);
  int n = 0;
  std::vector<Entry> e = {list_entry(c, 2, n, std::span(t))};
  int ireq = 1;
  // The last argument is iconv = 1, so conversion is allowed and the refusal comes from the kinds
  // alone. The array stays zero.
  EXPECT_EQ(request(ireq, "i.gf", "*TEMP_3D", e, form_ascii, 0, 1, 1), 1);
  EXPECT_TRUE(contains(err(), padded(" TYPE OF THE FILE DATA IS INTEGER")));
  EXPECT_TRUE(contains(err(), padded(" INTEGER AND REAL DATA CANNOT BE CASTED TO EACH OTHER.")));
  EXPECT_EQ(t, (std::vector<float>{0, 0}));
}

TEST_F(Request, KeywordListAndEntriesCheckedBeforeAnyFile) {
  comment30 c;
  std::int32_t step = 0;
  std::vector<std::int32_t> a(2);
  int n = 0;
  const std::string fatal = padded(" ## SUBROUTINE GFALL : FATAL      ERROR OCCURENCE; RETURNED");
  const std::string table = fatal + padded(" ## ERROR OCCUERED WHEN MAKING DATA TABLE");
  struct Case {
    std::string keywords;
    std::vector<Entry> entries;
    int marker;
    std::string message;
  };
  // The 101 keywords are joined without blanks and still counted one by one. Their entry list is
  // empty, yet the message is about the number of keywords, so that limit is checked before the
  // entries.
  std::vector<std::string> many(101, "*STEP_PS");
  std::string many_list;
  for (const std::string& k : many) many_list += k;
  // Apart from the long list, each case breaks one rule: an unknown word, a wrong end marker, too
  // few or too many entries, a wrong kind, or a capacity of 3 over an array of 2.
  const std::vector<Case> cases = {
      {"*STEP_PS *NOTAKEY", {scalar_entry(c, step), scalar_entry(c, step)}, end_marker,
       fatal + padded(" UNDEFINED KEYWORD :*NOTAKEY") + padded(" ## KEYWORD IS NOT DEFINED IN gfc*NOTAKEY")},
      {"*STEP_PS", {scalar_entry(c, step)}, 99999, table},
      {"*STEP_PS", {}, end_marker, table},
      {"*STEP_PS", {scalar_entry(c, step), scalar_entry(c, step)}, end_marker, table},
      // An entry of another kind, or of a capacity its array cannot hold.
      {"*STEP_PS", {list_entry(c, 2, n, std::span(a))}, end_marker, table},
      {"*BC_WALL", {list_entry(c, 3, n, std::span(a))}, end_marker, table},
      {"*TIME_PS%D", {scalar_entry(c, step)}, end_marker, table},
      {many_list, {}, end_marker,
       fatal + padded(" ## TOO MANY KEYWORDS IN ONE REQUEST :101") +
           padded(" ## AT MOST 100 KEYWORDS CAN BE REQUESTED AT ONCE")},
  };
  for (const Case& k : cases) {
    clear_output();
    int ireq = 1;
    EXPECT_EQ(request(ireq, "missing.gf", k.keywords, k.entries, form_ascii, 0, 1, 0, 0, 0, k.marker), 1);
    EXPECT_EQ(err(), k.message) << k.keywords;
    // The file does not exist either, but no file name is traced: the request must fail before it
    // gets as far as opening.
    EXPECT_FALSE(contains(out(), "FILENAME")) << k.keywords;
  }
}

TEST_F(Request, IllegalCodesAndTheNameCorrection) {
  comment30 c = "my own";
  std::int32_t step = 3;
  std::vector<Entry> e = {scalar_entry(c, step)};
  const std::string illegal = padded_lines({" ## SUBROUTINE GFALL : FATAL      ERROR OCCURENCE; RETURNED",
                                            " ## AN ILLEGAL VALUE WAS SPECIFIED FOR A CONTROLLING PARAMETER"});
  // Requests run from 1 to 8, so 0 and 9 are the nearest values outside on either side.
  for (int code : {0, 9}) {
    clear_output();
    int ireq = code;
    EXPECT_EQ(request(ireq, "x.gf", "*STEP_PS", e), 1);
    EXPECT_EQ(err(), illegal);
  }
  clear_output();
  int ireq = 2;
  EXPECT_EQ(request(ireq, "x.gf", "*STEP_PS", e, 4), 1);
  EXPECT_EQ(err(), illegal);
  EXPECT_FALSE(exists("x.gf"));

  clear_output();
  ireq = 2;
  // A bad iname is corrected, not refused: the call warns, returns 0 and writes the file. As with
  // iname 1, the standard description then replaces the caller's "my own".
  EXPECT_EQ(request(ireq, "x.gf", "*STEP_PS", e, form_ascii, 0, 3), 0);
  EXPECT_EQ(err(), padded_lines({" ## SUBROUTINE GFALL : RECOVERBLE ERROR OCCURENCE; CONTINUE",
                                 " ## AN ILLEGAL VALUE WAS SPECIFIED FOR A CONTROLLING PARAMETER",
                                 " ## THE PARAMETER 'INAME' WILL BE SET TO THE DEFAULT VALUE"}));
  EXPECT_EQ(c, " PRESENT STEP");
  // INAME 2 keeps the caller's comment.
  c = "my own";
  ireq = 2;
  EXPECT_EQ(request(ireq, "x.gf", "*STEP_PS", e, form_ascii, 0, 2), 0);
  EXPECT_EQ(c, "my own");
  // Comments take 30 columns in the file: six characters and 24 blanks.
  EXPECT_TRUE(contains(bytes_of("x.gf"), "my own" + std::string(24, ' ') + "\n"));
}

TEST_F(Request, EmptyItemsWrittenOnlyWhenAsked) {
  for (int iempty : {0, 1}) {
    DataSet d = DataSet::expected();
    ASSERT_EQ(write_set(d, "e.gf", form_ascii, 0, iempty), 0);
    // The *BC_WALL list of this data set is empty, so its keyword shows whether the item was
    // written. The comparison checks both its presence and its absence.
    EXPECT_EQ(contains(bytes_of("e.gf"), "*BC_WALL"), iempty == 1);
  }
}

TEST_F(Request, SetBySetWritingAndReading) {
  comment30 c;
  std::int32_t step = 0;
  std::vector<Entry> e = {scalar_entry(c, step)};
  // Request 4 opens for writing, 6 adds one set and 8 closes; 3, 5 and 7 do the same for reading.
  // The order matters, since 5 and 6 work on the file an earlier request opened.
  int ireq = 4;
  ASSERT_EQ(request(ireq, "s.gf", "*STEP_PS", e, form_unformat), 0);
  for (std::int32_t s : {1, 2}) {
    step = s;
    ireq = 6;
    ASSERT_EQ(request(ireq, "s.gf", "*STEP_PS", e, form_unformat), 0);
  }
  ireq = 8;
  ASSERT_EQ(request(ireq, "s.gf", "*STEP_PS", e, form_unformat), 0);

  ireq = 3;
  ASSERT_EQ(request(ireq, "s.gf", "*STEP_PS", e), 0);
  for (std::int32_t s : {1, 2}) {
    ireq = 5;
    ASSERT_EQ(request(ireq, "s.gf", "*STEP_PS", e), 0);
    // ireq stays 5 as long as a set was found, so a caller can loop on it until it turns into 7.
    EXPECT_EQ(ireq, 5);
    EXPECT_EQ(step, s);
  }
  clear_output();
  ireq = 5;
  // Reaching the end is no error here: the call returns 0, and step must not be taken as new data
  // once ireq is 7.
  EXPECT_EQ(request(ireq, "s.gf", "*STEP_PS", e), 0);
  EXPECT_EQ(ireq, 7);
  EXPECT_TRUE(contains(out(), padded(" GFALL: LOOKING FOR THE NEXT DATA SET")));
  EXPECT_TRUE(contains(out(), padded("GFALL: INCOMPLETE READ (END OF FILE)")));
  // The end mark closed the file; closing again does nothing.
  ireq = 7;
  EXPECT_EQ(request(ireq, "s.gf", "*STEP_PS", e), 0);
  EXPECT_TRUE(contains(out(), padded(" GFALL: CLOSING     THE DATA FILE")));
}

TEST_F(Request, KeywordOfTheFileNotInTheTable) {
  put_bytes("k.gf", AsciiFile().set().item("#INT_ARY", "*XYZ", "x", 1, 1).ints({1}).end().str());
  comment30 c;
  std::int32_t step = 0;
  std::vector<Entry> e = {scalar_entry(c, step)};
  int ireq = 1;
  // A word unknown to the keyword table is fatal even though nobody asked for it. A known word
  // that was not requested is simply passed over, as the wall list is when only inlet and damp are
  // wanted.
  EXPECT_EQ(request(ireq, "k.gf", "*STEP_PS", e), 1);
  EXPECT_EQ(err(), padded_lines({" ## SUBROUTINE GFALL : FATAL      ERROR OCCURENCE; RETURNED",
                                 " ## KEYWORD IS NOT DEFINED IN gfc*XYZ    ",
                                 " ## SUBROUTINE GFALL : FATAL      ERROR OCCURENCE; RETURNED"}));
}

TEST_F(Request, WriteThatCannotBeCompletedFails) {
  DataSet d = DataSet::expected();
  // On Linux /dev/full can be opened, but writing to it fails for lack of space, possibly only
  // once buffered bytes are flushed. The request therefore has to check the outcome up to the end
  // before it reports success.
  EXPECT_EQ(write_set(d, "/dev/full", form_unformat), 1);
  EXPECT_EQ(err(), padded_lines({" ## SUBROUTINE GFWRT : FATAL      ERROR OCCURENCE; RETURNED",
                                 " CANNOT COMPLETE THE FILE; IT IS CUT SHORT:", " [/dev/full]",
                                 " ## SUBROUTINE GFALL : FATAL      ERROR OCCURENCE; RETURNED"}));
  EXPECT_FALSE(contains(out(), "SUCCESSFULLY"));
}

}  // namespace
