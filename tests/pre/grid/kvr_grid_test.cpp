// The KVR-Grid reader and writer: every check of the reader with its lines,
// on the unit cube's file with one record changed; fields in any order;
// the writer's element types.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "grid_fixture.hpp"
#include "pre/grid/kvr_grid.hpp"

namespace {

using testing_pre::GridTest;
using testing_pre::rec;

// The records of a record file, as byte strings.
using Records = std::vector<std::string>;

// Each record is stored as a 4-byte length, the payload and the length again. Only the payloads
// are kept, so a test can replace a record with one of another size and let save() write lengths
// that fit.
Records load(const std::string& path) {
  const std::string b = testing_pre::file_text(path);
  Records r;
  for (std::size_t at = 0; at + 4 <= b.size();) {
    std::int32_t n = 0;
    std::memcpy(&n, b.data() + at, 4);
    r.push_back(b.substr(at + 4, static_cast<std::size_t>(n)));
    // The step covers both length fields and the payload: a 4-byte record takes 12 bytes in the
    // file. The trailing length is skipped without being compared.
    at += 8 + static_cast<std::size_t>(n);
  }
  return r;
}
// Inverse of load(). Both lengths are computed from the payload as it now stands, so a changed
// record is still well framed and the reader gets as far as the check under test instead of
// failing on the record structure.
void save(const std::string& path, const Records& r) {
  std::string b;
  for (const std::string& x : r) {
    const auto n = static_cast<std::int32_t>(x.size());
    b.append(reinterpret_cast<const char*>(&n), 4).append(x).append(reinterpret_cast<const char*>(&n), 4);
  }
  std::ofstream(path, std::ios::binary) << b;
}
// Keywords and names fill records of 80 characters, padded with blanks. `s` must not be longer
// than 80: the subtraction is unsigned and would ask for an enormous string, which throws.
std::string text(const std::string& s) { return s + std::string(80 - s.size(), ' '); }
// Packs the arguments as consecutive 4-byte integers in the machine's byte order, so ints(1, 1, 4,
// 10, 7) is a 20-byte record. At least one argument is needed, and a text() can be appended for
// records that mix numbers and a name.
template <class... T>
std::string ints(T... v) {
  std::string b;
  for (std::int32_t x : {static_cast<std::int32_t>(v)...}) b.append(reinterpret_cast<const char*>(&x), 4);
  return b;
}
// Position of the first record equal to `r` at or after `from`.
std::size_t find(const Records& rs, const std::string& r, std::size_t from = 0) {
  for (std::size_t i = from; i < rs.size(); ++i)
    if (rs[i] == r) return i;
  // This marks the test as failed but does not leave it, because the function has to return a
  // value. The caller goes on with index 0, so the first failure reported is the one to look at.
  ADD_FAILURE() << "no record " << r;
  return 0;
}
// Records [first, last) of the field whose keyword is `key`: from its
// "#CUSTOM_DATA" to its end keyword.
std::pair<std::size_t, std::size_t> field(const Records& rs, const std::string& key, std::size_t from = 0) {
  // The padding makes the match exact: the text for "#BNDRY_FACE" does not match
  // "#BNDRY_FACE_END". The end keyword is searched from k onwards, so when a keyword occurs in
  // several fields both ends of the range belong to the same one. The second index is one past the
  // end keyword, as erase() and insert() ranges need it.
  const std::size_t k = find(rs, text(key), from);
  return {k - 4, find(rs, text(key + "_END"), k) + 1};
}

// Holds the cube's records ready for changing. A test copies them, edits the copy and hands it to
// run(), which writes it out and reads it back through the real file path, so every test starts
// from a file that reads without error.
class KvrGrid : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    cube_ = load(testing_pre::grid_fixture("unit_cube.kvr"));
    // Sends the error lines to unit 6, where they join the reader's progress lines. That is why
    // the tests here look for errors in out() and not in err().
    control::err_unit = 6;
  }
  // Reads the records as the KVR-Grid file g.kvr (4 cells, 12 vertices);
  // returns the flag, or 100 + the stop status.
  int run(const Records& r) {
    // One test may call run() many times, and the regions of the previous read would otherwise
    // still be there when the next one starts.
    pre::reset_grid_regions();
    save("g.kvr", r);
    use_files("GF", {{"kvrgrid", "g.kvr"}});
    sizes(4, 12);
    int flag = -1;
    const int stopped = stop_status([&] { flag = read_kvr(); });
    // stop_status() gives -1 when the reader returns normally. Adding 100 keeps a stop apart from
    // a returned flag: a stop with status 1 becomes 101, while a reader that reports failure gives
    // 1.
    return stopped >= 0 ? 100 + stopped : flag;
  }
  Records cube_;
};

