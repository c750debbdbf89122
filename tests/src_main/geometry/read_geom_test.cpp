// The geometry file read whole, and every refusal of a file that does not
// fit the dimension counts or the control file.
#include "src_main/geometry/read_geom.hpp"

#include <filesystem>
#include <functional>
#include <numeric>

#include "control/boundary/boundary_fixture.hpp"
#include "src_main/geometry/geometry_harness.hpp"

namespace {

using namespace testing_geometry;
using namespace geom_fixture;
using testing_control::rec;

// Checks that reading the geometry file gives back the grid it was written from, and that a file
// at odds with the arrays or the control data ends in the expected message and stop. The tests
// build and renumber a grid, set domains and materials, allocate the arrays and write geom before
// they call read_geom. Sizes and control data must stand before the read, because the reader
// compares the file with both. The refusal test alters the file or the control data case by case
// and compares the whole output.
class ReadGeom : public GeometryTest {
 protected:
  // The fluid/solid fixture with its control data: fluid 1 (inlet, outlet,
  // walls) and solid -1 (walls).
  NewGeometry fluid_solid() {
    const NewGeometry n = renumber(build_grid(fluid_solid_boxes(), 4));
    set_domains({inlet, outlet, wall, wall});
    set_materials({fluid(1)}, {solid(-1)});
    // The second argument is the number of boundary faces in the wall domains 3 and 4.
    allocate(n, positions_of(n, {3, 4}));
    return n;
  }
};

TEST_F(ReadGeom, FluidSolidFixtureIsReadWhole) {
  const NewGeometry n = fluid_solid();
  ASSERT_TRUE(write_geom("geom", n));
  read_geom(g_);
  EXPECT_EQ(out(), "");
  // Stops the test on a wrong count, since the checks below index the material arrays up to 2.
  ASSERT_EQ(g_.NMAT, 2);
  EXPECT_EQ(g_.MAT_NO(0), 0);
  EXPECT_EQ(g_.MAT_NO(1), -1);  // the solid first
  EXPECT_EQ(g_.MAT_NO(2), 1);
  for (int m = 0; m <= 2; ++m) {
    const auto k = static_cast<std::size_t>(m);
    EXPECT_EQ(g_.MAT_CVIDX(m), n.MAT_CVIDX[k]);
    EXPECT_EQ(g_.MAT_NCVIDX(m), n.MAT_NCVIDX[k]);
    EXPECT_EQ(g_.MAT_DCIDX(m), n.MAT_DCIDX[k]);
    EXPECT_EQ(g_.MAT_CFIDX(m), n.MAT_CFIDX[k]);
  }
  // Dummy control volumes are numbered after the NCV real ones, so this index starts at 39 for the
  // fixture and not at 0 like the others.
  EXPECT_EQ(g_.MAT_DCIDX(0), g_.NCV);
  double volume = 0.0;
  std::vector<int> seen(static_cast<std::size_t>(g_.NALLCV) + 1, 0);
  for (int i = 1; i <= g_.NALLCV; ++i) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_EQ(g_.MAT_CV(i), n.MAT_CV[k]);
    EXPECT_EQ(g_.LVRTCV(i), n.LVRTCV[k]);
    EXPECT_EQ(g_.CVVOLM(i), n.CVVOLM[k]);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(g_.CVCENT(c, i), n.CVCENT[k][static_cast<std::size_t>(c - 1)]);
    // MAT_CVINV must undo MAT_CV for the dummies too, hence the loop up to NALLCV.
    EXPECT_EQ(g_.MAT_CV(g_.MAT_CVINV(i)), i);
    ++seen[static_cast<std::size_t>(g_.MAT_CVINV(i))];
    volume += g_.CVVOLM(i);
  }
  EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), g_.NALLCV);  // a permutation
  EXPECT_NEAR(volume, 1.5, 1e-14);
  for (int f = 1; f <= g_.NCVFAC; ++f) {
    const auto k = static_cast<std::size_t>(f);
    EXPECT_EQ(g_.LVEDGE(1, f), n.LVEDGE[k][0]);
    EXPECT_EQ(g_.LVEDGE(2, f), n.LVEDGE[k][1]);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(g_.SFAREA(c, f), n.SFAREA[k][static_cast<std::size_t>(c - 1)]);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(g_.SFCENT(c, f), n.SFCENT[k][static_cast<std::size_t>(c - 1)]);
  }
  for (int b = 0; b <= 4; ++b) EXPECT_EQ(module_boundary::BC_SSFIDX(b), n.BC_SSFIDX[static_cast<std::size_t>(b)]);
  for (int b = 1; b <= 4; ++b) {
    // Material positions follow the geometry's order, solid first: domains 1 to 3 border the fluid
    // at position 2, domain 4 the solid at position 1. Both columns hold the same position here.
    EXPECT_EQ(module_boundary::BC_MATIDX(b, 1), b <= 3 ? 2 : 1) << b;
    EXPECT_EQ(module_boundary::BC_MATIDX(b, 2), b <= 3 ? 2 : 1) << b;
  }
  for (int j = 1; j <= n.BC_SSFIDX[4]; ++j) {
    EXPECT_EQ(g_.LBC_SSF(j), n.LBC_SSF[static_cast<std::size_t>(j)]);
    EXPECT_EQ(g_.LCYCSF(j), n.LCYCSF[static_cast<std::size_t>(j)]);
  }
  // The control file lists the fluid first: MAT_INDEX = (2, 1).
  EXPECT_EQ(module_material::mat_all(1).geom_index, 2);
  EXPECT_EQ(module_material::mat_all(2).geom_index, 1);
}

