// The FieldView text grid reader: a prism and a tetrahedron read into the
// converter's order, the forms of the same grid that read alike (line
// ends, long lines, values over lines), every refusal with its lines, and
// the bundled cavity grid against the KVR-Grid file that the preprocessor
// wrote from it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "kvr_test_file.hpp"
#include "text_grid_fixture.hpp"

namespace {

using namespace testing_viz;

// The prefix of the reader's progress and refusal lines; the expected output below is put together
// with it.
const std::string m = " ####    ";

// The cases are made by editing the text of one small grid and reading it again, so a case differs
// from the accepted file in just the edited place.
class FvTextGrid : public TextGridTest {
 protected:
  // Writes over the same file each time, which is why the refusals name grid.fv. As with the other
  // readers, -1 means that the read returned and 1 that it ended the run.
  int read_text(const std::string& text) {
    write_file("grid.fv", text);
    return read("FV", "grid.fv");
  }
  const std::string prism_tet = file_text(fixture("viz/prism_tet.fv"));
};

TEST_F(FvTextGrid, PrismAndTetrahedronComeInTheConvertersOrder) {
  ASSERT_EQ(read_text(prism_tet), -1) << out();
  EXPECT_EQ(ierr_, 0);
  // The whole output is fixed, one line for each section header and boundary. The 1 and 0 before
  // the names are the flags from the boundary table.
  EXPECT_EQ(out(), rec(m, "Reading FV File...") + rec(m, "Reading field: ", "FIELDVIEW 2 5") +
                       rec(m, "Reading field: ", "CONSTANTS") + rec(m, "Reading field: ", "GRIDS") +
                       rec(m, "Reading field: ", "Boundary Table") +
                       rec(m, "Reading boundary: ", 1, runtime::fstr<80>("bottom")) +
                       rec(m, "Reading boundary: ", 0, runtime::fstr<80>(" top")) +
                       rec(m, "Reading field: ", "Variable Names") + rec(m, "Reading field: ", "Nodes") +
                       rec(m, "Reading field: ", "Boundary Faces") + rec(m, "Reading field: ", "Elements") +
                       rec(" #### Detect ", 2, "elements") + rec(m, "FINISH READING!!!."));
  ASSERT_EQ(g_.nvrtx, 8);
  // Coordinates are read in single precision and then widened. -0.15 has no exact binary form, so
  // the plain double would not compare equal; 1.75 is exact in both.
  EXPECT_EQ(g_.grid_cord(1, 8), static_cast<double>(-0.15f));
  EXPECT_EQ(g_.grid_cord(3, 7), 1.75);
  ASSERT_EQ(g_.nregion, 2);
  // A name written against its flag stands as written; one after a blank
  // begins with that blank.
  EXPECT_EQ(g_.region_name(1).str(), text("bottom"));
  EXPECT_EQ(g_.region_name(2).str(), text(" top"));
  EXPECT_EQ(g_.nbface, 3);
  ASSERT_EQ(g_.region_nface(1), 1);
  ASSERT_EQ(g_.region_nface(2), 2);
  // A triangle has 0 as its fourth vertex. The arrays below give each face its region, its index
  // within that region and its type, 133 for a triangle and 134 for a quadrilateral.
  const std::array<std::int32_t, 4> faces[] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {1, 2, 5, 4}};
  const int region[] = {1, 2, 2}, index[] = {1, 1, 2}, type[] = {133, 133, 134};
  for (int f = 0; f < 3; ++f) {
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(g_.bnd_face(k, index[f], region[f]), faces[f][k - 1]) << f;
    EXPECT_EQ(g_.bnd_face_type(region[f], index[f]), type[f]);
  }
  // The sum of the vertex counts of a region's faces: 3 for the one triangle, and 3 + 4 = 7 for
  // the triangle and the quadrilateral.
  EXPECT_EQ(g_.region_nconn(1), 3);
  EXPECT_EQ(g_.region_nconn(2), 7);
  ASSERT_EQ(g_.ncell, 2);
  // Prism line 1 4 5 2 6 3 in FieldView's order; tetrahedron line 5 6 7 8.
  EXPECT_EQ(slots(1), (std::array<std::int32_t, 8>{1, 2, 3, 4, 5, 6, -1, -1}));
  // The line's first vertex moves to slot 4 and the other three move up: 5 6 7 8 becomes 6 7 8 5.
  // Slots the cell does not use hold -1.
  EXPECT_EQ(slots(2), (std::array<std::int32_t, 8>{6, 7, 8, 5, -1, -1, -1, -1}));
  EXPECT_EQ(g_.cell_shape(1), 3);
  EXPECT_EQ(g_.cell_shape(2), 1);
  EXPECT_EQ(g_.cell_mat(1), 1);
  EXPECT_EQ(g_.cell_mat(2), 1);
}

