// The FieldView text grid reader: every check with its lines, on the unit
// cube with one fault put in.
#include <gtest/gtest.h>

#include <cmath>

#include "grid_fixture.hpp"

namespace {

using testing_pre::GridTest;
using testing_pre::rec;

// The name that stands before many of the reader's messages. Faults tied to a line of the grid
// file start with data_error instead and give the line number.
const std::string me = "(pre_read_griddata)";
const std::string data_error = rec("### error : data error");

class FieldView : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    cube_ = testing_pre::file_text(testing_pre::grid_fixture("unit_cube.fv"));
  }
  // The cube with the first `from` replaced by `to`.
  std::string cube(const std::string& from, const std::string& to) const {
    // Works on a copy, so cube_ stays intact for the next case. EXPECT_NE is used because ASSERT
    // macros need a function returning void; the test for npos then keeps replace from throwing
    // when the text is absent.
    std::string t = cube_;
    const std::size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
  }
  // Reads the text as the FieldView grid (4 cells, 12 vertices, room for 6
  // cells); returns the flag, or the stop status.
  int run(const std::string& text, int mcell = 6, int nvrtx = 12) {
    // Tests call run many times in one process, so regions stored by the previous grid have to go
    // first.
    pre::reset_grid_regions();
    write_file("cube.fv", text);
    use_files("FV", {{"vertex", "cube.fv"}});
    set_domains({{"wall"}, {"lid"}});
    sizes(4, nvrtx, mcell, 12);
    int flag = -1;
    // A negative result means that the program did not stop, and the reader's own flag is
    // returned. A stop with status 1 becomes 101, which keeps it apart from flag 1.
    const int stopped = stop_status([&] { flag = read_grid(); });
    return stopped >= 0 ? 100 + stopped : flag;
  }
  std::string cube_;
};

struct Case {
  std::string what, from, to;
  int result;  // flag, or 100 + the stop status
  std::string err;
};

TEST_F(FieldView, EveryCheckWithItsLines) {
  const std::string faces = "Boundary Faces\n12\n";
  const std::string last_cell = "1 1 11 2 8 12\n";
  const Case cases[] = {
      {"first line", "FIELDVIEW 2 5", "FieldView 2 5", 1, rec(me, "This is NOT a FIELDVIEW ASCII file")},
      {"constants header", "CONSTANTS", "CONSTANT", 1,
       rec(me, "Section header exception happened at CONSTANTS") +
           rec("** may be wrong charactor codes(CR<->CR+LF..etc), wrong mode(ASCII/Binary) on FTP transfer, or "
               "wrong file.")},
      {"constants on one line", "0.0\n0.0\n0.0\n0.0\n", "0.0 0.0 0.0 0.0\n", 101,
       " ### ERR : bad real 'GRIDS' for item 1 of list input, file cube.fv, line 4\n"},
      {"count beside its keyword", "GRIDS\n1\n", "GRIDS 1\n", 1, rec(me, "Section header exception happened at GRIDS")},
      {"two grids", "GRIDS\n1\n", "GRIDS\n2\n", 1, rec(me, "Multi grid file is not supported")},
      {"boundary table header", "Boundary Table", "Boundary table", 1,
       rec(me, "Section header exception happened at Boundary Table")},
      {"blank region name", "1 wall", "1     ", 1, data_error + rec("boundary name is blank", " line", 11)},
      {"region name too long", "1 wall", "1 " + std::string(80, 'w'), 1,
       data_error + rec("boundary name longer than 80 characters", " line", 11)},
      {"variable names header", "Variable Names", "Variable names", 1,
       rec(me, "Section header exception happened at Variable Names")},
      {"nodes header", "\nNodes\n", "\nNODES\n", 1, rec(me, " Section header exception happened at Nodes")},
      {"node count", "Nodes\n12\n", "Nodes\n11\n", 1,
       rec(me, "Number of vertex is not matched.", 11, 12) + rec("nvrtx= ", 11, " => Reset [nvrtx] in fort.1 file")},
      {"boundary faces header", "Boundary Faces", "Boundary Face", 1,
       rec(me, "Section header exception happened at Boundary Faces")},
      {"region of a face", faces + "1 4 1 4 10 7", faces + "3 4 1 4 10 7", 1,
       data_error + rec("boundary region of a face =", 3, "line", 31) + rec("it must be >=", 1, "and <=", 2)},
      {"region 0", faces + "1 4 1 4 10 7", faces + "0 4 1 4 10 7", 1,
       data_error + rec("boundary region of a face =", 0, "line", 31) + rec("it must be >=", 1, "and <=", 2)},
      {"vertices of a face", faces + "1 4 1 4 10 7", faces + "1 5 1 4 10 7 8", 1,
       data_error + rec("vertices of a boundary face =", 5, "line", 31) + rec("it must be >=", 3, "and <=", 4)},
      {"vertex of a face", faces + "1 4 1 4 10 7", faces + "1 4 1 4 13 7", 1,
       data_error + rec("vertex of a boundary face =", 13, "line", 31) + rec("it must be >=", 1, "and <=", 12)},
      {"face line too short", faces + "1 4 1 4 10 7", faces + "1 4 1 4 10", 101,
       " ### ERR : end of record while reading item 6 of list input, file cube.fv, line 31\n"},
      {"elements header", "Elements", "Element", 1, rec(me, "Section header exception happened at Elements")},
      {"element type", last_cell, "5 1 11 2 8 12\n", 1,
       data_error + rec("element type =", 5, "line", 47) + rec("it must be >=", 1, "and <=", 4)},
      {"vertex of an element", last_cell, "1 1 11 2 8 0\n", 1,
       data_error + rec("vertex of an element =", 0, "line", 47) + rec("it must be >=", 1, "and <=", 12)},
      {"one cell fewer", last_cell, "", 1,
       rec(me, "Number of cell is not matched.", 3, 4) + rec("ncell= ", 3, " => Reset [ncell] in fort.1 file")},
      {"one cell more", last_cell, last_cell + last_cell, 1,
       rec(me, "Number of cell is not matched.", 5, 4) + rec("ncell= ", 5, " => Reset [ncell] in fort.1 file")},
      {"more cells than mcell", last_cell, last_cell + last_cell + last_cell + last_cell, 1,
       rec(me, "Element Number is larger than mcell in fort.1") + rec("Enlarge mcell in fort.1 larger than ", 7)},
      {"no Variables line", "Variables\n", "", 101,
       " ### ERR : end of file on file cube.fv after line 47 while reading the elements\n"},
  };
  // The output is cleared for each row because the comparison is exact; the trace names the row
  // that fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_output();
    EXPECT_EQ(run(cube(c.from, c.to)), c.result);
    EXPECT_EQ(err(), c.err);
  }
}

