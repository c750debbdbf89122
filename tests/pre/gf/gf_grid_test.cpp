// The boundary-file and vertex-file readers and the storing of boundary
// domains: the gfortran-made files, the listing, and every check.
#include <array>
#include <vector>

#include "control/build.hpp"
#include "control/module_debug.hpp"
#include "control/module_io.hpp"
#include "control/units.hpp"
#include "gf_fixture.hpp"
#include "pre/gf/gf_grid.hpp"
#include "pre/gf/strdomain.hpp"

namespace {

using testing_gf::AsciiFile;
using testing_gf::contains;
using testing_gf::fixtures;
using I1 = runtime::farray<std::int32_t, 1>;
using I2 = runtime::farray<std::int32_t, 2>;

// Runs the boundary and vertex readers on small files and checks the returned status, the stored
// lists, the messages and the console listing. GridReaders points two file table slots at b.gf and
// v.gf. A test then writes or copies the file, sets the control groups with groups() where the
// default three do not fit, and calls read(), or read_vertices() in the derived VertexReader.
// Storing boundary domains needs bc_counter at 1 and leaves it at 2, so a second successful read
// in one test needs it put back.
constexpr std::array<const char*, 6> single_kinds = {"*BC_INLT", "*BC_WALL", "*BC_MWAL",
                                                     "*BC_SYMT", "*BC_FREE", "*BC_BODY"};

// A boundary file of the ASCII form: the six vertex lists, then the pairs.
std::string boundary_file(const std::array<std::vector<std::int64_t>, 6>& lists,
                          const std::vector<std::int64_t>& pairs = {}) {
  AsciiFile f;
  f.set({"boundaries"});
  for (std::size_t k = 0; k < lists.size(); ++k) {
    // An empty list still gets its header, with count 0 and no value lines, so the file carries
    // all seven keywords and the set is complete.
    f.item("#INT_ARY", single_kinds[k], "list", 1, static_cast<int>(lists[k].size()));
    if (!lists[k].empty()) f.ints(lists[k]);
  }
  // Pairs lie flat in the vector, so its length must be even: six numbers give a count of 3 with 2
  // values each.
  f.item("#INT_ARY", "*BC_CYCL", "pairs", 2, static_cast<int>(pairs.size() / 2));
  if (!pairs.empty()) f.ints(pairs);
  return f.end().str();
}

class GridReaders : public testing_gf::GfTest {
 protected:
  // The control file's boundary groups.
  I1 bc_no;
  // groups() fills row 2 only. A nonzero value there asks for side lists, which makes a file
  // without them an error.
  I2 bc_side;
  // Storing changes this through BoundaryGroups: it goes from 1 to 2 on success, and a call that
  // finds 0 or 2 stops the program with status 231.
  int bc_counter = 1;  // the boundary reader has run
  // The boundary-domain lists the readers fill.
  I1 vidx, vrtx, sidx, side;

