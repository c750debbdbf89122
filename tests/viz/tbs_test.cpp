// The TBS file: a FieldView text grid of a prism and a tetrahedron with a
// one-species result written byte for byte as gfortran writes the layout;
// the same file and the cavity's read as UCD files by meshio; the node
// data of the first 8 + ncomp variables; the hexahedron's order by grid
// layout; the stops, asterisks and failures of the writers; the merged
// writer on the grid arrays.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "fv_test_reader.hpp"
#include "grid_fixture.hpp"
#include "result_test_file.hpp"
#include "road_harness.hpp"
#include "text_grid_fixture.hpp"
#include "viz/domain/setup_sp_grid.hpp"
#include "viz/tbs/tbs_lines.hpp"
#include "viz/tbs/tbs_writer.hpp"

namespace {

using namespace testing_viz;

// The tests write TBS files, mostly by running the whole converter on a small text grid and a
// result file made on the spot, and compare the text line by line or with a stored file. The
// layout they rely on is five header lines, one line per node, one per cell, then the node data: a
// count line, a components line, a label per variable and a line per node. Line indices count from
// 0, so node i is at 5 + i - 1. The last tests call the header and append writers directly on grid
// arrays, header first.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> l;
  std::istringstream in(text);
  for (std::string s; std::getline(in, s);) l.push_back(s);
  return l;
}

// Joins the lines from `from` up to but not including `to`. It stops at the end of the text
// without complaint, so a file that is too short shows up as a difference in the comparison.
std::string joined(const std::vector<std::string>& l, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t k = from; k < to && k < l.size(); ++k) s += l[k] + "\n";
  return s;
}

// The layout of the prism and tetrahedron's file: five header lines,
// eight nodes, two cells, then the node data.
constexpr std::size_t grid_lines = 5 + 8 + 2;