// The sizes group leaves NVRTX unchecked: a count below 0 that the file
// repeats still fails the count comparison.
TEST_F(FieldView, NodeCountBelowZeroNeverMatches) {
  EXPECT_EQ(run(cube("Nodes\n12\n", "Nodes\n-2\n"), 6, -2), 1);
  EXPECT_EQ(err(), rec(me, "Number of vertex is not matched.", -2, -2) +
                       rec("nvrtx= ", -2, " => Reset [nvrtx] in fort.1 file"));
}

// A coordinate written as a word longer than any buffer is read whole.
TEST_F(FieldView, CoordinateOfAnyLength) {
  // The word is a real whose exponent has no letter: -1 times ten to a power of 124 nines. It
  // overflows to minus infinity, which the reader accepts with flag 0. The replaced line is vertex
  // 2, so the value lands in cord(1, 2).
  EXPECT_EQ(run(cube("0.5 0 0\n", "-1+" + std::string(124, '9') + " 0 0\n")), 0) << err();
  EXPECT_EQ(cord(1, 2), -INFINITY);
}

TEST_F(FieldView, FormsThatPass) {
  // Each row changes the layout but not the mesh. Only the variable names leave output, one line
  // of notice and one for each ignored name.
  const Case cases[] = {
      {"FIELDVIEW alone", "FIELDVIEW 2 5", "FIELDVIEW", 0, ""},
      {"no grid count", "GRIDS\n1\n", "GRIDS\n0\n", 0, ""},
      {"keywords with trailing blanks", "\nNodes\n", "\nNodes   \n", 0, ""},
      {"carriage returns", "Elements\n", "Elements\r\n", 0, ""},
      {"coordinates over lines, commas", "0.5 0 0\n", "0.5,\n0\n0\n", 0, ""},
      {"a face line longer than 80 columns", "1 4 1 4 10 7", "1 4 1 4" + std::string(90, ' ') + "10 7", 0, ""},
      {"variables are listed and ignored", "Variable Names\n0\n", "Variable Names\n2\npressure\nvelocity\n", 0,
       rec(me, "Sorry, this version does not support variables") +
           rec(me, "WARRNING! IGNORE :", pre::name80("pressure")) +
           rec(me, "WARRNING! IGNORE :", pre::name80("velocity"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_output();
    EXPECT_EQ(run(cube(c.from, c.to)), c.result);
    EXPECT_EQ(err(), c.err);
    // A cell and a coordinate are checked after every variation, so a reader that lost its place
    // in the altered text would be noticed even when it returns 0.
    EXPECT_EQ(lvcell(1, 2), 2);
    EXPECT_EQ(cord(1, 2), 0.5);
  }
}

TEST_F(FieldView, CoordinatesCarry32BitPrecisionAndTrianglesKeepMinusOne) {
  ASSERT_EQ(run(cube("0.5 0 0\n", "0.1 0 0\n")), 0);
  // 0.1 has no exact binary form, so the value rounded to 32 bits differs from the double 0.1. The
  // cube's own 0.5 is exact in both and could not show the difference.
  EXPECT_EQ(cord(1, 2), static_cast<double>(0.1f));
  EXPECT_NE(cord(1, 2), 0.1);
  // Region 2 ("lid"): its second face is the triangle 8 9 12.
  EXPECT_EQ(pre::bnd_face(3, 2, 2), 12);
  // A triangle fills three corners, and the fourth slot keeps -1, so code using the faces can tell
  // it from a quadrilateral.
  EXPECT_EQ(pre::bnd_face(4, 2, 2), -1);
  // The name keeps the blank after the digit.
  EXPECT_EQ(pre::bnd_region_name(1).view().substr(0, 5), " wall");
  // Exactly the faces the regions have are stored.
  EXPECT_EQ(pre::bnd_region_face.extent(2), 12);
}

}  // namespace