TEST_F(FvTextGrid, FormsOfOneGridReadAlike) {
  ASSERT_EQ(read_text(prism_tet), -1) << out();
  // The summary of the unedited grid is what all the forms below are measured against.
  const std::string plain = grid_summary(g_);
  std::string crlf;
  for (const char c : prism_tet) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  struct Case {
    const char* name;
    std::string text;
  };
  // The 90 blanks push the face's vertices beyond column 80, and they must still be read. In the
  // name case "0 top" and 76 blanks fill 81 columns, so "cut" starts just past the 80 characters
  // that follow the flag and is dropped. A grid count of 0 passes like 1, and the text after the
  // word FIELDVIEW does not matter.
  const Case cases[] = {
      {"carriage returns", crlf},
      {"a face line longer than 80 columns", replaced(prism_tet, "2 4 1 2 5 4", "2 4" + std::string(90, ' ') + "1 2 5 4")},
      {"a boundary name past column 81", replaced(prism_tet, "0 top\n", "0 top" + std::string(76, ' ') + "cut\n")},
      {"a node over two lines", replaced(prism_tet, "0.25 0.25 1.75", "0.25 0.25\n1.75")},
      {"blanks after a header", replaced(prism_tet, "Nodes\n", "Nodes   \n")},
      {"grid count 0", replaced(prism_tet, "GRIDS\n1\n", "GRIDS\n0\n")},
      {"the version text", replaced(prism_tet, "FIELDVIEW 2 5", "FIELDVIEWx")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(read_text(c.text), -1) << out();
    // Comparing summaries checks the grid that was read, not the messages, which may differ
    // between the forms.
    EXPECT_EQ(grid_summary(g_), plain);
  }
}

TEST_F(FvTextGrid, RefusalsEndTheRunWithTheirLines) {
  const std::string abnormal = rec("Abnormaly terminated.");
  const std::string reader = abnormal + rec("readFVGrids");
  struct Case {
    const char* name;
    std::string text;
    std::string tail;
  };
  // A refusal at a section header prints the line as it was found, then the fault, then the two
  // closing lines.
  const auto header = [&](const std::string& line, const std::string& fault) {
    return rec(m, "Reading field: ", line) + rec(m, fault) + reader;
  };
  // The most items of a count: two bytes an item of the file.
  const auto most = [](const std::string& text) { return std::to_string(text.size() / 2); };
  // These two texts are built ahead of the table because the limit in their messages depends on
  // the length of the edited text: 99999 in place of 3 adds four characters and so raises the
  // limit by two.
  const std::string many_faces = replaced(prism_tet, "Boundary Faces\n3\n", "Boundary Faces\n99999\n");
  const std::string negative_nodes = replaced(prism_tet, "Nodes\n8\n", "Nodes\n-8\n");
  const Case cases[] = {
      {"not FieldView", replaced(prism_tet, "FIELDVIEW", "FieldView"),
       header("FieldView 2 5", "This is NOT a FIELDVIEW ASCII file")},
      {"a count on its header's line", replaced(prism_tet, "GRIDS\n1\n", "GRIDS 1\n"),
       header("GRIDS 1", "Section header exception happened at GRIDS")},
      {"two grids", replaced(prism_tet, "GRIDS\n1\n", "GRIDS\n2\n"),
       rec(m, "Reading field: ", "GRIDS") + rec(m, "Multi grid file is not supported") + reader},
      {"nodes", replaced(prism_tet, "Nodes\n", "nodes\n"), header("nodes", " Section header exception happened at Nodes")},
      {"elements", replaced(prism_tet, "Elements\n", " Elements\n"),
       header(" Elements", "Section header exception happened at Elements")},
      {"a blank line before Variables", replaced(prism_tet, "Variables\n", "\nVariables\n"),
       rec(" #### Detect ", 3, "elements") + abnormal + rec("Incompatible element detected")},
      {"an element type 5", replaced(prism_tet, "1 0 5 6 7 8", "5 0 5 6 7 8"),
       rec(" #### Detect ", 2, "elements") + abnormal + rec("Incompatible element detected")},
      {"a face vertex 0", replaced(prism_tet, "1 3 1 2 3", "1 3 1 0 3"), rec(m, "Node list contains zero.") + reader},
      {"a face of region 3", replaced(prism_tet, "1 3 1 2 3", "3 3 1 2 3"),
       rec("### error : data error : the region of a boundary face = 3 in line 27 of grid.fv, it must be >= 1 and <= 2") +
           reader},
      {"a face of 5 vertices", replaced(prism_tet, "2 4 1 2 5 4", "2 5 1 2 5 4 3"),
       rec("### error : data error : the vertex count of a boundary face = 5 in line 29 of grid.fv, it must be >= 3 and "
           "<= 4") +
           reader},
      {"a face vertex -1", replaced(prism_tet, "2 3 4 5 6", "2 3 4 -1 6"),
       rec("### error : data error : vertex 2 of a boundary face = -1 in line 28 of grid.fv, it must be 0 or >= 1 and "
           "<= 8") +
           reader},
      {"an element vertex past the nodes", replaced(prism_tet, "1 0 5 6 7 8", "1 0 5 6 7 9"),
       rec("### error : data error : a vertex of element 2 = 9 in line 32 of grid.fv, it must be >= 1 and <= 8") +
           reader},
      {"more faces than the file holds", many_faces,
       rec("### error : data error : nbface = 99999 in line 26 of grid.fv, it must be >= 0 and <= " + most(many_faces)) +
           reader},
      {"a negative node count", negative_nodes,
       rec("### error : data error : nvrtx = -8 in line 16 of grid.fv, it must be >= 0 and <= " + most(negative_nodes)) +
           reader},
      {"no Variables line", replaced(prism_tet, "Variables\n", ""),
       rec("### ERR : end of file after line 32 of grid.fv")},
      {"a node value that is no number", replaced(prism_tet, "0.25 0.25 1.75", "0.25 x 1.75"),
       rec("### ERR : cannot read item 2 of list input, line 23 of grid.fv")},
      {"a face line too short", replaced(prism_tet, "1 3 1 2 3", "1 3 1 2"),
       rec("### ERR : end of record before item 5 of list input, line 27 of grid.fv")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_text(c.text), 1);
    // Only the end is compared, since the progress lines before it depend on how far the reader
    // came.
    EXPECT_TRUE(ends_with(out(), c.tail)) << out();
  }
}

// The preprocessor read the cavity's FieldView text grid and wrote the
// KVR-Grid file: both give the same nodes, faces and cells, the
// hexahedra in FieldView's order here (slots 3 and 4, 7 and 8 exchanged).
TEST_F(FvTextGrid, TheCavityGridReadsAsThePreprocessorReadIt) {
  std::filesystem::copy_file(fixture("../../examples/cavity/cavity.fv"), "cavity.fv");
  std::filesystem::copy_file(fixture("viz/cavity.kvr"), "cavity.kvr");
  ASSERT_EQ(read("GF", "cavity.kvr"), -1) << out();
  // Both reads fill the same member, so the first grid is moved out before the second read takes
  // its place.
  const viz::GridArrays kvr = std::move(g_);
  ASSERT_EQ(read("FV", "cavity.fv"), -1) << out();
  ASSERT_EQ(g_.nvrtx, 1331);
  ASSERT_EQ(g_.ncell, 1000);
  ASSERT_EQ(g_.nregion, 2);
  EXPECT_EQ(g_.nbface, 600);
  // Equal counts are asserted first, as the loops below index both grids with the numbers of this
  // one.
  ASSERT_EQ(g_.nvrtx, kvr.nvrtx);
  for (std::int32_t i = 1; i <= g_.nvrtx; ++i)
    for (int x = 1; x <= 3; ++x) ASSERT_EQ(g_.grid_cord(x, i), kvr.grid_cord(x, i)) << i;
  for (std::int32_t r = 1; r <= 2; ++r) {
    // The text reader keeps the blank between flag and name, as with " top" above, so the name is
    // shifted left before it is compared.
    EXPECT_EQ(g_.region_name(r).adjustl(), kvr.region_name(r));
    ASSERT_EQ(g_.region_nface(r), kvr.region_nface(r));
    for (std::int32_t j = 1; j <= g_.region_nface(r); ++j)
      for (int k = 1; k <= 4; ++k) ASSERT_EQ(g_.bnd_face(k, j, r), kvr.bnd_face(k, j, r));
  }
  ASSERT_EQ(g_.ncell, kvr.ncell);
  // The same exchange as in the converter's output for hexahedra: slot 3 here must equal slot 4 of
  // the KVR-Grid cell, and slot 4 its slot 3.
  static constexpr int swap[] = {1, 2, 4, 3, 5, 6, 8, 7};
  for (std::int32_t c = 1; c <= g_.ncell; ++c) {
    // Shape 2 is the hexahedron, the only shape for which this exchange of slots is checked.
    ASSERT_EQ(g_.cell_shape(c), 2);
    for (int s = 1; s <= 8; ++s) ASSERT_EQ(g_.cell_vrtx(s, c), kvr.cell_vrtx(swap[s - 1], c)) << c;
  }
}

}  // namespace