TEST_F(ReadGeom, OneMaterialKeepsTheVertexNumbering) {
  // A single box of 2 x 2 x 2 cells, with domain 2 on its last side and domain 1 on the other
  // five. With one material there is nothing to regroup, so the renumbering must leave the control
  // volumes in place.
  const NewGeometry n = renumber(build_grid({{1, {2, 2, 2}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1, 1, 2}}}, 2));
  set_domains({wall, wall});
  set_materials({fluid(1)}, {});
  allocate(n, positions_of(n, {1, 2}));
  ASSERT_TRUE(write_geom("geom", n));
  read_geom(g_);
  for (int i = 1; i <= g_.NCV; ++i) EXPECT_EQ(g_.MAT_CV(i), i);
  EXPECT_EQ(g_.MAT_NCVIDX(1), g_.NCV);
  EXPECT_EQ(g_.MAT_CFIDX(1), g_.NCVFAC);
  EXPECT_EQ(module_material::mat_all(1).geom_index, 1);
}

// A change to the fixture's file or control data, and what the reader then
// writes before its error stop.
struct Case {
  // The records in r are built from n beforehand, so a change to n reaches the file only if r is
  // built again with geom_records.
  NewGeometry n;
  std::vector<Record> r;
  bool write = true;
  int cut = 0;  // bytes taken off the end of the file
};
// The expected lines leave out the closing stop lines, which the loop adds according to the
// status.
struct Fault {
  const char* name;
  std::function<void(Case&)> change;
  std::string lines;
  int status = 15;
};

// Record positions of the fixture: 2 materials, 4 domains.
constexpr std::size_t mat_block = 6;          // first record of material 1
// Index 34 holds NBCDOM, after 6 leading records and the 28 of the two materials; BC_SSFIDX is at
// 35 and BC_MATIDX at 36.
constexpr std::size_t bc_records = 6 + 28;    // NBCDOM, BC_SSFIDX, BC_MATIDX
// Two lines are expected: the item with the value v found in the file, then the bound it breaks.
std::string data_error(const std::string& item, int v, const std::string& bound) {
  return rec("### error : data error") + rec("file ", "geom", ": ", item, " =", v) + rec(bound);
}

