// The KVR-Grid reader through the grid input dispatch: a generated grid
// with its fields out of order, the preprocessor's file of the cavity
// example, and one changed record for every check of the reader.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "kvr_test_file.hpp"
#include "viz/grid/read_grid_by_key.hpp"
#include "viz_harness.hpp"

namespace {

using namespace testing_viz;

// Saves lists of KVR-Grid records as files, reads them through the grid dispatch, and checks
// either the filled arrays or the stop status and console lines. read(Records) saves to g.kvr and
// hands over to read(name), which empties g_ first and leaves the result there for the test. The
// fault table holds functions that alter the records of a good grid and return the console lines
// this must cause; one loop runs them all. They find their records by keyword plus an offset, so
// they depend on the record order that kvr_records produces.
class KvrGrid : public VizTest {
 protected:
  // Reads the file through the dispatch; the stop status (-1: read).
  int read(const std::string& name) {
    g_ = viz::GridArrays{};
    // The error code is not examined: a fault ends the run instead of returning, and stop_status
    // turns that into the status the tests compare.
    int ierr = -1;
    return stop_status([&] { viz::read_grid_by_key(runtime::fstr<80>(name), "GF", "FF", g_, ierr); });
  }
  int read(const Records& r) {
    // The name is part of the expected messages, such as "record 5 of g.kvr", so it must stay in
    // step with data_error and the fault table.
    save("g.kvr", r);
    return read("g.kvr");
  }
  // The console without the progress lines.
  std::string faults() const {
    // Searching backwards from position 0 can match just at the start of a line, so this is a
    // prefix test. How many progress lines appear depends on how far the reader got, which is why
    // the fault tests leave them out.
    std::istringstream in(out());
    std::string line, kept;
    while (std::getline(in, line))
      if (line.rfind("     ###    Reading ", 0) != 0) kept += line + "\n";
    return kept;
  }
  viz::GridArrays g_;
};

TEST_F(KvrGrid, FieldsInAnyOrderFillTheGridArrays) {
  const TestGrid t = unit_cube();
  // Cells come before the vertices they refer to, and the face fields come as regions 3, 1, 2. The
  // reader must place data by the ids in the records, not by their order in the file.
  const Records r = kvr_records(t, {Field::cells, Field::vertices, Field::faces, Field::regions, Field::types}, {3, 1, 2});
  ASSERT_EQ(read(r), -1) << out();
  // Progress lines follow the file's order, with one face line for each of the three regions.
  EXPECT_EQ(out(), rec("    ###    Reading ", "KVR Grid Element field", "...") +
                       rec("    ###    Reading ", "KVR Grid vertices coordinate field", "...") +
                       rec("    ###    Reading ", "KVR Grid Boundary Face field", "...") +
                       rec("    ###    Reading ", "KVR Grid Boundary Face field", "...") +
                       rec("    ###    Reading ", "KVR Grid Boundary Face field", "...") +
                       rec("    ###    Reading ", "KVR Grid boundary type field", "...") +
                       rec("    ###    Reading ", "KVR Grid element type field", "..."));
  EXPECT_EQ(g_.nvrtx, 12);
  EXPECT_EQ(g_.ncell, 4);
  EXPECT_EQ(g_.nregion, 3);
  EXPECT_EQ(g_.nbface, 12);
  for (int i = 1; i <= 12; ++i)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(g_.grid_cord(c, i), t.nodes[i - 1][c - 1]);
  // The cube's four cells are one of each kind, in this order.
  const std::int32_t shapes[] = {viz::shape_hex, viz::shape_prism, viz::shape_pyr, viz::shape_tet};
  for (int c = 1; c <= 4; ++c) {
    // All eight slots are compared, including the zeros after the used ones of the smaller shapes.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(g_.cell_vrtx(k, c), t.cells[c - 1].slots[k - 1]) << c << " " << k;
    EXPECT_EQ(g_.cell_shape(c), shapes[c - 1]);
    EXPECT_EQ(g_.cell_mat(c), t.cells[c - 1].material);
  }
  for (int reg = 1; reg <= 3; ++reg) {
    const TestGrid::Region& x = t.regions[reg - 1];
    EXPECT_EQ(g_.region_name(reg).view(), text(x.name));
    ASSERT_EQ(g_.region_nface(reg), static_cast<int>(x.faces.size()));
    EXPECT_EQ(g_.region_nconn(reg), 0);
    for (int j = 1; j <= g_.region_nface(reg); ++j) {
      // A triangle has -1 in its fourth slot in the file and 0 in the array.
      for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(g_.bnd_face(k, j, reg), std::max(x.faces[j - 1][k - 1], 0)) << reg << " " << j << " " << k;
      EXPECT_EQ(g_.bnd_face_type(reg, j), 0);
    }
  }
}

TEST_F(KvrGrid, LaterFieldsOverwriteEarlierOnesAndAGridMayHaveNoRegions) {
  TestGrid t = unit_cube();
  Records r = kvr_records(t, written_order);
  // A second vertex field moving node 3, and a second face field of
  // region 1 holding only its face 2.
  const std::size_t end = find(r, text("#ENDFILE"));
  Records more;
  frame(more, "moved", "#VRTX_CORD");
  // After the keyword come the version, the number of vertices and then one record per vertex;
  // here just node 3 is given.
  more.insert(more.end(), {ints(1), ints(1), vertex(3, {7.0, 8.0, 9.0}), text("#VRTX_CORD_END")});
  frame(more, "again", "#BNDRY_FACE");
  // After the keyword come the version, a further value, the region id, the face count with the
  // vertices per face, and the faces. This gives region 1 a single record, for its face 2.
  more.insert(more.end(), {ints(1), ints(0), ints(1), ints(1, 4), ints(2, 9, 8, 7, -1), text("#BNDRY_FACE_END")});
  r.insert(r.begin() + static_cast<std::ptrdiff_t>(end), more.begin(), more.end());
  ASSERT_EQ(read(r), -1) << out();
  EXPECT_EQ(g_.grid_cord(1, 3), 7.0);
  EXPECT_EQ(g_.grid_cord(3, 3), 9.0);
  // Node 2 keeps its first value, as face 1 of region 1 does below: a later field replaces the
  // entries it names and leaves the rest.
  EXPECT_EQ(g_.grid_cord(1, 2), 0.5);
  EXPECT_EQ(g_.bnd_face(1, 2, 1), 9);
  EXPECT_EQ(g_.bnd_face(4, 2, 1), 0);
  EXPECT_EQ(g_.bnd_face(1, 1, 1), 1);

  t.regions.clear();
  ASSERT_EQ(read(kvr_records(t, written_order)), -1) << out();
  EXPECT_EQ(g_.nregion, 0);
  EXPECT_EQ(g_.nbface, 0);
  EXPECT_EQ(g_.bnd_faces.total(), 0);
}

// The file that prekstrv writes for the bundled cavity example: the unit
// cube in 10 x 10 x 10 hexahedra, regions "walls" and "lid" (z = 1).
TEST_F(KvrGrid, ReadsThePreprocessorsFileOfTheCavityExample) {
  ASSERT_EQ(read(fixture("viz/cavity.kvr")), -1) << out();
  // Ten cells a side give 11 * 11 * 11 = 1331 nodes and 1000 cells. Each side of the cube has 100
  // faces, so the lid has 100 and the other five sides 500.
  ASSERT_EQ(g_.nvrtx, 1331);
  ASSERT_EQ(g_.ncell, 1000);
  ASSERT_EQ(g_.nregion, 2);
  EXPECT_EQ(g_.region_name(1), "walls");
  EXPECT_EQ(g_.region_name(2), "lid");
  EXPECT_EQ(g_.region_nface(1), 500);
  EXPECT_EQ(g_.region_nface(2), 100);
  EXPECT_EQ(g_.nbface, 600);
  // Node i + 11 j + 121 k lies at (i, j, k) / 10.
  for (int k = 0, n = 1; k <= 10; ++k)
    for (int j = 0; j <= 10; ++j)
      for (int i = 0; i <= 10; ++i, ++n) {
        // n starts at 1 and i runs fastest: i = 3, j = 2, k = 1 is node 1 + 3 + 22 + 121 = 147, at
        // (0.3, 0.2, 0.1).
        EXPECT_NEAR(g_.grid_cord(1, n), 0.1 * i, 1e-6);
        EXPECT_NEAR(g_.grid_cord(2, n), 0.1 * j, 1e-6);
        EXPECT_NEAR(g_.grid_cord(3, n), 0.1 * k, 1e-6);
      }
  // Every cell a hexahedron of material 1 on eight distinct nodes spanning
  // one tenth in each direction; every node in some cell.
  std::set<int> used;
  for (int c = 1; c <= 1000; ++c) {
    EXPECT_EQ(g_.cell_shape(c), viz::shape_hex);
    EXPECT_EQ(g_.cell_mat(c), 1);
    std::set<int> v;
    // The starting bounds lie outside the unit cube, so the first node replaces both.
    double lo[3] = {9, 9, 9}, hi[3] = {-9, -9, -9};
    for (int s = 1; s <= 8; ++s) {
      const int id = g_.cell_vrtx(s, c);
      // The id is checked before it is used as an index into the coordinates.
      ASSERT_TRUE(id >= 1 && id <= 1331);
      v.insert(id);
      for (int d = 0; d < 3; ++d) {
        lo[d] = std::min(lo[d], g_.grid_cord(d + 1, id));
        hi[d] = std::max(hi[d], g_.grid_cord(d + 1, id));
      }
    }
    EXPECT_EQ(v.size(), 8u);
    for (int d = 0; d < 3; ++d) EXPECT_NEAR(hi[d] - lo[d], 0.1, 1e-6);
    used.insert(v.begin(), v.end());
  }
  EXPECT_EQ(used.size(), 1331u);
  // Lid faces on z = 1, wall faces on one of the other five sides.
  for (int r = 1; r <= 2; ++r)
    for (int j = 1; j <= g_.region_nface(r); ++j) {
      // Two flags per direction: on[2 d] stays true while the vertices seen lie at 0 in direction
      // d, on[2 d + 1] while they lie at 1. A vertex can only clear a flag, so what remains after
      // four vertices is the side holding the whole face. on[5] is z = 1, the lid.
      bool on[6] = {true, true, true, true, true, true};
      for (int k = 1; k <= 4; ++k) {
        const int id = g_.bnd_face(k, j, r);
        ASSERT_TRUE(id >= 1 && id <= 1331);
        for (int d = 0; d < 3; ++d) {
          on[2 * d] = on[2 * d] && std::abs(g_.grid_cord(d + 1, id)) < 1e-6;
          on[2 * d + 1] = on[2 * d + 1] && std::abs(g_.grid_cord(d + 1, id) - 1.0) < 1e-6;
        }
      }
      if (r == 2) EXPECT_TRUE(on[5]) << j;
      else EXPECT_TRUE(!on[5] && (on[0] || on[1] || on[2] || on[3] || on[4])) << j;
    }
}

// ---- faults -----------------------------------------------------------------

const std::string tail = rec("*** Error in reading KVR-GRID") + rec("Abnormaly terminated.") + rec("Reading KVR Grid");
// Follows the specific line of a fault in the header field and precedes tail.
const std::string header_failed = rec("***Error in reading header field.");
// Used for faults found once the fields are read: a vertex, face or cell that the header counts
// but no field defined.
const std::string check_failed = rec("*** Error in checking grid data.");

// Place of a record of the unit cube's file: the record `after` places
// after the first record equal to `key` (at or after `from`).
std::size_t at(const Records& r, std::string_view key, std::size_t after, std::size_t from = 0) {
  // An offset of 0 is the keyword record itself. The search compares whole padded records, so a
  // keyword does not match a longer one that begins with it.
  return find(r, text(key), from) + after;
}
// The face field of region reg: the place of its keyword record.
std::size_t face_field(const Records& r, int reg) {
  // The region id stands three records after the keyword; a field of another region is passed by
  // searching on from the next record. The loop has no end of its own, so reg must have a face
  // field in r.
  for (std::size_t k = find(r, text("#BNDRY_FACE"));; k = find(r, text("#BNDRY_FACE"), k + 1))
    if (r[k + 3] == ints(reg)) return k;
}
// place counts from 0 as the vector does, while the message counts records from 1: place 20 is
// reported as record 21.
std::string data_error(const std::string& item, int value, std::size_t place, const std::string& bound) {
  return rec("### error : data error : " + item + " = " + std::to_string(value) + " in record " +
             std::to_string(place + 1) + " of g.kvr, it must be " + bound);
}
// Size of the saved file: each record has eight bytes of framing besides its data, so an empty
// record still takes 8.
std::int64_t bytes(const Records& r) {
  std::int64_t n = 0;
  for (const std::string& x : r) n += static_cast<std::int64_t>(x.size()) + 8;
  return n;
}

// The expected lines are returned by the change itself because some contain record numbers or
// sizes known only once the records exist.
struct Fault {
  const char* name;
  std::function<std::string(Records&)> change;  // changes the records, gives the lines expected
};

const Fault faults_table[] = {
    {"not a KVR-Grid file", [](Records& r) { r[0] = text("#U_GF_V1"); return tail; }},
    {"no data set", [](Records& r) { r[1] = text("#OLD_SET"); return rec("No header field in grid file.") + tail; }},
    {"no header field",
     [](Records& r) { r[at(r, "#KVR_GRID_HEADER", 0)] = text("#KVR_HEADER"); return rec("***No header field in grid file.") + tail; }},
    {"header version",
     [](Records& r) {
       r[at(r, "#KVR_GRID_HEADER", 1)] = ints(2);
       return rec("*** Ver.", 2, "data is not compatible.") + header_failed + tail;
     }},
    {"more nodes than the file can hold",
     [](Records& r) {
       // A vertex record takes 36 bytes: a 4-byte id, three 8-byte coordinates and 8 of framing.
       // The file's size divided by 36 thus bounds the node count. The new count is as long as the
       // old one, so the size is unchanged.
       const std::size_t p = at(r, "#KVR_GRID_HEADER", 2);
       r[p] = ints(1000000);
       return data_error("nvrtx", 1000000, p, "<= " + std::to_string(bytes(r) / 36)) + header_failed + tail;
     }},
    {"short region record",
     [](Records& r) { r[at(r, "#KVR_GRID_HEADER", 7)] = ints(2); return rec("*** number of boundary region is wrong.") + header_failed + tail; }},
    {"region id out of range",
     [](Records& r) {
       // This record holds a region's id and face count. Region 5 does not exist in a grid of
       // three.
       r[at(r, "#KVR_GRID_HEADER", 7)] = ints(5, 3);
       return rec("*** Boundary region ID,", 5, " is wrong.") + header_failed + tail;
     }},
    {"region missing from the header",
     [](Records& r) {
       // Names region 3 where region 2 belongs, so region 2 never gets a face count and is
       // reported with -1.
       r[at(r, "#KVR_GRID_HEADER", 7)] = ints(3, 3);
       return rec("*** Face number of boundary", 2, " is wrong:", -1) + header_failed + tail;
     }},
    {"header end misspelt",
     [](Records& r) {
       r[at(r, "#KVR_GRID_HEADER_END", 0)] = text("#KVR_GRID_HEADER_ED");
       return rec("*** Abnormal termination of header field.") + header_failed + tail;
     }},
    {"undefined datatype",
     [](Records& r) {
       // The search starts at place 5, past the frame of the header, so the fault falls in a later
       // field and header_failed is not expected.
       r[at(r, "#CUSTOM_DATA", 0, 5)] = text("#CUSTOM");
       return rec("*** Undefined datatype is detected.", text("#CUSTOM")) + tail;
     }},
    {"not a grid field",
     [](Records& r) { r[at(r, "KVR_GRID_FIELD", 0, 5)] = text("KVR_GRID"); return rec("***Non grid datafield is deteced.") + tail; }},
    {"undefined field keyword",
     [](Records& r) {
       r[at(r, "#ELEM_TYPE_LIST", 0)] = text("#ELEM_TYPES");
       return rec("***Undefined datafield detected.", text("#ELEM_TYPES")) + tail;
     }},
    {"second data set",
     [](Records& r) { r.insert(r.end() - 1, text("#NEW_SET")); return rec("***Second dataset is detected.") + tail; }},
    {"too many element types",
     [](Records& r) { r[at(r, "#ELEM_TYPE_LIST", 2)] = ints(3); return rec("*** Material number in element type field is wrong.") + tail; }},
    {"short element type record",
     [](Records& r) { r[at(r, "#ELEM_TYPE_LIST", 3)] = ints(1); return rec("*** line number of element type is wrong.") + tail; }},
    {"material id zero",
     [](Records& r) { r[at(r, "#ELEM_TYPE_LIST", 3)] = ints(0) + text(" MAT0"); return rec("*** Material ID number is ZERO.") + tail; }},
    {"element type end misspelt",
     [](Records& r) {
       r[at(r, "#ELEM_TYPE_LIST_END", 0)] = text("#ELEM_TYPE_END");
       return rec("*** Abnormal termination of element type field.") + tail;
     }},
    {"too many boundary types",
     [](Records& r) { r[at(r, "#BNDRY_TYPE_LIST", 2)] = ints(4); return rec("*** Boundary number in boundary type field is wrong.") + tail; }},
    {"boundary type id zero",
     [](Records& r) {
       // The whole record is rebuilt, with its two texts, so that the id is wrong but the length
       // is not.
       r[at(r, "#BNDRY_TYPE_LIST", 3)] = ints(0, 0) + text("side") + text("");
       return rec("*** Boundary ID number is wrong.") + tail;
     }},
    {"short boundary type record",
     [](Records& r) { r[at(r, "#BNDRY_TYPE_LIST", 3)] = ints(1, 0); return rec("*** line number of boundary type is wrong.") + tail; }},
    {"too many vertices",
     [](Records& r) {
       // One more than the grid's 12 nodes; the count is refused before a vertex is read.
       r[at(r, "#VRTX_CORD", 2)] = ints(13);
       return rec("*** ", "Vertices number in vertex coordinate field is wrong.") + tail;
     }},
    {"vertex id out of range",
     [](Records& r) { r[at(r, "#VRTX_CORD", 3)] = vertex(13, {0, 0, 0}); return rec("*** Vertex ID number is wrong.") + tail; }},
    {"short vertex record",
     [](Records& r) { r[at(r, "#VRTX_CORD", 3)] = ints(1, 0); return rec("*** line number of vertex coordinate is wrong.") + tail; }},
    {"vertex end misspelt",
     [](Records& r) {
       r[at(r, "#VRTX_CORD_END", 0)] = text("#VRTX_CORD_EN");
       return rec("*** Abnormal termination of vertices coordinates field.") + tail;
     }},
    {"undefined vertex",
     [](Records& r) {
       // The vertices follow the count, so p + 12 is vertex 12. Lowering the count to 11 as well
       // keeps the field itself consistent, and the gap shows up only in the final check.
       const std::size_t p = at(r, "#VRTX_CORD", 2);
       r[p] = ints(11);
       r.erase(r.begin() + static_cast<std::ptrdiff_t>(p + 12));
       return rec("*** Vertex", 12, "is not defined.") + check_failed + tail;
     }},
    {"face field version",
     [](Records& r) { r[face_field(r, 1) + 1] = ints(0); return rec("****Ver.", 0, "data is not compatible.") + tail; }},
    {"face field region out of range",
     [](Records& r) { r[face_field(r, 2) + 3] = ints(4); return rec("*** Boundary ID in boundary face field is wrong.") + tail; }},
    {"more faces than the region has",
     [](Records& r) { r[face_field(r, 1) + 4] = ints(7, 4); return rec("*** Face number in boundary face field is wrong.") + tail; }},
    {"three vertices per face",
     [](Records& r) { r[face_field(r, 1) + 4] = ints(6, 3); return rec("*** Vertices number in a face is wrong.") + tail; }},
    {"face id out of range",
     [](Records& r) { r[face_field(r, 1) + 5] = ints(7, 1, 4, 10, 7); return rec("*** Face ID number is wrong.") + tail; }},
    {"short face record",
     [](Records& r) { r[face_field(r, 1) + 5] = ints(1, 1, 4, 10); return rec("*** line number of boundary face is wrong.") + tail; }},
    {"face vertex out of range",
     [](Records& r) {
       // Offset 5 is the region's first face. The record starts with the face id, so 99 is vertex
       // 2 of face 1.
       const std::size_t p = face_field(r, 1) + 5;
       r[p] = ints(1, 1, 99, 10, 7);
       return data_error("vertex 2 of face 1 of region 1 in the boundary face field", 99, p, ">= 1 and <= 12") + tail;
     }},
    {"absent vertex marked outside the fourth slot",
     [](Records& r) {
       // -1 stands for an absent vertex in the fourth slot alone; here the same value also stands
       // in slot 2 and is refused there.
       const std::size_t p = face_field(r, 2) + 6;
       r[p] = ints(2, 8, -1, 12, -1);
       return data_error("vertex 2 of face 2 of region 2 in the boundary face field", -1, p, ">= 1 and <= 12") + tail;
     }},
    {"fourth face vertex out of range",
     [](Records& r) {
       // The fourth slot accepts -1 as well as a node number, and 13 is one past the last node.
       const std::size_t p = face_field(r, 3) + 7;
       r[p] = ints(3, 2, 6, 5, 13);
       return data_error("vertex 4 of face 3 of region 3 in the boundary face field", 13, p, "-1 or >= 1 and <= 12") + tail;
     }},
    {"face field end misspelt",
     [](Records& r) {
       r[at(r, "#BNDRY_FACE_END", 0)] = text("#BNDRY_FACE_ENDS");
       return rec("*** Abnormal termination of boundary face field.") + tail;
     }},
    {"empty face field leaves faces undefined",
     [](Records& r) {
       // Removes region 2's three face records, places p + 5 to p + 7, and sets the count to 0.
       // The field is well formed, but the header still promises the faces, so the check reports
       // the first of them.
       const std::size_t p = face_field(r, 2);
       r[p + 4] = ints(0, 4);
       r.erase(r.begin() + static_cast<std::ptrdiff_t>(p + 5), r.begin() + static_cast<std::ptrdiff_t>(p + 8));
       return rec("*** Boundary face", 1, "of boundary", 2, "is not defined.") + check_failed + tail;
     }},
    {"too many cells",
     [](Records& r) { r[at(r, "#ELEM_VRTX", 2)] = ints(5); return rec("*** Element ID in element field is wrong.") + tail; }},
    {"cell id out of range",
     [](Records& r) { r[at(r, "#ELEM_VRTX", 3)] = ints(0, 1, 2, 5, 4, 7, 8, 11, 10, 1, 1); return rec("*** Element ID number is wrong.") + tail; }},
    {"short cell record",
     [](Records& r) { r[at(r, "#ELEM_VRTX", 3)] = ints(1, 1, 2, 5, 4, 7, 8, 11, 10); return rec("*** line number of element is wrong.") + tail; }},
    {"seven-slot cell",
     [](Records& r) {
       // Seven used slots fit none of the four shapes, which use 8, 6, 5 or 4. The reader prints
       // the eight slots after its message.
       r[at(r, "#ELEM_VRTX", 3)] = ints(1, 1, 2, 5, 4, 7, 8, 11, 0, 1, 1);
       return rec("*** Undefined cell shape.") + rec(1, 2, 5, 4, 7, 8, 11, 0) + tail;
     }},
    {"cell slot out of range",
     [](Records& r) {
       // The cells start at offset 3, so offset 6 is cell 4. Zero is allowed in a slot; 13 exceeds
       // the 12 nodes.
       const std::size_t p = at(r, "#ELEM_VRTX", 6);
       r[p] = ints(4, 13, 8, 12, 11, 0, 0, 0, 0, 2, 1);
       return data_error("slot 1 of cell 4 in the element field", 13, p, "0 or >= 1 and <= 12") + tail;
     }},
    {"undefined cell",
     [](Records& r) {
       // Drops cell 4 and lowers the count to match. The check recognises an undefined cell by its
       // material, which no record has set.
       const std::size_t p = at(r, "#ELEM_VRTX", 2);
       r[p] = ints(3);
       r.erase(r.begin() + static_cast<std::ptrdiff_t>(p + 4));
       return rec("*** Material ID of cell", 4, "is not defined.") + check_failed + tail;
     }},
    {"element end misspelt",
     [](Records& r) {
       r[at(r, "#ELEM_VRTX_END", 0)] = text("#ELEM_VRTX_FIN");
       return rec("*** Abnormal termination of element field.") + tail;
     }},
    {"file ends before its end record",
     [](Records& r) {
       // The end record is gone, so with n records left the reader fails on record n + 1. The size
       // is taken after the removal.
       r.pop_back();
       return rec("### ERR : cannot read record " + std::to_string(r.size() + 1) + " of g.kvr: end of file g.kvr") + tail;
     }},
    {"short keyword record",
     [](Records& r) {
       // Written without the padding text() adds, so the right keyword still fails for its length.
       r.back() = "#ENDFILE";
       return rec("### ERR : record " + std::to_string(r.size()) + " of g.kvr is too short") + tail;
     }},
    {"short count record",
     [](Records& r) {
       // The record exists but has no bytes, so no count can be taken from it.
       const std::size_t p = at(r, "#VRTX_CORD", 2);
       r[p] = "";
       return rec("### ERR : record " + std::to_string(p + 1) + " of g.kvr is too short") + tail;
     }},
};

TEST_F(KvrGrid, EveryFaultGivesItsLinesAndEndsTheRun) {
  for (const Fault& f : faults_table) {
    SCOPED_TRACE(f.name);
    // Built anew for each entry, so that one fault does not carry over into the next.
    Records r = kvr_records(unit_cube(), written_order);
    const std::string expected = f.change(r);
    clear_out();
    EXPECT_EQ(read(r), 1);
    EXPECT_EQ(faults(), expected);
  }
}

TEST_F(KvrGrid, VertexZeroInAFaceEndsTheRunAtOnce) {
  Records r = kvr_records(unit_cube(), written_order);
  // Offset 6 is face 2 of region 3, with 0 as its third vertex. Unlike 99 or 13, a zero is not
  // reported as a data error with its place; the run ends with a different closing line and
  // without tail.
  r[face_field(r, 3) + 6] = ints(2, 2, 3, 0, -1);
  EXPECT_EQ(read(r), 1);
  EXPECT_EQ(faults(), rec("Node list contains zero.") + rec("Abnormaly terminated.") + rec("readFVGrids"));
}

TEST_F(KvrGrid, AFileThatCannotBeOpened) {
  // A directory exists under its name but cannot be read as a grid, and must give the same lines
  // as a name that does not exist.
  std::filesystem::create_directory("dir.kvr");
  for (const char* name : {"missing.kvr", "dir.kvr"}) {
    clear_out();
    EXPECT_EQ(read(name), 1);
    // The full console is compared, so no progress line may come before the message.
    EXPECT_EQ(out(), rec("Cannot open file :", name, ".") + rec("Abnormaly terminated.") + rec(" "));
  }
}

}  // namespace