// Closing line of a failed read. It has to be defined before check_failed, which is built from it
// during initialization in the order of the definitions.
const std::string data_set_failed = rec("*** Error in reading KVR-GRID");
const std::string check_failed = rec("*** Error in checking grid data.") + data_set_failed;

// One damaged file: `change` edits a copy of the cube's records. Only the end of the output is
// compared, since fields read before the damaged one have already printed their progress lines.
struct Case {
  std::string what;
  std::function<void(Records&)> change;
  std::string tail;  // the last lines on standard output
};

TEST_F(KvrGrid, EveryCheckWithItsLines) {
  // Replaces the whole record `offset` places after the first record holding the keyword; offset 0
  // replaces the keyword itself. For a keyword that occurs twice, such as "#BNDRY_FACE", this
  // reaches the first field only.
  auto at = [](Records& r, const std::string& key, std::size_t offset, const std::string& v) {
    r[find(r, text(key)) + offset] = v;
  };
  // In the header, offset 1 is the version, 2 the vertex count, 3 the cell count, and 6 and 7 the
  // two regions as ID and face count. Giving region 1 a count of 1000000 makes the total 1000003,
  // because region 2 has 3 faces. Writing region 1 into record 7 as well leaves region 2 without a
  // count, which is reported as -1. Records inserted at end() - 1 go in front of the closing
  // record, so the reader still meets them.
  const Case cases[] = {
      {"vertex count", [&](Records& r) { at(r, "#KVR_GRID_HEADER", 2, ints(13)); },
       rec("*** Number of vertices are wrong. Check configuration.") + rec("*** Control:", 12, "  Grid:", 13) +
           rec("***Error in reading header field.") + data_set_failed},
      {"cell count", [&](Records& r) { at(r, "#KVR_GRID_HEADER", 3, ints(3)); },
       rec("*** Number of elements are wrong. Check configuration.") + rec("*** Control:", 4, "  Grid:", 3) +
           rec("***Error in reading header field.") + data_set_failed},
      {"header version", [&](Records& r) { at(r, "#KVR_GRID_HEADER", 1, ints(2)); },
       rec("*** Ver.", 2, "data is not compatible.") + rec("***Error in reading header field.") + data_set_failed},
      {"region record short", [&](Records& r) { at(r, "#KVR_GRID_HEADER", 6, ints(1)); },
       rec("*** number of boundary region is wrong.") + rec("***Error in reading header field.") + data_set_failed},
      {"region ID", [&](Records& r) { at(r, "#KVR_GRID_HEADER", 6, ints(3, 9)); },
       rec("*** Boundary region ID,", 3, " is wrong.") + rec("***Error in reading header field.") + data_set_failed},
      {"region not listed", [&](Records& r) { at(r, "#KVR_GRID_HEADER", 7, ints(1, 9)); },
       rec("*** Face number of boundary", 2, " is wrong:", -1) + rec("***Error in reading header field.") +
           data_set_failed},
      {"more faces than the file can hold", [&](Records& r) { at(r, "#KVR_GRID_HEADER", 6, ints(1, 1000000)); },
       rec("### error : data error") + rec("boundary faces in the header =", 1000003, "record", 15) +
           rec("it must be >=", 0, "and <=", 186) + rec("***Error in reading header field.") + data_set_failed},
      {"header end", [&](Records& r) { r[find(r, text("#KVR_GRID_HEADER_END"))] = text("#END"); },
       rec("*** Abnormal termination of header field.") + rec("***Error in reading header field.") +
           data_set_failed},
      {"no set", [&](Records& r) { r[1] = text("#OLD_SET"); }, rec("No header field in file:", "g.kvr") + data_set_failed},
      {"no header field", [&](Records& r) { at(r, "#KVR_GRID_HEADER", 0, text("#KVR_GRID_HEAD")); },
       rec("***No header field in file:", "g.kvr") + data_set_failed},
      {"second set", [&](Records& r) { r.insert(r.end() - 1, text("#NEW_SET")); },
       rec("***Second dataset is detected.") + data_set_failed},
      {"undefined datatype", [&](Records& r) { r.insert(r.end() - 1, text("#POINTS")); },
       rec("*** Undefined datatype is detected.", text("#POINTS")) + data_set_failed},
      {"non grid datafield", [&](Records& r) { r[find(r, text("#ELEM_TYPE_LIST")) - 3] = text("OTHER_FIELD"); },
       rec("***Non grid datafield is deteced.") + data_set_failed},
      {"undefined datafield", [&](Records& r) { at(r, "#ELEM_TYPE_LIST", 0, text("#ELEM_COLOURS")); },
       rec("***Undefined datafield detected.", text("#ELEM_COLOURS")) + data_set_failed},
      {"type count", [&](Records& r) { at(r, "#ELEM_TYPE_LIST", 2, ints(2)); },
       rec("*** Material number in element type field is wrong.") + data_set_failed},
      {"type record", [&](Records& r) { at(r, "#ELEM_TYPE_LIST", 3, ints(1)); },
       rec("*** line number of element type is wrong.") + data_set_failed},
      {"material 0", [&](Records& r) { at(r, "#ELEM_TYPE_LIST", 3, ints(0) + text(" MAT0")); },
       rec("*** Material ID number is ZERO.") + data_set_failed},
      {"type end", [&](Records& r) { at(r, "#ELEM_TYPE_LIST", 4, ints(0)); },
       rec("*** Abnormal termination of element type field.") + data_set_failed},
      {"boundary type count", [&](Records& r) { at(r, "#BNDRY_TYPE_LIST", 2, ints(3)); },
       rec("*** Boundary number in boundary type field is wrong.") + data_set_failed},
      {"boundary type record", [&](Records& r) { at(r, "#BNDRY_TYPE_LIST", 3, ints(1, 0) + text("wall")); },
       rec("*** line number of boundary type is wrong.") + data_set_failed},
      {"boundary ID", [&](Records& r) { at(r, "#BNDRY_TYPE_LIST", 3, ints(0, 0) + text("wall") + text("")); },
       rec("*** Boundary ID number is wrong.") + data_set_failed},
      {"boundary type end", [&](Records& r) { at(r, "#BNDRY_TYPE_LIST", 5, text("#END")); },
       rec("*** Abnormal termination of boundary type field.") + data_set_failed},
      {"vertex field version", [&](Records& r) { at(r, "#VRTX_CORD", 1, ints(2)); },
       rec("*** Ver.", 2, "data is not compatible.") + data_set_failed},
      {"vertex count in field", [&](Records& r) { at(r, "#VRTX_CORD", 2, ints(13)); },
       rec("*** ", "Vertices number in vertex coordinate field is wrong.") + data_set_failed},
      {"vertex record", [&](Records& r) { at(r, "#VRTX_CORD", 3, ints(1, 0)); },
       rec("*** line number of vertex coordinate is wrong.") + data_set_failed},
      {"vertex ID", [&](Records& r) { r[find(r, text("#VRTX_CORD")) + 3].replace(0, 4, ints(13)); },
       rec("*** Vertex ID number is wrong.") + data_set_failed},
      {"vertex end", [&](Records& r) { at(r, "#VRTX_CORD", 15, text("#VRTX_END")); },
       rec("*** Abnormal termination of vertices coordinates field.") + data_set_failed},
      {"face version", [&](Records& r) { at(r, "#BNDRY_FACE", 1, ints(2)); },
       rec("****Ver.", 2, "data is not compatible.") + data_set_failed},
      {"face region 0", [&](Records& r) { at(r, "#BNDRY_FACE", 3, ints(0)); },
       rec("*** Boundary ID in boundary face field is wrong.") + data_set_failed},
      {"face count", [&](Records& r) { at(r, "#BNDRY_FACE", 4, ints(10, 4)); },
       rec("*** Face number in boundary face field is wrong.") + data_set_failed},
      {"three slots", [&](Records& r) { at(r, "#BNDRY_FACE", 4, ints(9, 3)); },
       rec("*** Vertices number in a face is wrong.") + data_set_failed},
      {"face record", [&](Records& r) { at(r, "#BNDRY_FACE", 5, ints(1, 1, 4, 10)); },
       rec("*** line number of boundary face is wrong.") + data_set_failed},
      {"face ID", [&](Records& r) { at(r, "#BNDRY_FACE", 5, ints(10, 1, 4, 10, 7)); },
       rec("*** Face ID number is wrong.") + data_set_failed},
      {"face vertex", [&](Records& r) { at(r, "#BNDRY_FACE", 5, ints(1, 1, 4, 13, 7)); },
       rec("### error : data error") + rec("vertex of a boundary face =", 13, "record", 65) +
           rec("it must be >=", 1, "and <=", 12) + data_set_failed},
      {"face end", [&](Records& r) { at(r, "#BNDRY_FACE", 14, text("#END")); },
       rec("*** Abnormal termination of boundary face field.") + data_set_failed},
      {"element count", [&](Records& r) { at(r, "#ELEM_VRTX", 2, ints(5)); },
       rec("*** Element ID in element field is wrong.") + data_set_failed},
      {"element record", [&](Records& r) { at(r, "#ELEM_VRTX", 3, ints(1, 1, 2, 5, 4, 7, 8, 11, 10, 1)); },
       rec("*** line number of element is wrong.") + data_set_failed},
      {"element ID", [&](Records& r) { at(r, "#ELEM_VRTX", 3, ints(0, 1, 2, 5, 4, 7, 8, 11, 10, 1, 1)); },
       rec("*** Element ID number is wrong.") + data_set_failed},
      {"element slots", [&](Records& r) { at(r, "#ELEM_VRTX", 3, ints(1, 1, 2, 5, 4, 7, 0, 11, 10, 1, 1)); },
       rec("### error : data error") + rec("vertex slots of element 1 must be 4, 5, 6 or 8 vertex numbers 1 to 12, then 0:",
                                           " record", 95) +
           data_set_failed},
      {"element end", [&](Records& r) { at(r, "#ELEM_VRTX", 7, text("#END")); },
       rec("*** Abnormal termination of element field.") + data_set_failed},
      {"vertex not defined",
       [&](Records& r) {
         // The count is lowered together with the removal below, so the field agrees with itself
         // and reads through. The gap then shows only in the check made after all fields are read,
         // which is why check_failed is expected here.
         at(r, "#VRTX_CORD", 2, ints(11));
         // Vertex records begin 3 after the keyword, so 3 + 4 is vertex 5, the number in the
         // expected line.
         r.erase(r.begin() + static_cast<std::ptrdiff_t>(find(r, text("#VRTX_CORD")) + 3 + 4));
       },
       rec("*** Vertex", 5, "is not defined.") + check_failed},
      {"face not defined",
       [&](Records& r) {
         // The search restarts one past the first match to reach the second face field, which
         // belongs to region 2.
         const std::size_t k = find(r, text("#BNDRY_FACE"), find(r, text("#BNDRY_FACE")) + 1);
         // Face count and slots per face: 2 instead of 3, to agree with the record removed next.
         // Faces start at k + 5, so k + 7 is face 3.
         r[k + 4] = ints(2, 4);
         r.erase(r.begin() + static_cast<std::ptrdiff_t>(k + 7));
       },
       rec("*** Boundary face", 3, "of boundary", 2, "is not defined.") + check_failed},
      {"cell not defined",
       [&](Records& r) {
         // Taking out the complete field, from "#CUSTOM_DATA" to its end keyword, leaves a
         // well-formed file in which no cell gets a material. The check names the first such cell.
         const auto [first, last] = field(r, "#ELEM_VRTX");
         r.erase(r.begin() + static_cast<std::ptrdiff_t>(first), r.begin() + static_cast<std::ptrdiff_t>(last));
       },
       rec("*** Material ID of cell", 1, "is not defined.") + check_failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_output();
    // A fresh copy for every case, so no damage carries over to the next one.
    Records r = cube_;
    c.change(r);
    EXPECT_EQ(run(r), 1);
    EXPECT_TRUE(out().ends_with(c.tail)) << out();
  }
}

// These checks come before any field is read, so the tests call read_kvr() directly and compare
// the complete output, not just its end.
TEST_F(KvrGrid, OpeningChecks) {
  sizes(4, 12);
  use_files("GF", {{"kvrgrid", "none.kvr"}});
  EXPECT_EQ(read_kvr(), 1);
  EXPECT_EQ(out(), rec("*** Error at (readKVRGrid)") + rec("*** File ", "none.kvr", " does not exists."));
  clear_output();
  // A directory passes the test for existence but cannot be opened as a file, which separates the
  // second message from the first.
  std::filesystem::create_directory("dir.kvr");
  use_files("GF", {{"kvrgrid", "dir.kvr"}});
  EXPECT_EQ(read_kvr(), 1);
  EXPECT_EQ(out(), rec("*** Cannot open Kestrovan Grid File:", "dir.kvr"));
  // A file that is not a KVR-Grid file: a text file, or another record file.
  for (const std::string& content : {std::string("FIELDVIEW 2 5\n"), ints(8, 1, 2) + ints(8)}) {
    clear_output();
    // The first content has no record framing at all. The second is one correctly framed record,
    // length 8 around the integers 1 and 2, so sound framing alone must not be enough for the file
    // to be accepted.
    std::ofstream("other.kvr", std::ios::binary) << content;
    use_files("GF", {{"kvrgrid", "other.kvr"}});
    EXPECT_EQ(read_kvr(), 1);
    EXPECT_EQ(out(), rec("*** Error at (readKVRGrid)") + rec("*** File ", "other.kvr", " is not a KVR-Grid file."));
  }
  clear_output();
  // A good file again, so that the occupied unit is the only reason left for the read to fail.
  save("g.kvr", cube_);
  use_files("GF", {{"kvrgrid", "g.kvr"}});
  std::string message;
  // Unit 31 is the one the reader wants, and here it is already connected to another file. This
  // step stands last because nothing in the test disconnects the unit again.
  ASSERT_EQ(runtime::units::connect(31, "log31.txt", message), 0);
  EXPECT_EQ(read_kvr(), 1);
  EXPECT_EQ(out(), rec("*** Error at (readKVRGrid)") + rec("*** Unit number ", 31, "is alread used."));
}

// The sizes group leaves NVRTX unchecked (a missing one keeps the marker
// -2147483647): a count below 0 that the header repeats fails the count
// comparison, and nothing is sized from it.
TEST_F(KvrGrid, CountsBelowZeroNeverMatch) {
  // The control sizes for one read, the header record that repeats one of them, and the count
  // lines expected ahead of `failed`.
  struct Count {
    std::size_t offset;  // in the header field
    int ncell, nvrtx;
    std::string lines;
  };
  const std::string failed = rec("***Error in reading header field.") + data_set_failed;
  const Count counts[] = {
      {2, 4, -2, rec("*** Number of vertices are wrong. Check configuration.") + rec("*** Control:", -2, "  Grid:", -2)},
      {2, 4, -2147483647,
       rec("*** Number of vertices are wrong. Check configuration.") +
           rec("*** Control:", -2147483647, "  Grid:", -2147483647)},
      {3, -2, 12, rec("*** Number of elements are wrong. Check configuration.") + rec("*** Control:", -2, "  Grid:", -2)},
  };
  for (const Count& c : counts) {
    SCOPED_TRACE(c.lines);
    Records r = cube_;
    // The header gets the very number the control data holds, so a plain comparison for equality
    // would accept it. The lines with the same value on both sides, such as -2 and -2, show that
    // the sign is tested too.
    r[find(r, text("#KVR_GRID_HEADER")) + c.offset] = ints(c.offset == 2 ? c.nvrtx : c.ncell);
    save("g.kvr", r);
    use_files("GF", {{"kvrgrid", "g.kvr"}});
    // Only the first two arguments take the count under test; the last two stay at the cube's 4
    // and 12.
    sizes(c.ncell, c.nvrtx, 4, 12);
    clear_output();
    EXPECT_EQ(read_kvr(), 1);
    EXPECT_EQ(out(), c.lines + failed);
  }
}

TEST_F(KvrGrid, FieldsInAnyOrderAndSpreadOverFields) {
  ASSERT_EQ(run(cube_), 0);
  // Taken before the second read fills the same arrays, so that there is something to compare it
  // with.
  const testing_pre::GridImage want = testing_pre::GridImage::take(cord, lacell, lvcell);
  // The boundary face line appears twice because it is printed for each face field, and the cube
  // has one field per region.
  EXPECT_EQ(out(), rec("    ###    Reading ", "KVR Grid element type field", "...") +
                       rec("    ###    Reading ", "KVR Grid boundary type field", "...") +
                       rec("    ###    Reading ", "KVR Grid vertices coordinate field", "...") +
                       rec("    ###    Reading ", "KVR Grid Boundary Face field", "...") +
                       rec("    ###    Reading ", "KVR Grid Boundary Face field", "...") +
                       rec("    ###    Reading ", "KVR Grid Element field", "..."));
  // Elements first, then vertices; the wall's faces in two fields.
  Records r = cube_;
  const auto [e0, e1] = field(r, "#ELEM_VRTX");
  // Copied before the erase, which would remove the records. The insertion point is looked up
  // again afterwards because the erase shifts the later positions.
  Records elements(r.begin() + static_cast<std::ptrdiff_t>(e0), r.begin() + static_cast<std::ptrdiff_t>(e1));
  r.erase(r.begin() + static_cast<std::ptrdiff_t>(e0), r.begin() + static_cast<std::ptrdiff_t>(e1));
  r.insert(r.begin() + static_cast<std::ptrdiff_t>(field(r, "#ELEM_TYPE_LIST").first), elements.begin(),
           elements.end());
  const auto [f0, f1] = field(r, "#BNDRY_FACE");
  Records first(r.begin() + static_cast<std::ptrdiff_t>(f0), r.begin() + static_cast<std::ptrdiff_t>(f1));
  Records second = first;
  // Counted from "#CUSTOM_DATA", the keyword is at 4, the face count and slots at 8, faces 1 to 9
  // at 9 to 17 and the end keyword at 18. Erasing from 13 up to the last record therefore keeps
  // faces 1 to 4 and the end keyword.
  first[8] = ints(4, 4);  // faces 1-4 here, 5-9 in the second field
  first.erase(first.begin() + 13, first.end() - 1);
  second[8] = ints(5, 4);
  // Drops faces 1 to 4 and keeps 5 to 9. The two counts, 4 and 5, add up to the 9 faces the header
  // still promises for the region.
  second.erase(second.begin() + 9, second.begin() + 13);
  r.erase(r.begin() + static_cast<std::ptrdiff_t>(f0), r.begin() + static_cast<std::ptrdiff_t>(f1));
  // Both pieces are inserted at the same position, so the one inserted last, `first`, ends up in
  // front.
  r.insert(r.begin() + static_cast<std::ptrdiff_t>(f0), second.begin(), second.end());
  r.insert(r.begin() + static_cast<std::ptrdiff_t>(f0), first.begin(), first.end());
  clear_output();
  ASSERT_EQ(run(r), 0) << out();
  EXPECT_TRUE(testing_pre::GridImage::take(cord, lacell, lvcell) == want);
}

TEST_F(KvrGrid, WriterElementTypesAreTheDistinctMaterialsAscending) {
  sizes(4, 12);
  use_files("GF", {{"kvrgrid", "t.kvr"}});
  // Four cells but three distinct materials: sorted they are -2, 1 and 3. The repeated 3 must be
  // written once and the negative number must come first.
  const std::int32_t materials[] = {3, 1, 3, -2};
  for (int c = 1; c <= 4; ++c) {
    lacell(c) = materials[c - 1];
    for (int k = 1; k <= 4; ++k) lvcell(k, c) = k;
  }
  pre::allocate_regions({}, {}, -1);
  ASSERT_EQ(write_kvr(), 0);
  const Records r = load("t.kvr");
  const std::size_t k = find(r, text("#ELEM_TYPE_LIST"));
  // The number of element types is written twice, in the header and in the type field, and both
  // must be 3.
  EXPECT_EQ(r[find(r, text("#KVR_GRID_HEADER")) + 4], ints(3));
  EXPECT_EQ(r[k + 2], ints(3));
  // Each type record is the material number followed by an 80-character name made from that
  // number, with its sign kept.
  EXPECT_EQ(r[k + 3], ints(-2) + text(" MAT-2"));
  EXPECT_EQ(r[k + 4], ints(1) + text(" MAT1"));
  EXPECT_EQ(r[k + 5], ints(3) + text(" MAT3"));
  EXPECT_EQ(r.back(), text("#ENDFILE"));
  EXPECT_EQ(out(), "");
}

}  // namespace