TEST_F(ReadGeom, RefusesWhatDoesNotFitWithAMessage) {
  const Fault faults[] = {
      {"a file that is not there", [](Case& c) { c.write = false; },
       rec(" ### ERR : file ", "geom", " open error") + rec("cannot open file geom: No such file or directory")},
      {"the last record missing", [](Case& c) { c.r.pop_back(); },
       rec(" ### ERR : file ", "geom", " read error at ", "MAT_CVINV") + rec("end of file geom")},
      {"a file cut inside its last record", [](Case& c) { c.cut = 10; },
       rec(" ### ERR : file ", "geom", " read error at ", "MAT_CVINV") +
           rec("damaged record in file geom at byte 16556: a record of 500 bytes runs past the end of the file")},
      {"a record shorter than its block", [](Case& c) { c.r[mat_block + 1].resize(8); },
       rec(" ### ERR : file ", "geom", " read error at ", "MAT_CV") +
           rec("record of", std::int64_t{8}, " bytes, expected", std::int64_t{48})},
      {"another grid with as many materials",
       [](Case& c) {
         // The first box now has 4 x 3 x 3 = 36 vertices, which with the solid's 12 gives 48
         // control volumes. The arrays were allocated for 39, so the reader has to refuse before
         // it fills them.
         std::vector<Box> b = fluid_solid_boxes();
         b[0].n = {3, 2, 2};
         c.n = renumber(build_grid(b, 4));
         c.r = geom_records(c.n);
       },
       data_error("MAT_NCVIDX(2)", 48, "it must be NCV = 39")},
      {"another grid with another material count",
       [](Case& c) { c.r = geom_records(renumber(build_grid(channel_boxes(), 5))); },
       data_error("the material count", 1, "it must be NMAT = 2")},
      {"MAT_NO not ascending", [](Case& c) { c.r[1] = ints({1, -1}); },
       data_error("MAT_NO(2)", -1, "it must be > MAT_NO(1) = 1")},
      {"MAT_CVIDX beyond its material", [](Case& c) { c.r[2] = ints({0, 13, 39}); },
       data_error("MAT_CVIDX(1)", 13, "it must be in 0 .. 12")},
      {"MAT_DCIDX not starting at NCV", [](Case& c) { c.r[4] = ints({0, 71, 125}); },
       data_error("MAT_DCIDX(0)", 0, "it must be 39")},
      {"MAT_CFIDX decreasing", [](Case& c) { c.r[5] = ints({0, 300, 200}); },
       data_error("MAT_CFIDX(2)", 200, "it must be >= MAT_CFIDX(1) = 300")},
      {"a face end beyond NALLCV", [](Case& c) { c.n.LVEDGE[5][1] = 126; c.r = geom_records(c.n); },
       data_error("LVEDGE(2, 5)", 126, "it must be in 1 .. 125")},
      {"a control-volume number 0", [](Case& c) { c.n.MAT_CV[3] = 0; c.r = geom_records(c.n); },
       data_error("MAT_CV(3)", 0, "it must be in 1 .. 125")},
      {"another boundary-domain count", [](Case&) { set_domains({inlet, outlet, wall}); },
       data_error("the boundary-domain count", 4, "it must be NBCDOM = 3")},
      {"BC_SSFIDX beyond NSSFBC", [](Case& c) { c.r[bc_records + 1] = ints({0, 4, 8, 60, 87}); },
       data_error("BC_SSFIDX(4)", 87, "it must be in 60 .. 86")},
      {"a material position beyond NMAT", [](Case& c) { c.r[bc_records + 2] = ints({2, 2, 2, 1, 2, 2, 3, 1}); },
       data_error("BC_MATIDX(7)", 3, "it must be in 0 .. 2")},
      {"a boundary face beyond NCVFAC", [](Case& c) { c.n.LBC_SSF[2] = 1000; c.r = geom_records(c.n); },
       data_error("LBC_SSF(2)", 1000, "it must be in 1 .. 160")},
      {"a partner face below 0", [](Case& c) { c.n.LCYCSF[1] = -1; c.r = geom_records(c.n); },
       data_error("LCYCSF(1)", -1, "it must be in 0 .. 160")},
      {"an old number beyond NALLCV", [](Case& c) { c.n.MAT_CVINV[7] = 126; c.r = geom_records(c.n); },
       data_error("MAT_CVINV(7)", 126, "it must be in 1 .. 125")},
      {"a solid number without its group", [](Case& c) { c.r[1] = ints({-2, 1}); },
       data_error("MAT_NO(1)", -2, "it must be >= minus the number of solid groups = -1")},
      {"a fluid number without its group", [](Case& c) { c.r[1] = ints({-1, 2}); },
       data_error("MAT_NO(2)", 2, "it must be <= the number of fluid groups = 1")},
      {"another number of materials in the control file",
       [](Case&) { set_materials({fluid(1), fluid(2)}, {solid(-1)}); },
       rec(" ### ERR : Material list wrong", 3, 2), 1},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    clear_output();
    // Some cases replace the domains or materials, and that control data would otherwise carry
    // over into the next case.
    reset_modules();
    Case c;
    // The sound fixture is set up anew and the change applied last, so that a case which sets
    // other control data is not overwritten.
    c.n = fluid_solid();
    c.r = geom_records(c.n);
    f.change(c);
    if (c.write) {
      ASSERT_TRUE(write_records("geom", c.r));
      // The last record, MAT_CVINV, holds 125 numbers of 4 bytes; with 10 bytes gone from the end,
      // its announced 500 bytes no longer fit in the file.
      if (c.cut > 0) std::filesystem::resize_file("geom", std::filesystem::file_size("geom") - c.cut);
    }
    EXPECT_EQ(stop_status([&] { read_geom(g_); }), f.status);
    std::string stop = rec("STOP Subroutine name: read_geom");
    // The 1 is the exit status of the process, while the 2 is the error code printed in the
    // message. Stops with status 15 print no code line.
    if (f.status == 1) stop += rec("STOP ERROR CODE NO.= ", 2, " MY_RANK= ", 0);
    EXPECT_EQ(out(), f.lines + stop);
    // A refusal must neither delete the file nor create one that was absent.
    EXPECT_EQ(std::filesystem::exists("geom"), c.write);
    // Without this, a case that writes no file could find the one left by the case before it.
    std::filesystem::remove("geom");
  }
}

// The case of the issue: two fluid groups for a geometry of one material.
TEST_F(ReadGeom, TwoFluidGroupsForOneMaterialFailWithCodeTwo) {
  // The channel has one material and five boundary domains; only domain 1 is a no-slip wall, so it
  // alone is counted in the allocation below.
  const NewGeometry n = renumber(build_grid(channel_boxes(), 5));
  set_domains({wall, inlet, outlet, symmetric, slip_wall});
  set_materials({fluid(1), fluid(2)}, {});
  allocate(n, positions_of(n, {1}));
  ASSERT_TRUE(write_geom("geom", n));
  EXPECT_EQ(stop_status([&] { read_geom(g_); }), 1);
  // The message gives the number of groups in the control file first, 2, and then the number of
  // materials in the geometry, 1.
  EXPECT_EQ(out(), rec(" ### ERR : Material list wrong", 2, 1) + rec("STOP Subroutine name: read_geom") +
                       rec("STOP ERROR CODE NO.= ", 2, " MY_RANK= ", 0));
}

}  // namespace