class Tbs : public RoadTest {
 protected:
  // The grid is copied so that a test can change grid.fv without touching the fixture.
  void SetUp() override {
    RoadTest::SetUp();
    std::filesystem::copy_file(fixture("viz/prism_tet.fv"), "grid.fv");
  }
  // The prism and tetrahedron's result of `species` species.
  static TestResult result(std::size_t species = 1) {
    // NCV must equal the grid's eight nodes. A single species is called N2, the name the stored
    // file is compared with; several are S1, S2 and so on.
    TestResult r;
    r.NCV = 8;
    for (std::size_t s = 1; s <= species; ++s) r.species.push_back("S" + std::to_string(s));
    if (species == 1) r.species = {"N2"};
    return r;
  }
  // The extra arguments come after the defaults, so a test can give a second -o, which then takes
  // the place of grid.tbs.
  int to_tbs(std::vector<std::string> more, const std::string& answers = "") {
    std::vector<std::string> a{"-g", "grid.fv", "-o", "grid.tbs", "-rf", "TBS"};
    a.insert(a.end(), more.begin(), more.end());
    return convert(a, answers);
  }
  // The file with its five header lines replaced by a comment and the
  // count line, and its first component line dropped, read by meshio
  // against the grid `fv` and the variable names.
  void read_as_ucd(const std::string& tbs, const std::string& fv, std::int32_t nvrtx, std::int32_t ncell,
                   const std::vector<std::string>& names) {
    const std::vector<std::string> l = lines_of(file_text(tbs));
    // For 8 nodes and 2 cells this is 15, the index of the count line that opens the node data.
    // That line is left out below, because UCD has its counts in the line at the top.
    const std::size_t cells_end = 5 + static_cast<std::size_t>(nvrtx + ncell);
    ASSERT_GT(l.size(), cells_end + 1);
    // The count line gives nodes, cells, values per node, then no cell values and no model values:
    // "8 2 9 0 0" for the prism and tetrahedron with one species.
    write_file("grid.inp", "# TBS file read as UCD\n" + std::to_string(nvrtx) + " " + std::to_string(ncell) + " " +
                               std::to_string(names.size()) + " 0 0\n" + joined(l, 5, cells_end) +
                               joined(l, cells_end + 1, l.size()));
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::string command = python + " " + fixture("viz/ucd_check.py") + " grid.inp " + fv;
    // The quotes are needed because names such as velo_u;Velocity hold a semicolon, which would
    // end the shell command. A name must not contain a single quote itself.
    for (const std::string& n : names) command += " '" + n + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // The skip leaves only this helper, not the test that called it, so the call belongs at the
    // end of a test.
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "meshio cannot be imported";
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
};

TEST_F(Tbs, PrismAndTetrahedronGiveTheFileAsLaidOut) {
  ASSERT_TRUE(result().write("grid.res"));
  ASSERT_EQ(to_tbs({"-r", "grid.res"}), 0) << out();
  // Only the end of the console is compared, as the stages before the writer print lines of their
  // own.
  EXPECT_TRUE(ends_with(out(), rec(" #### Writing TBS header...") + rec(" #### writing TBS Header completed.") +
                                   rec(" #### Writing TBS variable data ...") +
                                   rec(" #### Appending data for TBS completed.")))
      << out();
  EXPECT_EQ(file_text("grid.tbs"), file_text(fixture("viz/prism_tet.tbs")));
  read_as_ucd("grid.tbs", "grid.fv", 8, 2, result().names());
}

TEST_F(Tbs, TheCavityReadsAsAUcdFile) {
  std::filesystem::copy_file(fixture("../../examples/cavity/cavity.fv"), "cavity.fv");
  ASSERT_TRUE(cavity_result().write("cavity.res"));
  // The format key is given in lower case here and must be accepted like TBS.
  ASSERT_EQ(convert({"-g", "cavity.fv", "-r", "cavity.res", "-o", "cavity.tbs", "-rf", "tbs"}), 0) << out();
  // The cavity has 11 nodes along each edge, hence 11 x 11 x 11 = 1331 nodes and 10 x 10 x 10 =
  // 1000 cells.
  read_as_ucd("cavity.tbs", "cavity.fv", 1331, 1000, cavity_result().names());
}

TEST_F(Tbs, WithoutResultsTheFileEndsAfterTheCells) {
  ASSERT_EQ(to_tbs({"-nr"}), 0) << out();
  EXPECT_EQ(file_text("grid.tbs"), joined(lines_of(file_text(fixture("viz/prism_tet.tbs"))), 0, grid_lines));
}

// m = 8 + ncomp components of one value, a label for each, m values a node.
TEST_F(Tbs, TheNodeDataCoversTheFirstEightPlusNcompVariables) {
  struct Case {
    std::size_t species;
    bool cpu_id;
    const char* components;
  };
  // The numbers of species run from none to seven, the most the writer takes. The count is two
  // wide and each component three wide. With -pv the number of variables stays at 9.
  const Case cases[] = {
      {0, false, " 8  1  1  1  1  1  1  1  1"},
      {1, true, " 9  1  1  1  1  1  1  1  1  1"},
      {7, false, "15  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species);
    std::filesystem::remove("grid.tbs");
    ASSERT_TRUE(result(c.species).write("grid.res"));
    std::vector<std::string> more{"-r", "grid.res"};
    if (c.cpu_id) more.push_back("-pv");
    ASSERT_EQ(to_tbs(more), 0) << out();
    const std::vector<std::string> l = lines_of(file_text("grid.tbs"));
    const auto m = static_cast<std::size_t>(8 + c.species);
    // Two lines for the counts and components, m labels and eight nodes follow the grid: 15 + 2 +
    // 9 + 8 = 34 lines for one species.
    ASSERT_EQ(l.size(), grid_lines + 2 + m + 8);
    EXPECT_EQ(l[grid_lines], (m < 10 ? " " : "") + std::to_string(m) + "  0");
    EXPECT_EQ(l[grid_lines + 1], c.components);
    const std::vector<std::string> names = result(c.species).names();
    EXPECT_EQ(l[grid_lines + 2 + 4], " " + names[4] + ", N");
    // Without species the last of the eight variables is a velocity component, in m/s; otherwise
    // it is a species, which has no dimension.
    EXPECT_EQ(l[grid_lines + 2 + m - 1], " " + names[m - 1] + (m == 8 ? ", m/s" : ", Non-D"));
    // A node's line is its number in 8 columns and 14 columns per value, 134 characters for m = 9.
    EXPECT_EQ(l[grid_lines + 2 + m].size(), 8 + 14 * m);
  }
}

TEST_F(Tbs, EightSpeciesStopAfterTheCells) {
  ASSERT_TRUE(result(8).write("grid.res"));
  EXPECT_EQ(to_tbs({"-r", "grid.res"}), 1);
  EXPECT_TRUE(ends_with(out(), rec(" #### Writing TBS variable data ...") + rec("This version cannot deal with ncompKVR>7")))
      << out();
  // The stop comes after the grid part is written, so the 15 lines of header, nodes and cells
  // remain in the file.
  EXPECT_EQ(file_text("grid.tbs"), joined(lines_of(file_text(fixture("viz/prism_tet.tbs"))), 0, grid_lines));
}

TEST_F(Tbs, ANumberTooWideForItsFieldIsAsterisksAndFailsTheRun) {
  // With seven decimals both 100000 and -10000 need 14 characters, one more than the field's 13.
  // The middle coordinate stays as it was, to show that the fields beside an overflow are
  // unharmed.
  write_file("grid.fv", replaced(file_text("grid.fv"), "0.25 0.25 1.75", "100000 0.25 -10000"));
  EXPECT_EQ(to_tbs({"-nr"}), 1);
  // The overflow does not interrupt the writing: the file is completed first, and only then does
  // the run report it and fail.
  EXPECT_TRUE(ends_with(out(), rec(" #### Appending data for TBS completed.") + rec(" #### Field overflow in ", "grid.tbs")))
      << out();
  EXPECT_EQ(lines_of(file_text("grid.tbs"))[5 + 6], "       7" + std::string(13, '*') + "    0.2500000" + std::string(13, '*'));
  struct Case {
    double v;
    int w, d;
    const char* field;
    bool overflow;
  };
  // The cases lie on both sides of each limit. 99999.99 fills its 13 columns exactly, while 1e8
  // with five decimals needs 15 characters in a field of 14. A minus sign takes a column too, so
  // the negative limit is a power of ten lower.
  const Case cases[] = {{100000.0, 13, 7, "*************", true},     {99999.99, 13, 7, "99999.9900000", false},
                        {-10000.0, 13, 7, "*************", true},     {-9999.99, 13, 7, "-9999.9900000", false},
                        {1e8, 14, 5, "**************", true},         {-1e7, 14, 5, "**************", true},
                        {99999999.0, 14, 5, "99999999.00000", false}, {-0.5, 14, 5, "      -0.50000", false}};
  for (const Case& c : cases) {
    // The flag is reset for each case, so that an overflow in one cannot show up in the next.
    bool overflow = false;
    EXPECT_EQ(viz::tbs::Line(overflow).F(c.v, c.w, c.d).str(), c.field);
    EXPECT_EQ(overflow, c.overflow) << c.v;
  }
}

TEST_F(Tbs, HexahedraTakeTheOrderOfTheirGridLayout) {
  std::filesystem::copy_file(fixture("../../examples/cavity/cavity.fv"), "cavity.fv");
  for (const char* ext : {".inp", ".vrt", ".cel", ".bnd"})
    std::filesystem::copy_file(fixture(std::string("viz/tormex/cube") + ext), std::string("cube") + ext);
  save("cube.kvr", kvr_records(unit_cube(), written_order));
  struct Case {
    std::vector<std::string> grid;
    const char* hex;  // the first cell line
  };
  // The ST hexahedron goes round each quadrilateral, 1 2 5 4, while the GF one is written as 1 2 4
  // 5, with slots 3 and 4 and slots 7 and 8 exchanged.
  const Case cases[] = {
      {{"-g", "cavity.fv"}, "       1 0 hex       1       2      13      12     122     123     134     133"},
      {{"-gf", "ST", "-g", "cube"}, "       1 0 hex       1       2       5       4       7       8      11      10"},
      {{"-gf", "GF", "-g", "cube.kvr"}, "       1 0 hex       1       2       4       5       7       8      10      11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid.back());
    // The run gets no answers on standard input, so no output of the case before may be in its
    // way.
    std::filesystem::remove("out.tbs");
    std::vector<std::string> a = c.grid;
    a.insert(a.end(), {"-o", "out.tbs", "-rf", "TBS", "-nr"});
    ASSERT_EQ(convert(a), 0) << out();
    const std::vector<std::string> l = lines_of(file_text("out.tbs"));
    ASSERT_GT(l.size(), 5u + static_cast<std::size_t>(viz::grid_arrays.nvrtx));
    // The first cell follows the header and all the nodes. The node count is taken from the global
    // grid arrays, which still hold the grid of the run just made; for the cavity the index is 5 +
    // 1331.
    EXPECT_EQ(l[5 + static_cast<std::size_t>(viz::grid_arrays.nvrtx)], c.hex);
  }
  // FieldView output keeps the FieldView text grid's own order.
  ASSERT_EQ(convert({"-g", "cavity.fv", "-o", "cavity.fvb", "-nr"}), 0) << out();
  FvFile f;
  ASSERT_EQ(FvReader().read("cavity.fvb", f), "");
  EXPECT_EQ(f.elements[0].ids, (std::vector<std::int32_t>{1, 2, 12, 13, 122, 123, 133, 134}));
}

TEST_F(Tbs, FilesThatCannotBeWrittenFailTheRun) {
  ASSERT_TRUE(result().write("grid.res"));
  // The output is the result file the run already has open, spelled with a leading ./ so that
  // comparing the names as text would not find it. The answer y is for the file that exists
  // already.
  EXPECT_EQ(to_tbs({"-r", "grid.res", "-o", "./grid.res"}, "y\n"), 1);
  EXPECT_TRUE(ends_with(out(), rec(" #### Writing TBS header...") +
                                   rec("(writeTBSHeader)File ", "./grid.res", " is already opened as number ", 30) +
                                   rec("ABEND:Cannot create output file.")))
      << out();
  // The directory no does not exist, so creating the file fails.
  EXPECT_EQ(to_tbs({"-nr", "-o", "no/grid.tbs"}), 1);
  EXPECT_TRUE(ends_with(out(), rec("(writeTBSHeader)Cannot create ", "no/grid.tbs") + rec("ABEND:Cannot create output file.")))
      << out();
  // The file-size limit lets the header (and the console's lines) through
  // and stops the cavity's body.
  std::filesystem::copy_file(fixture("../../examples/cavity/cavity.fv"), "cavity.fv");
  // The run takes place in a child process, so neither the size limit nor the exit reaches the
  // other tests. A node's line has 48 bytes with its newline, so 1331 of them go far beyond 4096
  // bytes.
  EXPECT_EXIT(convert_in_small_files({"-g", "cavity.fv", "-o", "grid.tbs", "-rf", "TBS", "-nr"}),
              ::testing::ExitedWithCode(1),
              "Writing TBS variable data ...\n"
              " \\(append_resulttbs\\) write error on file grid.tbs: File too large\n"
              " ABEND:Cannot append to output file.\n$");
}

class TbsWriters : public VizTest {
 protected:
  // The append writers add to this file, so the header must be written first.
  void header(const viz::GridArrays& g) {
    bool overflow = false;
    int err = -1;
    viz::writeTBSHeader("out.tbs", g, overflow, err);
    ASSERT_EQ(err, 0);
  }
};

// The merged writer: grid_cord, cell_vrtx in the grid's own order, a cell
// of no known shape left out, merged_values as the values.
TEST_F(TbsWriters, MergedCpusWriteTheGridArrays) {
  viz::GridArrays g;
  load_grid(unit_cube(), g);
  // The cell loses its line but not its number: three cell lines numbered 1, 2 and 4 are expected,
  // while the header still counts 4 cells.
  g.cell_shape(3) = 0;
  viz::ResultData rd;
  rd.header.ncomp = 0;
  rd.var_names.allocate(8);
  for (int v = 1; v <= 8; ++v) rd.var_names(v) = "v" + std::to_string(v);
  rd.merged_values.allocate(8, g.nvrtx);
  for (std::int32_t i = 1; i <= g.nvrtx; ++i)
    for (int v = 1; v <= 8; ++v) rd.merged_values(v, i) = v + 0.5 * i;
  header(g);
  bool overflow = false;
  int err = -1;
  viz::append_resulttbs_mp("out.tbs", g, false, rd, overflow, err);
  ASSERT_EQ(err, 0) << out();
  const std::vector<std::string> l = lines_of(file_text("out.tbs"));
  // Header, nodes, three cells, the count and components lines, labels and node values make 42
  // lines. The cells therefore begin at index 17, the labels at 22 and the node values at 30.
  ASSERT_EQ(l.size(), 5u + 12 + 3 + 2 + 8 + 12);
  EXPECT_EQ(l[4], "      12       4");
  EXPECT_EQ(l[5 + 1], "       2    0.5000000    0.0000000    0.0000000");
  EXPECT_EQ(l[17], "       1 0 hex       1       2       5       4       7       8      11      10");
  EXPECT_EQ(l[18], "       2 0 prism       2       3       6       8       9      12");
  EXPECT_EQ(l[19], "       4 0 tet       2       8      12      11");
  EXPECT_EQ(l[22], " v1, Pa");
  EXPECT_EQ(l[30 + 11], "      12       7.00000       8.00000       9.00000      10.00000      11.00000      12.00000"
                        "      13.00000      14.00000");
  EXPECT_FALSE(overflow);
}

TEST_F(TbsWriters, ACellOfNoKnownKindAbortsTheSingleDomainWriter) {
  viz::GridArrays g;
  load_grid(unit_cube(), g);
  viz::GridObject head;
  int err = -1;
  viz::setup_sp_grid(head, g, "GF", "AA", false, err);
  // The kind is blanked only after the setup, which fills cell_kind itself and would overwrite an
  // earlier change.
  g.cell_kind(2) = "";
  header(g);
  clear_out();
  runtime::farray<std::int32_t, 1> selected(runtime::bounds(0, 0));
  selected(0) = -1;
  viz::ResultData rd;
  bool overflow = false;
  EXPECT_EQ(stop_status([&] { viz::append_resulttbs("out.tbs", selected, head, g, true, "GF", rd, overflow, err); }), 1);
  EXPECT_EQ(out(), rec("abort: Incomplete element description"));
  // The header, the 12 nodes and the first cell are in the file; the second cell stops the writer
  // before its line is written.
  EXPECT_EQ(lines_of(file_text("out.tbs")).size(), 5u + 12 + 1);
}

}  // namespace
