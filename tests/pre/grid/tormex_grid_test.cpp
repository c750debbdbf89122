// The Tormex grid files: counts and continuity, the kinds of collapsed
// hexahedra, regions by name, and the checks of cell and vertex numbers.
#include <gtest/gtest.h>

#include <cstdio>

#include "grid_fixture.hpp"
#include "pre/grid/tormex_grid.hpp"

namespace {

using testing_pre::GridTest;
using testing_pre::rec;

// First line of the range and consistency errors; the details follow on lines of their own.
const std::string data_error = rec("### error : data error");

// Fixed columns: the number in 1 to 8, six blanks, then the coordinates in three fields of 16
// starting at column 15. The reader goes by column, so a value too wide for its field would shift
// everything after it.
std::string vertex_line(int n, double x, double y, double z) {
  char b[128];
  std::snprintf(b, sizeof b, "%8d%6s%16.9f%16.9f%16.9f", n, "", x, y, z);
  return std::string(b) + "\n";
}
// The eight corners and the material are nine fields of 8 columns from column 15, followed by two
// fields of 4 that are 0 here.
std::string cell_line(int n, std::array<int, 8> v, int material = 1) {
  char b[128];
  std::snprintf(b, sizeof b, "%8d%6s%8d%8d%8d%8d%8d%8d%8d%8d%8d%4d%4d", n, "", v[0], v[1], v[2], v[3], v[4], v[5],
                v[6], v[7], material, 0, 0);
  return std::string(b) + "\n";
}
// The name starts at column 65, left-justified in 32 columns. Blanks at its front are written as
// given, and an empty name becomes a blank field.
std::string face_line(int n, std::array<int, 4> v, const std::string& name) {
  char b[160];
  std::snprintf(b, sizeof b, "%8d%6s%8d%8d%8d%8d%6d%6d%6s%-32s", n, "", v[0], v[1], v[2], v[3], 0, 0, "",
                name.c_str());
  return std::string(b) + "\n";
}

// The readers under test share one signature, so a single run() serves them all. Each text goes
// through a real file, as the readers take an open TextFile.
class Tormex : public GridTest {
 protected:
  using Reader = int (*)(pre::TextFile&, const pre::GridTarget&);
  // Runs one reader on the text; returns its flag, or 100 + the stop status.
  int run(Reader reader, const std::string& text) {
    write_file("t.txt", text);
    pre::TextFile in;
    EXPECT_TRUE(in.open("t.txt"));
    int flag = -1;
    const int stopped = stop_status([&] { flag = reader(in, host()); });
    // A reader that returns gives its own flag; one that stops gives 100 plus the status, so a bad
    // number with status 1 shows as 101.
    return stopped >= 0 ? 100 + stopped : flag;
  }
};

TEST_F(Tormex, VertexFile) {
  sizes(2, 3);
  // Only the last record's number is checked against the count.
  EXPECT_EQ(run(pre::read_sc_vertex, vertex_line(1, 1, 2, 3) + vertex_line(5, 4, 5, 6) + vertex_line(3, 7, 8, 9.25)),
            0);
  // The second record carries the number 5 but is stored as vertex 2: vertices are placed by their
  // position in the file, unlike cells.
  EXPECT_EQ(cord(1, 2), 4.0);
  EXPECT_EQ(cord(3, 3), 9.25);
  EXPECT_EQ(out(), rec("    ###    READING VERTEX FILE..."));
  // Two records whose last number is 3: the count and the last number disagree. In the next call
  // they agree at 2, but three vertices are expected, which gives the other message.
  EXPECT_EQ(run(pre::read_sc_vertex, vertex_line(1, 0, 0, 0) + vertex_line(3, 0, 0, 0)), 1);
  EXPECT_EQ(err(), rec("    ###    ", "NUMBER OF VERTEX IS NOT CONTINUOUS.", 2, 3));
  clear_output();
  EXPECT_EQ(run(pre::read_sc_vertex, vertex_line(1, 0, 0, 0) + vertex_line(2, 0, 0, 0)), 1);
  EXPECT_EQ(err(), rec("    ###    ", "NUMBER OF VERTEX IS NOT MATCHED.", 2, 3) +
                       rec("nvrtx= ", 2, " => Reset [nvrtx] in fort.1 file to ", 2));
  clear_output();
  // Implied decimals; a field that is not a number ends the run.
  EXPECT_EQ(run(pre::read_sc_vertex, "       1      " + std::string(7, ' ') + "123456789\n" +
                                         vertex_line(2, 0, 0, 0) + vertex_line(3, 0, 0, 0)),
            0);
  // The field of 16 columns holds 123456789 without a decimal point, so the last nine digits count
  // as decimals and the value is 0.123456789. The line ends after x, and the missing y and z are
  // accepted.
  EXPECT_FLOAT_EQ(static_cast<float>(cord(1, 1)), 0.123456789f);
  EXPECT_EQ(run(pre::read_sc_vertex, vertex_line(1, 0, 0, 0) + vertex_line(2, 0, 0, 0) +
                                         "       3              x\n"),
            101);
  EXPECT_TRUE(err().starts_with(" ### ERR : bad real '")) << err();
}

TEST_F(Tormex, CellFileKindsAndChecks) {
  sizes(4, 9, 5);
  // Corners are repeated to collapse the hexahedron, and the repeats are dropped on reading: 1 2 3
  // 3 5 6 7 7 becomes the prism 1 2 3 5 6 7 with two slots of 0. The records are out of order on
  // purpose, 3, 1, 2, 4.
  const std::string cells = cell_line(3, {1, 2, 3, 4, 5, 6, 7, 8}) + cell_line(1, {1, 2, 3, 4, 4, 4, 4, 4}, -2) +
                            cell_line(2, {1, 2, 3, 4, 5, 5, 5, 5}) + cell_line(4, {1, 2, 3, 3, 5, 6, 7, 7}, 7);
  ASSERT_EQ(run(pre::read_sc_cell, cells), 0) << err();
  // Placed by cell number: 1 tetrahedron, 2 pyramid, 3 hexahedron, 4 prism.
  const std::vector<std::int32_t> want = {1, 2, 3, 4, 0, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0, 1, 2, 3, 4,
                                          5, 6, 7, 8, 1, 2, 3, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The span runs through the eight slots of cell 1, then those of cell 2, and so on. There is
  // room for five cells but only four are read, so the last eight values stay 0, as does the fifth
  // material below.
  EXPECT_EQ(std::vector<std::int32_t>(lvcell.span().begin(), lvcell.span().end()), want);
  EXPECT_EQ((std::vector<std::int32_t>(lacell.span().begin(), lacell.span().end())),
            (std::vector<std::int32_t>{-2, 1, 1, 7, 0}));

  const std::string c1 = cell_line(1, {1, 2, 3, 4, 5, 6, 7, 8});
  const auto nth = [](int n) { return cell_line(n, {1, 2, 3, 4, 5, 6, 7, 8}); };
  // The records are counted before the cells are checked. Six records exceed the room for five;
  // four records ending in number 5 are not continuous; three ending in 3 do not match the 4
  // expected. The last three cases end with cell 4 as their fourth record, so they pass the
  // counting and fail on the contents of a single line.
  struct Case {
    std::string what, text;
    int result;
    std::string err;
  } cases[] = {
      {"more than mcell", nth(1) + nth(2) + nth(3) + nth(4) + nth(5) + nth(9), 1,
       rec("    ###    ", "NUMBER OF CELL IS LARGER THAN MCELL.", 6, 5)},
      {"not continuous", nth(1) + nth(2) + nth(3) + nth(5), 1,
       rec("    ###    ", "NUMBER OF CELL IS NOT CONTINUOUS.", 4, 5)},
      {"not matched", nth(1) + nth(2) + nth(3), 1,
       rec("    ###    ", "NUMBER OF CELL IS NOT MATCHED.", 3, 4) +
           rec("ncell= ", 3, " => RESET [NCELL] IN FORT.1 FILE TO ", 3)},
      {"a damaged record ends the count", nth(1) + nth(2) + "       3      abc\n" + nth(4), 1,
       rec("    ###    ", "NUMBER OF CELL IS NOT MATCHED.", 2, 4) +
           rec("ncell= ", 2, " => RESET [NCELL] IN FORT.1 FILE TO ", 2)},
      {"cell given twice", nth(1) + nth(2) + nth(2) + nth(4), 1,
       data_error + rec("cell 2 given twice:", " line", 3)},
      {"cell number out of range", nth(1) + nth(2) + nth(0) + nth(4), 1,
       data_error + rec("cell number =", 0, "line", 3) + rec("it must be >=", 1, "and <=", 4)},
      {"vertex out of range", nth(1) + nth(2) + cell_line(3, {1, 2, 3, 4, 5, 6, 7, 10}) + nth(4), 1,
       data_error + rec("vertex of a cell =", 10, "line", 3) + rec("it must be >=", 1, "and <=", 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_output();
    EXPECT_EQ(run(pre::read_sc_cell, c.text), c.result);
    EXPECT_EQ(err(), c.err);
  }
}

TEST_F(Tormex, BoundaryFileRegionsByName) {
  sizes(1, 8);
  // Runs A, B, A: three regions first counted, two stored; names that
  // differ only by leading blanks fall into one region.
  const std::string text = face_line(1, {1, 2, 3, 4}, "A") + face_line(2, {5, 6, 7, -1}, "B") +
                           face_line(3, {2, 3, 4, 0}, "  A");
  ASSERT_EQ(run(pre::read_sc_boundary, text), 0) << err();
  EXPECT_EQ(out(), rec("    ###    READING BOUNDARY FILE...") + rec("    ###    BC NO. & NAME: ", 1, "A") +
                       rec("    ###    BC NO. & NAME: ", 2, "B"));
  EXPECT_EQ(pre::bnd_region_count, 2);
  EXPECT_EQ(pre::bnd_region_nface(1), 2);
  EXPECT_EQ(pre::bnd_face(1, 2, 1), 2);
  EXPECT_EQ(pre::bnd_face(4, 2, 1), 0);   // the file's value
  // A fourth vertex of -1 is accepted and stored as it stands.
  EXPECT_EQ(pre::bnd_face(4, 1, 2), -1);
  EXPECT_EQ(pre::bnd_region_face.extent(2), 3);

  // In the first case two records end in number 3, so count and number disagree. The last two
  // cases show that the lower limit depends on the slot: 1 for the third vertex, 0 for the fourth.
  struct Case {
    std::string what, text;
    std::string err;
  } cases[] = {
      {"not continuous", face_line(1, {1, 2, 3, 4}, "A") + face_line(3, {1, 2, 3, 4}, "A"),
       rec("    ### ERR:", "NUMBER OF BOUNDSURF IS NOT CONTINUOUS.", 2, 3)},
      {"blank name", face_line(1, {1, 2, 3, 4}, "A") + face_line(2, {1, 2, 3, 4}, ""),
       data_error + rec("boundary name is blank:", " line", 2)},
      {"vertex out of range", face_line(1, {1, 2, 9, 4}, "A"),
       data_error + rec("vertex of a boundary face =", 9, "line", 1) + rec("it must be >=", 1, "and <=", 8)},
      {"fourth vertex out of range", face_line(1, {1, 2, 3, 9}, "A"),
       data_error + rec("vertex of a boundary face =", 9, "line", 1) + rec("it must be >=", 0, "and <=", 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_output();
    EXPECT_EQ(run(pre::read_sc_boundary, c.text), 1);
    EXPECT_EQ(err(), c.err);
  }
}

TEST_F(Tormex, InputFileCountsRegionLines) {
  // Only lines with "rname" in the first column count as regions. The indented one is passed over,
  // which leaves 2.
  write_file("t.txt", "title\nrname wall\n rname no\nrname lid\n");
  pre::TextFile in;
  ASSERT_TRUE(in.open("t.txt"));
  pre::read_sc_input(in);
  EXPECT_EQ(pre::bnd_region_count, 2);
  EXPECT_EQ(out(), rec("    ###    READING INPUT FILE..."));
}

}  // namespace
