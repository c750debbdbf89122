// The geometry file read back: record count and framing, the index arrays'
// ends, the renumbering a permutation that keeps the control volumes, and
// "MAT_CVG"; the serial dimension file against a hand-checked text; the
// material checks that stop the writer.
#include <algorithm>
#include <numeric>

#include "pre/output/output_harness.hpp"

namespace {

using testing_pre::ints;
using testing_pre::reals;

// One grid for the read-back test with what geom must hold for it: the total volume and the
// material numbers.
struct GeomCase {
  const char* name;
  // A builder rather than a finished grid, so each grid is made only when its case runs.
  std::function<testing_pre::FixtureGrid()> grid;
  double volume;
  // In the order the file lists them, not the fixture's: fluid_and_solid assigns {1, -1} but its
  // case expects {-1, 1}, so the solid takes position 1 and the fluid position 2.
  std::vector<std::int32_t> materials;
};

// Two hexahedra, fluid 1 at x < 1 and solid -1 beyond, an interface
// domain between them and a wall domain on each material's outer faces.
testing_pre::FixtureGrid fluid_and_solid() {
  // Two unit cells give twelve vertices: eight with x <= 1 go to low and the four at x = 2 to
  // high.
  testing_pre::FixtureGrid g = testing_pre::hex_block(2, 1, 1);
  g.materials = {1, -1};
  g.domains.clear();
  std::vector<std::int32_t> low, high;
  for (std::int32_t v = 1; v <= static_cast<std::int32_t>(g.points.size()); ++v)
    (g.points[static_cast<std::size_t>(v - 1)][0] <= 1.0 ? low : high).push_back(v);
  // The four vertices at x = 1 are already in low. Adding them to high as well puts them in all
  // three domains, as each domain needs the full corners of its faces.
  const std::vector<std::int32_t> mid = g.vertices_at(0, 1);
  high.insert(high.end(), mid.begin(), mid.end());
  std::sort(high.begin(), high.end());
  g.domains.push_back({"between", module_boundary::kind_interface, mid});
  g.domains.push_back({"fluid wall", module_boundary::kind_unset, low});
  const std::int32_t unset = module_boundary::kind_unset;
  g.domains.push_back({"solid wall", unset, high, {unset, 2, unset, unset}});
  return g;
}

// Adds nothing to OutputTest but the suite's name; the inherited tear-down resets the global wall
// distances and the console input after each test.
class GeometryFile : public testing_pre::OutputTest {};

TEST_F(GeometryFile, ReadsBackAsTheSolverExpects) {
  const GeomCase cases[] = {
      {"2 x 2 x 2 hexahedra", [] { return testing_pre::hex_block(2, 2, 2); }, 8.0, {1}},
      {"two materials with an interface", fluid_and_solid, 2.0, {-1, 1}},
  };
  for (const GeomCase& k : cases) {
    SCOPED_TRACE(k.name);
    clear_output();
    // The cases run in one directory, so a distance file left by the first must not be there for
    // the second, whose grid differs. Removing a file that does not exist is harmless.
    std::filesystem::remove("distance");
    // Here -1 means that no stop was raised; the tests of failures expect 1.
    ASSERT_EQ(stop_status([&] {
                run_to_pairs(k.grid());
                run_outputs();
              }),
              -1)
        << out() << err();
    const auto r = testing_pre::read_records("geom");
    const std::int32_t nmat = ints(r.at(0)).at(0), nb = module_boundary::NBCDOM;
    // Six leading records, 14 for each material, three ahead of the boundary data, three for each
    // domain and one closing renumbering: 6 + 3 + 1 = 10 fixed ones. Two materials give 38 + 3 nb.
    ASSERT_EQ(r.size(), static_cast<std::size_t>(10 + 14 * nmat + 3 * nb));
    EXPECT_EQ(ints(r[1]), k.materials);
    EXPECT_EQ(ints(r[2]).back(), c.NCV);       // MAT_CVIDX
    EXPECT_EQ(ints(r[3]).back(), c.NCV);       // MAT_NCVIDX
    EXPECT_EQ(ints(r[4]).front(), c.NCV);      // MAT_DCIDX from NCV
    EXPECT_EQ(ints(r[4]).back(), c.NALLCV);
    EXPECT_EQ(ints(r[5]).back(), c.NCVFAC);    // MAT_CFIDX
    // Vertex control volumes of every material: their volumes fill the grid.
    double volume = 0;
    std::vector<std::int32_t> new_to_old;
    for (std::int32_t m = 0; m < nmat; ++m) {
      // Each material's block starts 14 records after the one before: 6 for the first, 20 for the
      // second. The offsets below count from its head record.
      const std::size_t at = 6 + 14 * static_cast<std::size_t>(m);
      const auto head = ints(r[at]);
      EXPECT_EQ(head[0], m + 1);
      const auto old = ints(r[at + 1]);
      // head[1] and head[2] are the first and last new numbers, both included, hence the + 1.
      EXPECT_EQ(old.size(), static_cast<std::size_t>(head[2] - head[1] + 1));
      // Appending in material order makes position i hold the old number of new control volume i +
      // 1; the inverse check and the MAT_CVG comparison below rely on this.
      new_to_old.insert(new_to_old.end(), old.begin(), old.end());
      for (const double v : reals(r[at + 3])) volume += v;
      EXPECT_EQ(reals(r[at + 4]).size(), 3 * old.size());
      EXPECT_EQ(ints(r[at + 11]).size(), 2 * static_cast<std::size_t>(ints(r[at + 10])[2] - ints(r[at + 10])[1] + 1));
    }
    EXPECT_NEAR(volume, k.volume, 1e-12);
    const auto old_to_new = ints(r.back());
    ASSERT_EQ(old_to_new.size(), static_cast<std::size_t>(c.NALLCV));
    // Sorted, a permutation of 1..NALLCV must equal the identity, so a number used twice or left
    // out shows up here.
    std::vector<std::int32_t> sorted = old_to_new, identity(old_to_new.size());
    std::sort(sorted.begin(), sorted.end());
    std::iota(identity.begin(), identity.end(), 1);
    EXPECT_EQ(sorted, identity);
    // The two maps must be inverse: if new_to_old[0] is 5, old_to_new[4] must be 1. This covers
    // the vertex control volumes; the entries beyond NCV are held only by the permutation check.
    for (std::size_t i = 0; i < new_to_old.size(); ++i)
      EXPECT_EQ(old_to_new[static_cast<std::size_t>(new_to_old[i] - 1)], static_cast<std::int32_t>(i + 1));
    const auto cvg = testing_pre::read_records("MAT_CVG");
    ASSERT_EQ(cvg.size(), 2u);
    EXPECT_EQ(ints(cvg[0]), std::vector<std::int32_t>{c.NCV});
    EXPECT_EQ(ints(cvg[1]), new_to_old);
  }
}

TEST_F(GeometryFile, InterfacePartnersAreNewFaceNumbersOnTheOtherMaterial) {
  run_to_pairs(fluid_and_solid());
  run_outputs();
  const auto r = testing_pre::read_records("geom");
  const std::int32_t nmat = 2, nb = module_boundary::NBCDOM;
  const std::size_t bc = 6 + 14 * nmat;
  // Two entries for each domain: the first sides fill positions 0 to nb - 1, the second sides the
  // next nb.
  const auto matidx = ints(r[bc + 2]);
  std::int32_t interface = 0;
  for (std::int32_t b = 1; b <= nb; ++b)
    if (module_boundary::bc_kind_table(0, b) == module_boundary::kind_interface) interface = b;
  // Zero means no interface was found, and interface - 1 would then index far out of range below.
  ASSERT_GT(interface, 0);
  // One side on the fluid (position 2), the partners on the solid (1), or
  // the other way round.
  const std::int32_t first = matidx[static_cast<std::size_t>(interface - 1)],
                     second = matidx[static_cast<std::size_t>(nb + interface - 1)];
  // With two materials the positions must be 1 and 2 in either order; the loop below ties each
  // side to its faces.
  EXPECT_EQ(first + second, 3);
  // Three records come before the domains' triples. Here bc is 34, so domain 1 starts at 37, its
  // own faces are in 38 and their partners in 39.
  const std::size_t at = bc + 3 + 3 * static_cast<std::size_t>(interface - 1);
  const auto own = ints(r[at + 1]), partner = ints(r[at + 2]);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(own.empty());
  // The material (position in MAT_NO) whose face range holds new face f.
  const auto cfidx = ints(r[5]);
  // cfidx[1] is the last face of the first material, so this split works for two materials only.
  const auto material_of = [&](std::int32_t f) { return f <= cfidx[1] ? 1 : 2; };
  for (std::size_t i = 0; i < own.size(); ++i) {
    EXPECT_EQ(material_of(own[i]), first) << own[i];
    EXPECT_EQ(material_of(partner[i]), second) << partner[i];
  }
}

TEST_F(GeometryFile, SerialDimensionFileOfTheTwoByTwoByTwoBlock) {
  run_to_pairs(testing_pre::hex_block(2, 2, 2));
  run_outputs();
  pre::GridCounts serial = c;
  // Cleared on a copy, leaving the fixture's counts as they were; the text expects NNBCTOT to be
  // 0.
  serial.NBCTOT = 0;
  ::write_dimen(serial, 1, 0);
  // 27 vertices, 8 cells, 12 inner and 24 boundary faces, 54 edges; every
  // side's 9 vertices one wall sub-face each; 6 faces at every control volume.
  const std::string golden =
      "      INTEGER,PARAMETER :: MXVRTX  =        27, NNVRTX =        27\n"
      "      INTEGER,PARAMETER :: MXCELL  =         8, NNCELL =         8\n"
      "      INTEGER,PARAMETER :: MXCELB  =        32, NNCELB =        32\n"
      "      INTEGER,PARAMETER :: MXFACE  =        36, NNFACE =        36\n"
      "      INTEGER,PARAMETER :: MXEDGE  =        54, NNEDGE =        54\n"
      "      INTEGER,PARAMETER :: MXCVIN  =        27, NNCVIN =        27\n"
      "      INTEGER,PARAMETER :: MXCV    =        27, NNCV   =        27\n"
      "      INTEGER,PARAMETER :: MXALLCV =        81, NNALLCV=        81\n"
      "      INTEGER,PARAMETER :: MXCVFAC =       108, NNCVFAC=       108\n"
      "      INTEGER,PARAMETER :: MXSSFBC =        54, NNSSFBC=        54\n"
      "      INTEGER,PARAMETER :: MXCOMP  =         1, NNCOMP =         0\n"
      "      INTEGER,PARAMETER :: MXRANS  =         1, NNRANS =         0\n"
      "      INTEGER,PARAMETER :: MXMAT   =         1, NNMAT  =         1\n"
      "      INTEGER,PARAMETER :: MAXIE   =         6, NNIE   =         6\n"
      "      INTEGER,PARAMETER :: MXBCINL =         1, NNBCINL=         0\n"
      "      INTEGER,PARAMETER :: MXBCWAL =        54, NNBCWAL=        54\n"
      "      INTEGER,PARAMETER :: MXBCCYC =         1, NNBCCYC=         0\n"
      "      INTEGER,PARAMETER :: MXBCOUT =         1, NNBCOUT=         0\n"
      "      INTEGER,PARAMETER :: MXBCSYM =         1, NNBCSYM=         0\n"
      "      INTEGER,PARAMETER :: MXBCTCI =         1, NNBCTCI=         0\n"
      "      INTEGER,PARAMETER :: MXBCTOT =         1, NNBCTOT=         0\n"
      "      ! Scalar Array Dimension\n"
      "      INTEGER,PARAMETER :: KRANS   =         0\n"
      "      INTEGER,PARAMETER :: MXCVINR =         1\n"
      "      INTEGER,PARAMETER :: MXCVR   =         1\n"
      "      INTEGER,PARAMETER :: MXALLCVR=         1\n"
      "      INTEGER,PARAMETER :: MXCVFACR=         1\n"
      "      INTEGER,PARAMETER :: MXSSFBCR=         1\n"
      "      ! Euler two Phase : Second Pahse Dimension\n"
      "      INTEGER,PARAMETER :: KE2P    =         0\n"
      "      INTEGER,PARAMETER :: MXCVIN2 =         1\n"
      "      INTEGER,PARAMETER :: MXCV2   =         1\n"
      "      INTEGER,PARAMETER :: MXALLCV2=         1\n"
      "      INTEGER,PARAMETER :: MXCVFAC2=         1\n"
      "      INTEGER,PARAMETER :: MXSSFBC2=         1\n";
  // The counts tie together: 8 + 24 = 32 for MXCELB, 27 + 54 = 81 for MXALLCV, 54 edges + 54
  // sub-faces = 108 for MXCVFAC. A corner has 3 edges and 3 sub-faces, the centre 6 edges, so
  // MAXIE is 6. Where an NN count is 0 its MX size is still 1.
  EXPECT_EQ(read_file("dimen.h_serial"), golden);
  EXPECT_TRUE(out().ends_with("     ###    dimen.h_serial file has been created successfully\n")) << out();
}

TEST_F(GeometryFile, ScalarSwitchGivesTheRawCountsAndAFailedOpenStops) {
  // Made-up counts that still fit together: 12 control volumes and 8 sub-faces give NALLCV = 20.
  pre::GridCounts n;
  n.NCVIN = n.NCV = 12;
  n.NALLCV = 20;
  n.NCVFAC = 40;
  n.NSSFBC = 8;
  // With 1, 0 the first set of scalar sizes takes the real counts, 20 for MXALLCVR, while the
  // second set stays at 1.
  const std::string text = pre::dimension_text(n, 1, 0);
  EXPECT_NE(text.find("      INTEGER,PARAMETER :: MXALLCVR=        20\n"), std::string::npos);
  EXPECT_NE(text.find("      INTEGER,PARAMETER :: MXALLCV2=         1\n"), std::string::npos);
  // A directory under the temporary name makes the open fail whatever the user's permissions.
  std::filesystem::create_directory("dimen.h_serial.tmp");
  EXPECT_EQ(stop_status([&] { ::write_dimen(n, 1, 0); }), 1);
  EXPECT_NE(out().find("### error : file: dimen.h_serial, open error\n iostat ="), std::string::npos) << out();
  EXPECT_FALSE(std::filesystem::exists("dimen.h_serial"));
}

TEST_F(GeometryFile, BoundaryOverTwoMaterialsStops) {
  // Two fluids: one wall domain over both materials' outer faces.
  const testing_pre::FixtureGrid f = testing_pre::two_materials(true, 1, 2);
  // Both stages run inside the lambda, so the message check below is what shows that list_material
  // raised the stop.
  EXPECT_EQ(stop_status([&] {
              run_to_pairs(f);
              run_outputs();
            }),
            1);
  EXPECT_NE(err().find("  *** ERR ***  The One BC cannot corss on different Materials "), std::string::npos) << err();
  EXPECT_NE(err().find("STOP list_material"), std::string::npos) << err();
  EXPECT_FALSE(std::filesystem::exists("geom"));
}

}  // namespace

