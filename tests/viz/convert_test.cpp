// KVR2VIZ's road for a single domain and FieldView output, run whole in
// the test's working directory: the preprocessor's KVR-Grid file of the
// cavity example with a result file of its nodes, a generated grid of
// every cell kind, the variable options, the overwrite question and the
// failures of the result input and the writers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "fv_test_reader.hpp"
#include "grid_fixture.hpp"
#include "result_test_file.hpp"
#include "road_harness.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/road/converter_main.hpp"
#include "viz_harness.hpp"

namespace {

using namespace testing_viz;

// Reads the file as raw bytes, so two calls can be compared for an unchanged file. A file that
// cannot be opened gives an empty string, not an error.
std::string bytes_of(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Each test starts with the cavity grid in its directory and runs the converter on it through
// convert(), then checks three things: the status, the text that out() holds, and the file as
// FvReader reads it.
class Convert : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    // The target is a relative name, so it lands in the directory that is current once the base
    // SetUp has run. copy_file throws if cavity.kvr is already there.
    std::filesystem::copy_file(fixture("viz/cavity.kvr"), "cavity.kvr");
  }
  // The added options come after the common ones. All runs built here write cavity.fv, so a test
  // that converts more than once has to deal with the file of the run before.
  static std::vector<std::string> cavity_args(std::vector<std::string> more = {}) {
    std::vector<std::string> a{"-gf", "GF", "-g", "cavity.kvr", "-o", "cavity.fv"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
  // A failed read is recorded but does not stop the test, and the caller gets what was read up to
  // the failing record. That is why the callers assert the sizes before they index.
  FvFile read_back(const std::string& name) {
    FvFile f;
    EXPECT_EQ(FvReader().read(name, f), "");
    return f;
  }
};

TEST_F(Convert, CavityBecomesAFieldViewFileReadWhole) {
  const TestResult res = cavity_result();
  ASSERT_TRUE(res.write("cavity.res"));
  ASSERT_EQ(convert(cavity_args({"-r", "cavity.res"})), 0) << out();
  // Only the end of the output is fixed here; whatever the run prints before these lines is left
  // open. The byte count is nine variables of four-byte floats at 1331 nodes: 9 * 4 * 1331 =
  // 47916.
  std::string tail = rec("    ###    Finish reading griddata.") +
                     rec("    ###    Finish setup fieldview grid infomation.") +
                     rec("    ###    Setup single CPU grid data.") + rec("    ###    Finish saving griddata.") +
                     rec("Allocating memory for CPU", 0, " data") + rec(".....", 9 * 4 * 1331, "bytes allocated.") +
                     rec(" #### Open result files...") + rec(" #### All files have been successfully opened.") +
                     rec(" #### #### READ DATA at Time =", 1.0f) + rec(" #### #### READ DATA at Tstep=", 100) +
                     rec(" #### Writing FV header...");
  const std::vector<std::string> names = res.names();
  // The variables are listed with numbers from 1, in the order of the result's names, which is
  // also the order they must have in the file.
  for (std::size_t j = 0; j < names.size(); ++j)
    tail += rec(" #### Variables number and name :", static_cast<std::int32_t>(j + 1), names[j]);
  tail += rec(" #### writing FV Header completed.") + rec(" #### Writing FV variable data ...") +
          rec(" #### Appending data for FV completed.");
  EXPECT_TRUE(ends_with(out(), tail)) << out();

  const FvFile f = read_back("cavity.fv");
  // The global grid still holds what the run read, so the file is compared with the converter's
  // own input arrays. Those count from 1, the vectors of FvFile from 0.
  const viz::GridArrays& g = viz::grid_arrays;
  // The first constant is the time, the same 1.0 that the READ DATA line prints; the other three
  // are zero.
  EXPECT_EQ(f.constants, (std::array<float, 4>{1.0f, 0, 0, 0}));
  ASSERT_EQ(f.types.size(), 2u);
  EXPECT_EQ(f.types[0].name, text("walls"));
  EXPECT_EQ(f.types[1].name, text("lid"));
  ASSERT_EQ(f.var_names.size(), 9u);
  for (std::size_t j = 0; j < 9; ++j) EXPECT_EQ(f.var_names[j], text(names[j]));
  ASSERT_EQ(f.n, 1331);
  for (int i = 1; i <= 1331; ++i) {
    // The file holds single precision. The grid value is narrowed the same way, so the comparison
    // can be exact.
    ASSERT_EQ(f.x[i - 1], static_cast<float>(g.grid_cord(1, i)));
    ASSERT_EQ(f.y[i - 1], static_cast<float>(g.grid_cord(2, i)));
    ASSERT_EQ(f.z[i - 1], static_cast<float>(g.grid_cord(3, i)));
  }
  ASSERT_EQ(f.face_sections.size(), 2u);
  for (int r = 1; r <= 2; ++r) {
    const FvFile::Faces& s = f.face_sections[r - 1];
    EXPECT_EQ(s.type, r);
    // The two regions share 600 faces, 500 on the walls and 100 on the lid. Both the section order
    // and the type number follow the region number.
    ASSERT_EQ(s.faces.size(), r == 1 ? 500u : 100u);
    for (std::size_t j = 1; j <= s.faces.size(); ++j)
      for (int k = 1; k <= 4; ++k) ASSERT_EQ(s.faces[j - 1][k - 1], g.bnd_face(k, static_cast<std::int64_t>(j), r));
  }
  ASSERT_EQ(f.elements.size(), 1000u);
  // Position s of the file takes grid slot order[s - 1]: the third id comes from slot 4 and the
  // fourth from slot 3, and likewise for 7 and 8. The exchange is its own inverse, so the table
  // serves in both directions.
  static constexpr int order[] = {1, 2, 4, 3, 5, 6, 8, 7};
  for (int c = 1; c <= 1000; ++c) {
    const FvFile::Element& e = f.elements[c - 1];
    ASSERT_EQ(e.kind, 2);
    // 1048576 is 4 << 18, the hexahedron's shape code with all wall values zero.
    ASSERT_EQ(e.header, 1048576);
    for (int s = 1; s <= 8; ++s) ASSERT_EQ(e.ids[s - 1], g.cell_vrtx(order[s - 1], c)) << c;
  }
  ASSERT_EQ(f.values.size(), 9u);
  for (int k = 1; k <= 9; ++k)
    for (int i = 1; i <= 1331; ++i) ASSERT_EQ(f.values[k - 1][i - 1], static_cast<float>(TestResult::value(k, i)));
}

TEST_F(Convert, EveryCellKindGetsItsHeaderWordAndAFacelessRegionNoSection) {
  // The grid must be left in cube.kvr for the run below, which reads it by that name.
  load_grid(cube_with_empty_region(), viz::grid_arrays, "cube.kvr");
  TestResult res;
  // The result must have as many nodes as the grid, here 12; any other count ends the run with
  // "Array size is different."
  res.NCV = 12;
  ASSERT_TRUE(res.write("cube.res"));
  ASSERT_EQ(convert({"-gf", "GF", "-g", "cube.kvr", "-r", "cube.res", "-o", "cube.fv"}), 0) << out();
  const FvFile f = read_back("cube.fv");
  std::set<std::int32_t> words;
  for (const FvFile::Element& e : f.elements) words.insert(e.header);
  // The words are the shape codes 1 to 4, each shifted left by 18 bits. A set is compared, so the
  // test asks that each kind occurs and no other word does, not how many cells have it.
  EXPECT_EQ(words, (std::set<std::int32_t>{262144, 524288, 786432, 1048576}));
  ASSERT_EQ(f.types.size(), 4u);
  // The region without faces keeps its place in the boundary type table, and its name is written
  // without the leading blanks that the grid has. Only its faces section is left out, so the three
  // sections still carry types 1 to 3.
  EXPECT_EQ(f.types[3].name, text("empty"));
  ASSERT_EQ(f.face_sections.size(), 3u);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(f.face_sections[r].type, r + 1);
}

TEST_F(Convert, VariableOptionsShapeTheVariables) {
  ASSERT_TRUE(cavity_result().write("cavity.res"));
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> names;
  };
  // -pv adds CPU_ID after the result's own variables, so the nine names become ten.
  std::vector<std::string> with_id = cavity_result().names();
  with_id.push_back("CPU_ID");
  const Case cases[] = {
      {{"-nr"}, {}},
      {{"-nr", "-pv"}, {"CPU_ID"}},
      {{"-r", "cavity.res", "-pv"}, with_id},
  };
  for (const Case& c : cases) {
    // The option counts 1, 2 and 3 differ from case to case, which is enough to tell them apart in
    // a failure.
    SCOPED_TRACE(c.options.size());
    // A file left by the previous case would raise the overwrite question, and with no answer
    // given the run would end with status 1.
    std::filesystem::remove("cavity.fv");
    ASSERT_EQ(convert(cavity_args(c.options)), 0) << out();
    const FvFile f = read_back("cavity.fv");
    ASSERT_EQ(f.var_names.size(), c.names.size());
    for (std::size_t j = 0; j < c.names.size(); ++j) EXPECT_EQ(f.var_names[j], text(c.names[j]));
    ASSERT_EQ(f.values.size(), c.names.size());
    // With -nr alone there are no variables, and back() on an empty vector would be undefined.
    if (!c.names.empty()) {
      // The last variable is CPU_ID in both remaining cases, and it is 0 at each node of a single
      // domain.
      for (const float v : f.values.back()) ASSERT_EQ(v, 0.0f);
    }
    // With ten variables, index 8 is the ninth and last of the result. Its value at the last node
    // shows that the added variable has not shifted the others.
    if (c.names.size() == 10) {
      EXPECT_EQ(f.values[8][1330], static_cast<float>(TestResult::value(9, 1331)));
    }
    // The variables section and the empty boundary variables section close the file even when
    // there are no variables at all.
    EXPECT_EQ(f.sections.back(), "1006");
    EXPECT_EQ(f.sections[f.sections.size() - 2], "1004");
  }
}

TEST_F(Convert, ResultsThatDoNotFitTheGridOrTheirNamesEndTheRun) {
  const std::string cannot = rec("ABEND:Cannot read and store values.");
  struct Case {
    const char* name;
    std::function<void(TestResult&)> set;
    std::string tail;
  };
  // Each case changes one fresh result. A dropped name alone is caught as more fields than names
  // (num.GT), while the case with statistics added is caught by the comparison for equality
  // (num.NE).
  const Case cases[] = {
      {"another node count", [](TestResult& t) { t.NCV = 1330; }, rec("ABEND:Array size is different.") + cannot},
      {"fewer names than fields", [](TestResult& t) { t.names_dropped = 1; }, rec(" ### ERR: num.GT.numVars") + cannot},
      {"more statistics than names", [](TestResult& t) {
         t.statistics().rms_comp = {1};
         t.stats->ave_comp = {1};
         t.names_dropped = 1;
       },
       rec(" ### ERR: num.NE.numVars") + cannot},
      {"no header", [](TestResult& t) { t.NCV = -1; }, rec("ABEND:Cannot find number of variables")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("cavity.fv");
    TestResult t = cavity_result();
    c.set(t);
    ASSERT_TRUE(t.write("cavity.res"));
    // A negative node count marks the case without a header: the file is written first and then
    // cut to 30 bytes, too short for the reader to find the number of variables.
    if (t.NCV < 0) std::filesystem::resize_file("cavity.res", 30);
    EXPECT_EQ(convert(cavity_args({"-r", "cavity.res"})), 1);
    EXPECT_TRUE(ends_with(out(), c.tail)) << out();
    // The results are checked before the output is created, so a refused result leaves no
    // cavity.fv behind.
    EXPECT_FALSE(std::filesystem::exists("cavity.fv"));
  }
  EXPECT_EQ(convert(cavity_args({"-r", "none.res"})), 1);
  // The missing file's name is printed as a field of 255 characters, so the expected line is built
  // at that width too.
  EXPECT_TRUE(ends_with(out(), rec("ABEND:Cannot open ", runtime::fstr<255>("none.res")))) << out();
}

TEST_F(Convert, AnExistingOutputFileIsWrittenOnlyAfterAYes) {
  const std::string question = rec("File cavity.fv exists. Overwrite OK? [y/n]");
  struct Case {
    const char* answers;
    int status;
    bool replaced;
    std::string tail;
  };
  // The first non-blank line decides: in the second case the empty line is skipped, "no" is taken
  // and the later "yes" has no effect. A lone comma counts as an answer that is not yes, whereas
  // blank input counts as none and adds the error line. Upper case and a quoted y are accepted.
  const Case cases[] = {
      {"n\n", 1, false, question},
      {"\n  no\nyes\n", 1, false, question},
      {"", 1, false, question + " ### ERR : no answer on standard input\n"},
      {"   \n", 1, false, question + " ### ERR : no answer on standard input\n"},
      {",\n", 1, false, question},
      {"yes\n", 0, true, rec(" #### Appending data for FV completed.")},
      {"\n  Y\n", 0, true, rec(" #### Appending data for FV completed.")},
      {"'y'\n", 0, true, rec(" #### Appending data for FV completed.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    // The older file is put back for each case, because a yes replaces it.
    write_file("cavity.fv", "an older file\n");
    EXPECT_EQ(convert(cavity_args({"-nr"}), c.answers), c.status);
    EXPECT_TRUE(ends_with(out(), c.tail)) << out();
    if (c.replaced) {
      // The header must follow the question directly, with no other line between them.
      EXPECT_NE(out().find(question + rec(" #### Writing FV header...")), std::string::npos) << out();
      // The returned contents are not needed; the call checks that the new file is whole in its
      // layout.
      read_back("cavity.fv");
    } else {
      EXPECT_EQ(bytes_of("cavity.fv"), "an older file\n");
    }
  }
  std::filesystem::remove("cavity.fv");
  // With no file in the way the run needs no answer, and the question must not appear.
  EXPECT_EQ(convert(cavity_args({"-nr"})), 0);
  EXPECT_EQ(out().find("Overwrite"), std::string::npos);
}

TEST_F(Convert, TheResultFileIsNeverTheOutputFile) {
  ASSERT_TRUE(cavity_result().write("cavity.res"));
  const std::string before = bytes_of("cavity.res");
  // The output name spells the result file differently, so comparing the two names as text would
  // not find the clash. The "y" gets past the overwrite question, and the refusal then comes from
  // the header writer, which finds the file already open under number 30.
  EXPECT_EQ(convert({"-gf", "GF", "-g", "cavity.kvr", "-r", "cavity.res", "-o", "./cavity.res"}, "y\n"), 1);
  EXPECT_TRUE(ends_with(out(), rec(" #### Writing FV header...") +
                                   rec("(writeFVHeader)File ", "./cavity.res", " has been already opened as number ", 30) +
                                   rec("ABEND:Cannot create output file.")))
      << out();
  EXPECT_EQ(bytes_of("cavity.res"), before);
}

// A body that cannot be written whole: the file-size limit lets the header
// through and stops the body.
TEST_F(Convert, ABodyThatCannotBeWrittenEndsTheRun) {
  ASSERT_TRUE(cavity_result().write("cavity.res"));
  // EXPECT_EXIT runs the conversion in a child process, so neither the limit nor the exit reaches
  // the other tests. The result file is written before that, outside the limit. In the pattern the
  // parentheses are escaped, and $ makes the abort line the last one.
  EXPECT_EXIT(convert_in_small_files(cavity_args({"-r", "cavity.res"})), ::testing::ExitedWithCode(1),
              "writing FV Header completed.\n  #### Writing FV variable data ...\n"
              " \\(append_resultfv\\) write error on file cavity.fv: File too large\n"
              " ABEND:Cannot append to output file.\n$");
}

}  // namespace