  void SetUp() override {
    GfTest::SetUp();
    control::set_build(control::Build::pre);
    // Unit 0 is standard error, so the readers' own messages land in err() beside those of the
    // library.
    control::err_unit = 0;
    module_io::reset();
    module_io::counter = 2;
    // Slot 4 names the file for read_boundary and slot 3 the one for read_novertex. Tests redirect
    // a reader by changing the name alone.
    module_io::file_table[4].unit = 15;
    module_io::file_table[4].name = "b.gf";
    module_io::file_table[3].unit = 14;
    module_io::file_table[3].name = "v.gf";
    module_debug::reset();
    // Three groups suit the three domains of boundary.u.gf. The number of groups must equal the
    // number of domains in the file, so tests with other files call groups() again.
    groups({1, 2, 3});
  }
  void TearDown() override {
    module_io::reset();
    module_debug::reset();
    GfTest::TearDown();
  }
  // sides is either empty, which gives 0 for every group, or at least as long as numbers, as both
  // are indexed by the same k. The farrays count from 1 and the vectors from 0, hence k - 1.
  void groups(const std::vector<std::int32_t>& numbers, const std::vector<std::int32_t>& sides = {}) {
    const auto n = static_cast<std::int64_t>(numbers.size());
    bc_no.allocate(n);
    bc_side.allocate(2, n);
    for (std::int64_t k = 1; k <= n; ++k) {
      bc_no(k) = numbers[static_cast<std::size_t>(k - 1)];
      bc_side(2, k) = sides.empty() ? 0 : sides[static_cast<std::size_t>(k - 1)];
    }
  }
  // nvrtx is the highest vertex number accepted and mlist the capacity for one list. The groups
  // are wrapped anew on each call, so their count follows the latest groups().
  int read(int nvrtx = 10, int mlist = 8) {
    const module_boundary::BoundaryGroups g{static_cast<int>(bc_no.size()), bc_no, bc_side, bc_counter};
    module_boundary::DomainLists lists{vidx, vrtx, sidx, side};
    // Starts at -1 so that a reader returning without setting it cannot pass for success (0) or
    // failure (1).
    int ierr = -1;
    gf::read_boundary(nvrtx, mlist, g, lists, ierr);
    return ierr;
  }
  static std::vector<std::int32_t> values(const I1& a) { return {a.span().begin(), a.span().end()}; }
};

TEST_F(GridReaders, BoundaryFileOfGfortranBecomesDomainsInKindOrder) {
  std::filesystem::copy_file(fixtures + "boundary.u.gf", "b.gf");
  ASSERT_EQ(read(), 0) << err();
  EXPECT_EQ(err(), "");
  // Running ends after a leading 0: domain 3 covers entries 8 to 15 of vrtx, which is two vertices
  // for each of four pairs.
  EXPECT_EQ(values(vidx), (std::vector<std::int32_t>{0, 3, 7, 15}));
  // The periodic domain: the first vertex of every pair, then the partners.
  EXPECT_EQ(values(vrtx), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(values(sidx), (std::vector<std::int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(side.size(), 0);
  EXPECT_EQ(gf::nfile_comment, 1);
  EXPECT_EQ(gf::file_comment[0], "boundary file");
  const std::string listing =
      "    IN GF FORMAT\n"
      "  1     3 :INLET           \n"
      "  2     4 :WALL            \n"
      "  7     8 :PERIODIC        \n"
      "\n\n"
      "IN TEBA FORMAT  \n"
      "    1 <     1 INLET           \n"
      "    2 <     2 WALL            \n"
      "    3 <     7 PERIODIC        \n";
  // Only the tail is compared, because the library's trace comes first. Without this check a short
  // output would make the unsigned difference below wrap round and substr throw.
  ASSERT_GE(out().size(), listing.size());
  EXPECT_EQ(out().substr(out().size() - listing.size()), listing);
  // This notice appears although the read succeeded, so it is no sign of failure by itself.
  EXPECT_TRUE(contains(out(), "INCOMPLETE SET, DISCARD DATA"));
  EXPECT_EQ(bc_counter, 2);
}

TEST_F(GridReaders, DebugSwitchOneDumpsTheDomainForm) {
  std::filesystem::copy_file(fixtures + "boundary.u.gf", "b.gf");
  module_debug::debug_switch(1) = 1;
  ASSERT_EQ(read(), 0);
  const std::string head = " : iter =         0, time = 0.00000E+00\n";
  EXPECT_TRUE(contains(out(), "array nobdmn/read_boundary" + head + "         1:         1\n"
                              "         2:         2\n         3:         3\n\n"));
  EXPECT_TRUE(contains(out(), "array ivbdmn/read_boundary" + head + "         1:         0\n"
                              "         2:         3\n         3:         7\n         4:        15\n\n"));
  EXPECT_TRUE(contains(out(), "array lvbdmn/read_boundary" + head + "         1:         1\n"));
  EXPECT_TRUE(contains(out(), "        15:         8\n\n"));
}

TEST_F(GridReaders, WallAndSymmetricListsOnlyGiveTwoDomains) {
  put_bytes("b.gf", boundary_file({{{}, {4, 5, 6}, {}, {7, 8, 9, 10}, {}, {}}}));
  // Groups name domains by their position among the kinds present, not by kind: the symmetric list
  // is the fourth kind but becomes domain 2.
  groups({1, 2});
  ASSERT_EQ(read(), 0) << err();
  EXPECT_EQ(values(vidx), (std::vector<std::int32_t>{0, 3, 7}));
  EXPECT_EQ(values(vrtx), (std::vector<std::int32_t>{4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(GridReaders, GroupMatchingNoDomainGetsEmptyLists) {
  put_bytes("b.gf", boundary_file({{{}, {4, 5, 6}, {}, {7, 8, 9, 10}, {}, {}}}));
  groups({2, 5});
  ASSERT_EQ(read(), 0) << err();
  // Group 2 takes the four vertices of the second domain. Group 5 matches none, so its end repeats
  // the 4 and its range is empty. Two groups against two domains still pass the count check.
  EXPECT_EQ(values(vidx), (std::vector<std::int32_t>{0, 4, 4}));
  EXPECT_EQ(values(vrtx), (std::vector<std::int32_t>{7, 8, 9, 10}));
  EXPECT_EQ(err(), "");
}

TEST_F(GridReaders, FaultsOfTheBoundaryFile) {
  const std::string closing = " (read_boundary)\n";
  // err is the whole message text expected, while out is only the end of the console text and is
  // not checked when empty.
  struct Case {
    std::string file;
    std::vector<std::int32_t> numbers, sides;
    std::string err, out;
  };
  // Each case breaks one rule. The limit of 10 in the messages is the default nvrtx of read(), so
  // 0 and 11 are the nearest numbers outside the range. A domain needs at least three vertices, so
  // two are refused.
  const std::vector<Case> cases = {
      {boundary_file({{{1, 2, 3}, {}, {}, {}, {}, {}}}), {1, 2}, {},
       closing,
       " Number of Boundary Condistions are different.\n Control  file   >>           2\n"
       " GF       file   >>           1\n"},
      {boundary_file({{{1, 2}, {}, {}, {}, {}, {}}}), {1}, {},
       "  ### error : data error\n no. of vertices =           2\n it must be > 2\n"
       " boundary domain no. =           1\n name of boundary file =b.gf\n" + closing,
       ""},
      {boundary_file({{{1, 2, 3}, {3, 0, 4}, {}, {}, {}, {}}}), {1, 2}, {},
       "  ### error-3 : data error\n vertex no. =           0\n it must be > 0 and <=          10\n"
       " boundary domain no. =           2\n name of boundary file =b.gf\n" + closing,
       ""},
      {boundary_file({{{1, 2, 11}, {}, {}, {}, {}, {}}}), {1}, {},
       "  ### error-3 : data error\n vertex no. =          11\n it must be > 0 and <=          10\n"
       " boundary domain no. =           1\n name of boundary file =b.gf\n" + closing,
       ""},
      // The boundary file carries no side lists.
      {boundary_file({{{1, 2, 3}, {}, {}, {}, {}, {}}}), {1}, {1},
       "  ### error : data error\n the boundary domain has no additional information about side of the face\n"
       " boundary domain no. =           1\n name of boundary file =b.gf\n (module_boundary)    (strdomain)\n" +
           closing,
       ""},
  };
  for (const Case& c : cases) {
    module_io::file_table[4].name = "b.gf";
    put_bytes("b.gf", c.file);
    groups(c.numbers, c.sides);
    // Put back for each case, since storing stops the program on any state left at 2 by an earlier
    // one.
    bc_counter = 1;
    // The messages are compared whole, so those of the previous case must be gone.
    clear_output();
    EXPECT_EQ(read(), 1);
    EXPECT_EQ(err(), c.err);
    if (!c.out.empty()) {
      ASSERT_GE(out().size(), c.out.size());
      EXPECT_EQ(out().substr(out().size() - c.out.size()), c.out);
    }
  }
}

TEST_F(GridReaders, FileWithoutACompleteSetOrUnusableIsRefused) {
  // Only one of the seven keywords is present, so no set is complete when the end of the file is
  // reached, and the read turns fatal.
  put_bytes("b.gf", AsciiFile().set().item("#INT_ARY", "*BC_INLT", "x", 1, 3).ints({1, 2, 3}).end().str());
  EXPECT_EQ(read(), 1);
  EXPECT_TRUE(contains(out(), "GFALL: INCOMPLETE READ (END OF FILE)"));
  EXPECT_EQ(err(), testing_gf::padded(" ## SUBROUTINE GFALL : FATAL      ERROR OCCURENCE; RETURNED") +
                       " (read_boundary)\n");

  // A list longer than the capacity.
  clear_output();
  put_bytes("b.gf", boundary_file({{{1, 2, 3, 4}, {}, {}, {}, {}, {}}}));
  // Four inlet vertices against a capacity of three.
  EXPECT_EQ(read(10, 3), 1);
  EXPECT_TRUE(contains(err(), "INSUFFICIENT ARRAY SIZE"));

  // A name too long for the library is not opened under a shorter one.
  clear_output();
  const std::string name(70, 'b');
  // A readable file waits under the first 60 letters, so a shortened name would open it. The
  // status alone could not tell, as one domain against three groups also gives 1; the full name in
  // the message does.
  put_bytes(name.substr(0, 60), boundary_file({{{1, 2, 3}, {}, {}, {}, {}, {}}}));
  module_io::file_table[4].name = name;
  EXPECT_EQ(read(), 1);
  EXPECT_TRUE(contains(err(), " [" + name + "]"));
  EXPECT_TRUE(contains(err(), " (read_boundary)\n"));

  clear_output();
  module_io::file_table[4].name = "absent.gf";
  EXPECT_EQ(read(), 1);
  EXPECT_TRUE(contains(err(), " CANNOT OPEN THE SPECIFIED FILE."));
  // A failed open must not leave an empty file behind.
  EXPECT_FALSE(exists("absent.gf"));
}

// A list item whose count passes the capacity and which carries no values
// (its second size 0) is refused before either reader counts through its
// lists by it.
TEST_F(GridReaders, CountWithoutValuesBeyondTheCapacityIsRefused) {
  const std::string fatal = testing_gf::padded(" ## SUBROUTINE GFRD  : FATAL      ERROR OCCURENCE; RETURNED") +
                            testing_gf::padded(" INSUFFICIENT ARRAY SIZE. DATA HAS NOT BEEN READ IN.") +
                            testing_gf::padded(" ## SUBROUTINE GFALL : FATAL      ERROR OCCURENCE; RETURNED");
  // One vertex list and the pair list, so both header shapes are tried.
  for (const std::string_view kind : {"*BC_WALL", "*BC_CYCL"}) {
    SCOPED_TRACE(kind);
    // The chosen kind announces 1000000 entries of 0 values each. The product is 0, so no value
    // lines follow and the file is well formed, and only a check of the count itself can refuse
    // it. The other kinds are plainly empty.
    const auto sizes = [kind](std::string_view k, int num2) {
      return k == kind ? std::pair{0, 1000000} : std::pair{num2, 0};
    };
    AsciiFile f;
    f.set();
    for (const char* k : single_kinds) f.item("#INT_ARY", k, "list", sizes(k, 1).first, sizes(k, 1).second);
    f.item("#INT_ARY", "*BC_CYCL", "pairs", sizes("*BC_CYCL", 2).first, sizes("*BC_CYCL", 2).second);
    put_bytes("b.gf", f.end().str());
    clear_output();
    EXPECT_EQ(read(), 1);
    EXPECT_EQ(err(), fatal + " (read_boundary)\n");
  }
}

TEST_F(GridReaders, StoringIsGuardedByTheBoundaryReader) {
  put_bytes("b.gf", boundary_file({{{1, 2, 3}, {}, {}, {}, {}, {}}}));
  groups({1});
  bc_counter = 0;
  EXPECT_EQ(stop_status([&] { read(); }), 231);
  EXPECT_TRUE(contains(out(), " ### program error -1- (module_boundary)    (strdomain)(modutl_chkset)\n"));
  // Once only.
  bc_counter = 1;
  clear_output();
  // This success moves the counter from 1 to 2, which is what stops the identical call after it.
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(stop_status([&] { read(); }), 231);
}

TEST_F(GridReaders, StoringChecksTheDomainForm) {
  // One domain with three vertices and no sides. The offset arrays start at index 0, so entry 1 is
  // the end of domain 1.
  I1 nobdmn(1), ivbdmn(runtime::bounds(0, 1)), lvbdmn(3), icbdmn(runtime::bounds(0, 1)), lcbdmn(0);
  nobdmn(1) = 1;
  ivbdmn(1) = 5;  // beyond the three vertices
  groups({1});
  const module_boundary::BoundaryGroups g{1, bc_no, bc_side, bc_counter};
  module_boundary::DomainLists lists{vidx, vrtx, sidx, side};
  int ierr = -1;
  module_boundary::strdomain("b.gf", 0, 1, 3, 6, nobdmn, ivbdmn, lvbdmn, icbdmn, lcbdmn, 1, g, lists, ierr);
  EXPECT_EQ(ierr, 1);
  // The upper limit of 3 is the vertex count passed in. The text ends with strdomain's own line,
  // as no reader is there to add its name.
  EXPECT_EQ(err(), "  ### error : data error\n ivbdmn : entry           1 =           5\n"
                   " it must be >=           0 and <=           3\n (module_boundary)    (strdomain)\n");
}

class VertexReader : public GridReaders {
 protected:
  // Room for ten vertices and three cells of up to eight corners, matching the default capacities
  // of read_vertices().
  runtime::farray<double, 2> cord{3, 10};
  I1 lacell{3};
  I2 lvcell{8, 3};
  int read_vertices(int mcell = 3, int mvrtx = 10) {
    // A value the reader does not leave behind, so that finding 1 afterwards proves it set the
    // materials.
    lacell.fill(5);
    int ierr = -1;
    gf::read_novertex(mcell, mvrtx, cord, lacell, lvcell, ierr);
    return ierr;
  }
};

TEST_F(VertexReader, VertexFileOfGfortran) {
  std::filesystem::copy_file(fixtures + "vertex.u.gf", "v.gf");
  ASSERT_EQ(read_vertices(), 0) << err();
  for (int i = 1; i <= 8; ++i) {
    // The bits of i - 1 pick the corner of a cube with edge 0.5: vertex 6 gives 5, binary 101,
    // hence (0.5, 0, 0.5).
    EXPECT_EQ(cord(1, i), 0.5 * ((i - 1) % 2)) << i;
    EXPECT_EQ(cord(2, i), 0.5 * (((i - 1) / 2) % 2)) << i;
    EXPECT_EQ(cord(3, i), 0.5 * ((i - 1) / 4)) << i;
  }
  EXPECT_EQ(cord(1, 9), 0.0);
  // The corners run round each face, not row by row, so 4 comes before 3 and 8 before 7.
  const std::vector<std::int32_t> cell = {1, 2, 4, 3, 5, 6, 8, 7};
  for (int s = 1; s <= 8; ++s) EXPECT_EQ(lvcell(s, 1), cell[static_cast<std::size_t>(s - 1)]);
  EXPECT_EQ(values(lacell), (std::vector<std::int32_t>{1, 1, 1}));
}

TEST_F(VertexReader, DoubleCoordinatesAreCastAndMaterialsSetOnFailure) {
  // The coordinates go in as a raw line because reals() writes a shorter format than this double
  // item uses. 1.5 and -3 are exact in single precision too, so the cast cannot upset the equality
  // checks.
  put_bytes("v.gf", AsciiFile()
                        .set()
                        .item("#DBL_ARY", "*GRID_3D", "xyz", 3, 1)
                        .raw("  1.50000000000000E+00  2.50000000000000E+00 -3.00000000000000E+00")
                        .item("#INT_ARY", "*NODE_3D", "cells", 4, 1)
                        .ints({1, 1, 1, 1})
                        .item("#INT_ARY", "*ELM_TYP", "types", 1, 1)
                        .ints({4})
                        .end()
                        .str());
  ASSERT_EQ(read_vertices(), 0) << err();
  EXPECT_EQ(cord(1, 1), 1.5);
  EXPECT_EQ(cord(3, 1), -3.0);
  EXPECT_TRUE(contains(err(), "THE DATA WILL BE CASTED TO THE TYPE OF THE ARGUMENT"));

  clear_output();
  module_io::file_table[3].name = "absent.gf";
  // Marks the coordinates so that the failed read can be seen to leave them alone, while the
  // materials are still set to 1.
  cord.fill(7.0);
  EXPECT_EQ(read_vertices(), 1);
  EXPECT_EQ(values(lacell), (std::vector<std::int32_t>{1, 1, 1}));
  EXPECT_EQ(cord(1, 1), 7.0);
  EXPECT_TRUE(contains(err(), " (read_novertex)\n"));
}

TEST_F(VertexReader, CountWithoutValuesBeyondTheCapacityIsRefused) {
  // The grid claims 100 vertices with 0 values each against room for 10. The other two items are
  // empty, so the grid count is the only cause of refusal.
  put_bytes("v.gf", AsciiFile()
                        .set()
                        .item("#FLT_ARY", "*GRID_3D", "xyz", 0, 100)
                        .item("#INT_ARY", "*NODE_3D", "cells", 8, 0)
                        .item("#INT_ARY", "*ELM_TYP", "types", 1, 0)
                        .end()
                        .str());
  cord.fill(7.0);
  EXPECT_EQ(read_vertices(), 1);
  EXPECT_TRUE(contains(err(), " INSUFFICIENT ARRAY SIZE. DATA HAS NOT BEEN READ IN.")) << err();
  EXPECT_TRUE(err().ends_with(" (read_novertex)\n")) << err();
  // The last column still holds the mark, so nothing was written up to the end of the array.
  EXPECT_EQ(cord(1, 10), 7.0);
}

TEST_F(VertexReader, ArraysSmallerThanTheCapacitiesAreRefused) {
  // One vertex more than cord can hold. No v.gf exists here, and the message is about the extent
  // alone, so the sizes are checked before the file is opened.
  EXPECT_EQ(read_vertices(3, 11), 1);
  EXPECT_EQ(err(), "  ### error : data error\n extent 2 of cord =                   10\n"
                   " it must be >=                   11\n (read_novertex)\n");
}

}  // namespace
