// The Tormex grid files reader: the unit cube of the KVR-Grid tests in the
// four fixed-column files reads as the same grid; the regions in order of
// first appearance; every refusal with its lines.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "grid_fixture.hpp"
#include "text_grid_fixture.hpp"

namespace {

using namespace testing_viz;

// Writes four cube.* files into the test's working directory, reads them and checks the grid left
// in `g_`, the console text and the stop status. Every test goes through read_set, which takes
// each file it is not given from the stored originals, so a case states only what it changes. A
// read that returns gives -1 and a refusal gives 1. Accepted reads are held against the KVR grid
// or an earlier read, refusals against the end of the console text.
const std::string m = " ####    ";

class TormexGrid : public TextGridTest {
 protected:
  // The fixture's four files, each changed by `edits` (extension to
  // its whole new text), saved as cube.*; the read's stop status.
  int read_set(const std::map<std::string, std::string>& edits = {}) {
    // All four files are written again on each call, so an edit made by an earlier call in the
    // same test does not carry over.
    for (const char* ext : {".inp", ".vrt", ".cel", ".bnd"}) {
      // The test is for the key and not for its text: an edit of "" empties the file instead of
      // bringing back the original.
      const auto e = edits.find(ext);
      write_file(std::string("cube") + ext, e != edits.end() ? e->second : original(ext));
    }
    return read("ST", "cube");
  }
  static std::string original(const std::string& ext) { return file_text(fixture("viz/tormex/cube" + ext)); }
};

TEST_F(TormexGrid, TheUnitCubeReadsAsItsKvrGrid) {
  viz::GridArrays kvr;
  load_grid(unit_cube(), kvr);
  ASSERT_EQ(read_set(), -1) << out();
  // The whole console text is compared, so the order counts too: the boundaries are reported
  // before the vertex file is read.
  EXPECT_EQ(out(), rec("Reading Input File...") + rec("Detect new boundary :", "lid") +
                       rec("Detect new boundary :", "floor") + rec(3, " boundary surfaces are deteced.") +
                       rec(m, "Reading Vertex File...") + rec(m, "Reading Cell File...") +
                       rec(m, "Reading Boundary File..."));
  ASSERT_EQ(g_.nvrtx, kvr.nvrtx);
  for (std::int32_t i = 1; i <= g_.nvrtx; ++i)
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(g_.grid_cord(x, i), kvr.grid_cord(x, i)) << i;  // node 2's x: implied decimals
  ASSERT_EQ(g_.nregion, 3);
  EXPECT_EQ(g_.nbface, 12);
  // Regions are compared by index, so the order must agree as well as the names. The ASSERT on the
  // face count keeps the loop below from asking for faces that one side does not have.
  for (std::int32_t r = 1; r <= 3; ++r) {
    EXPECT_EQ(g_.region_name(r), kvr.region_name(r));
    ASSERT_EQ(g_.region_nface(r), kvr.region_nface(r));
    for (std::int32_t j = 1; j <= g_.region_nface(r); ++j)
      for (int k = 1; k <= 4; ++k) EXPECT_EQ(g_.bnd_face(k, j, r), kvr.bnd_face(k, j, r)) << r << " " << j;
  }
  ASSERT_EQ(g_.ncell, 4);
  for (std::int32_t c = 1; c <= 4; ++c) {
    EXPECT_EQ(g_.cell_shape(c), kvr.cell_shape(c));
    EXPECT_EQ(g_.cell_mat(c), 1);
    // Unused vertex slots differ between the two readers: where the KVR grid holds 0 or less, this
    // one holds -1. A KVR vertex 7 is expected as 7, a 0 as -1.
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(g_.cell_vrtx(s, c), kvr.cell_vrtx(s, c) > 0 ? kvr.cell_vrtx(s, c) : -1);
  }
}

TEST_F(TormexGrid, LineEndsAndSpareRegionsChangeNothingElse) {
  ASSERT_EQ(read_set(), -1) << out();
  // Kept as text because the next read_set fills the same `g_`.
  const std::string plain = grid_summary(g_);
  std::map<std::string, std::string> crlf;
  for (const char* ext : {".inp", ".vrt", ".cel", ".bnd"})
    for (const char c : original(ext)) crlf[ext] += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_EQ(read_set(crlf), -1) << out();
  EXPECT_EQ(grid_summary(g_), plain);
  // A fourth "rname" line: a blank region without faces after the three.
  ASSERT_EQ(read_set({{".inp", original(".inp") + "rname spare\n"}}), -1) << out();
  ASSERT_EQ(g_.nregion, 4);
  EXPECT_TRUE(g_.region_name(4).is_blank());
  EXPECT_EQ(g_.region_nface(4), 0);
  // An empty boundary file: no faces at all.
  ASSERT_EQ(read_set({{".bnd", ""}}), -1) << out();
  EXPECT_EQ(g_.nbface, 0);
  // Only the .bnd file was emptied, yet region 1 has lost its name: the names come with the
  // boundary faces and not from the input file.
  EXPECT_TRUE(g_.region_name(1).is_blank());
}

TEST_F(TormexGrid, RefusalsEndTheRunWithTheirLines) {
  // The two lines that close a refusal, the second naming the routine. Vertex file faults come
  // under "readScInp". The last two cases end with their "### ERR" line and have no such closing.
  const auto stop = [](const char* who) { return rec("Abnormaly terminated.") + rec(who); };
  const std::string cel = original(".cel"), bnd = original(".bnd"), vrt = original(".vrt");
  // Cell 1's fields 7 and 8 (columns 71-78 and 80-87) and its number.
  const auto cell1 = [&](const std::string& f7, const std::string& f8, const std::string& number = "       1") {
    std::string t = cel;
    // Offsets count from 0, so columns 71-78 start at 70. Each replacement must be 8 characters
    // long, or the columns after it shift. Only the first line of the file, cell 1, is changed.
    t.replace(1, 8, number);
    t.replace(70, 8, f7);
    t.replace(79, 8, f8);
    return t;
  };
  struct Case {
    const char* name;
    std::map<std::string, std::string> edits;
    std::string tail;
  };
  // A continuity message gives the number expected and then the one read: 12 and 13 when vertex 12
  // is renumbered 13, but 12 and 11 when face 12 repeats number 11.
  const Case cases[] = {
      {"vertex numbers not continuous", {{".vrt", replaced(vrt, "      12  ", "      13  ")}},
       rec(m, "Number of vertex is not continuous.", 12, 13) + stop("readScInp")},
      {"cell numbers not continuous", {{".cel", replaced(cel, "\n        4 ", "\n        5 ")}},
       rec(m, "Number of cell is not continuous.", 4, 5) + stop("readScCel")},
      {"face numbers not continuous", {{".bnd", replaced(bnd, "\n      12 ", "\n      11 ")}},
       rec(m, "Number of boundsurf is not continuous.", 12, 11) + stop("readScBnd")},
      {"an empty vertex file", {{".vrt", ""}},
       rec("### error : data error : vertex lines = 0 in cube.vrt, it must be >= 1") + stop("readScInp")},
      {"an empty cell file", {{".cel", ""}},
       rec("### error : data error : cell lines = 0 in cube.cel, it must be >= 1") + stop("readScCel")},
      {"field 7 without field 8", {{".cel", cell1("      11", "       0")}},
       rec(m, "Unsupported mesh structure is deteced.") + stop("readScCel")},
      // Field 8 makes a hexahedron, so its empty field 7 is a vertex 0.
      {"fields 6 and 8 without 7", {{".cel", cell1("       0", "      10")}},
       rec("### error : data error : vertex field 7 of cell 1 = 0 in line 1 of cube.cel, it must be >= 1 and <= 12") +
           stop("readScCel")},
      {"a cell number past the cells", {{".cel", cell1("      11", "      10", "       9")}},
       rec("### error : data error : the cell number = 9 in line 1 of cube.cel, it must be >= 1 and <= 4") +
           stop("readScCel")},
      {"a face vertex past the nodes", {{".bnd", replaced(bnd, "       4       10", "       4       13")}},
       rec("### error : data error : vertex field 3 of a boundary face = 13 in line 1 of cube.bnd, it must be >= 1 "
           "and <= 12") +
           stop("readScBnd")},
      // The first "floor" renamed: the later ones make a fourth name.
      {"more names than regions", {{".bnd", replaced(bnd, "floor", "other")}},
       rec("### error : data error : the boundary names = 4 in line 11 of cube.bnd, it must be <= 3, the boundaries of "
           "the input file") +
           stop("readScBnd")},
      {"a coordinate that is no number", {{".vrt", replaced(vrt, "1.000000000", "1.0000000x0")}},
       rec("### ERR : cannot read columns 16-31 as a real number, line 3 of cube.vrt")},
      {"an RDEF line without its name", {{".inp", original(".inp") + "RDEF 4\n"}},
       rec("### ERR : end of record before item 3 of list input, line 8 of cube.inp")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_set(c.edits), 1);
    // Only the end is compared, as the lines before it depend on how far the read came.
    EXPECT_TRUE(ends_with(out(), c.tail)) << out();
  }
}

}  // namespace