namespace {

TEST_F(GeometryFile, StreamedRecordsAreFramedAsTheRuntimeFramesThem) {
  const std::vector<std::int32_t> a = {1, -2, 3};
  {
    pre::OutputFile f("streamed");
    // The length is given in bytes before the data: three 4-byte integers make 12.
    f.begin(12);
    for (const std::int32_t v : a) f.put(v);
    // An empty record still has its two length words, so it must match the empty span written
    // below.
    f.begin(0);
    f.record(std::span<const std::int32_t>(a));
    // Puts the finished file under its final name; the last check confirms that no temporary is
    // left.
    f.commit();
  }
  runtime::RecordWriter w;
  ASSERT_EQ(w.open("whole"), 0);
  w.write(std::as_bytes(std::span<const std::int32_t>(a)));
  w.write(std::span<const std::byte>());
  w.write(std::as_bytes(std::span<const std::int32_t>(a)));
  ASSERT_EQ(w.close(), 0);
  EXPECT_EQ(read_file("streamed"), read_file("whole"));
  EXPECT_FALSE(std::filesystem::exists("streamed.tmp"));
}

TEST_F(GeometryFile, FailedOpenLeavesTheEarlierFileAndStops) {
  write_file("geom", "earlier");
  std::filesystem::create_directory("geom.tmp");
  // Constructing the object is enough to stop, before any record is begun. As output goes to
  // geom.tmp first, the earlier geom keeps its content.
  EXPECT_EQ(stop_status([] { pre::OutputFile f("geom"); }), 1);
  EXPECT_NE(err().find(" ### ERR : file geom write error"), std::string::npos) << err();
  EXPECT_EQ(read_file("geom"), "earlier");
}

}  // namespace
