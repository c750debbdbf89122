// The grid input switch: one grid in every layout gives the same arrays and
// the same KVR-Grid file; missing and unreadable files; the conversion;
// a grid made by an outside mesh generator.
#include <gtest/gtest.h>

#include <array>

#include "grid_fixture.hpp"
#include "pre/grid/kvr_grid.hpp"

namespace {

using testing_pre::Domain;
using testing_pre::GridImage;
using testing_pre::GridTest;
using testing_pre::rec;

const std::vector<Domain> wall_and_lid = {{"wall"}, {"lid"}};

// The unit cube in the cell slot order, and its faces region by region.
const std::vector<std::int32_t> cube_slots = {1,  2,  5, 4, 7, 8, 11, 10,  // hexahedron
                                              2,  3,  6, 8, 9, 12, 0, 0,   // prism
                                              12, 11, 5, 6, 2, 0,  0, 0,   // pyramid
                                              2,  8,  12, 11, 0, 0, 0, 0};  // tetrahedron
const std::vector<std::int32_t> cube_faces = {
    1, 4, 10, 7,  3, 6, 12, 9,  1, 2, 8, 7,  2, 3, 9, 8,  4, 5, 11, 10, 5, 6, 12, 11, 1, 2, 5, 4,
    2, 3, 6,  -1, 2, 6, 5, -1,                                             // wall
    7, 8, 11, 10, 8, 9, 12, -1, 8, 12, 11, -1};                            // lid

struct Layout {
  std::string format;
  std::map<std::string, std::string> files;  // kind: fixture name
};

TEST_F(GridTest, EveryLayoutGivesTheSameGridAndTheSameKvrGridFile) {
  const Layout layouts[] = {
      {"FV", {{"vertex", "unit_cube.fv"}}},
      {"SC", {{"scVrt", "unit_cube.vrt"}, {"scCel", "unit_cube.cel"}, {"scBnd", "unit_cube.bnd"}}},
      {"GF", {{"kvrgrid", "unit_cube.kvr"}}},
  };
  const std::string want_kvr = testing_pre::file_text(testing_pre::grid_fixture("unit_cube.kvr"));
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.format);
    pre::reset_grid_regions();
    std::map<std::string, std::string> names;
    for (const auto& [kind, fixture] : l.files) {
      copy_fixture(fixture, fixture);
      names[kind] = fixture;
    }
    if (l.format != "GF") names["kvrgrid"] = "out.kvr";
    use_files(l.format, names, l.format != "GF");
    set_domains(wall_and_lid);
    sizes(4, 12, 6, 20);
    ASSERT_EQ(read_grid(), 0) << out() << err();
    // The grid read again, written from the arrays just read when the
    // switch does not.
    if (l.format == "GF") {
      ASSERT_EQ(write_kvr(), 0);
    }
    const GridImage g = GridImage::take(cord, lacell, lvcell);
    EXPECT_EQ(std::vector<std::int32_t>(g.lvcell.begin(), g.lvcell.begin() + 32), cube_slots);
    EXPECT_EQ(std::vector<std::int32_t>(g.lacell.begin(), g.lacell.begin() + 4), (std::vector<std::int32_t>(4, 1)));
    EXPECT_TRUE(std::all_of(g.lvcell.begin() + 32, g.lvcell.end(), [](int v) { return v == 0; }));
    EXPECT_EQ(g.names, (std::vector<std::string>{"wall", "lid"}));
    EXPECT_EQ(g.nface, (std::vector<std::int32_t>{9, 3}));
    EXPECT_EQ(g.faces, cube_faces);
    EXPECT_EQ(cord(1, 2), 0.5);
    EXPECT_EQ(cord(3, 12), 1.0);
    EXPECT_EQ(cord(1, 13), 0.0);
    EXPECT_EQ(testing_pre::file_text(l.format == "GF" ? "unit_cube.kvr" : "out.kvr"), want_kvr);
    // The file written reads back to the same grid.
    const GridImage before = g;
    pre::reset_grid_regions();
    use_files("GF", {{"kvrgrid", l.format == "GF" ? "unit_cube.kvr" : "out.kvr"}});
    ASSERT_EQ(read_grid(), 0) << out();
    EXPECT_TRUE(GridImage::take(cord, lacell, lvcell) == before);
    EXPECT_EQ(err(), "");
    clear_output();
  }
}

TEST_F(GridTest, FieldViewProgressLines) {
  copy_fixture("unit_cube.fv", "cube.fv");
  use_files("FV", {{"vertex", "cube.fv"}});
  set_domains(wall_and_lid);
  sizes(4, 12);
  control::err_unit = 6;
  ASSERT_EQ(read_grid(), 0);
  const std::string field = "(pre_read_griddata)Reading field: ";
  EXPECT_EQ(out(), rec("(pre_read_griddata)Reading FV File...") + rec(field + "FIELDVIEW 2 5") +
                       rec(field + "CONSTANTS") + rec(field + "GRIDS") + rec(field + "Boundary Table") +
                       rec("(pre_read_griddata)Reading boundary: ", 1, pre::name80(" wall")) +
                       rec("(pre_read_griddata)Reading boundary: ", 1, pre::name80(" lid")) +
                       rec(field + "Variable Names") + rec(field + "Nodes") + rec(field + "Boundary Faces") +
                       rec("(pre_read_griddata) Reading field: ", pre::name80("Elements")) + rec("Variables") +
                       rec("FINISH READING!!!."));
}

TEST_F(GridTest, TormexFilesAreReadInOrderAndCheckedOnce) {
  for (const char* f : {"unit_cube.vrt", "unit_cube.cel", "unit_cube.bnd"}) copy_fixture(f, f);
  use_files("SC", {{"scVrt", "unit_cube.vrt"}, {"scCel", "unit_cube.cel"}, {"scBnd", "unit_cube.bnd"}});
  set_domains({{"wall"}});  // "lid" designated by no domain
  sizes(4, 12);
  EXPECT_EQ(read_grid(), 1);
  EXPECT_EQ(out(), rec("    ###    READING VERTEX FILE...") + rec("    ###    READING CELL FILE...") +
                       rec("    ###    READING BOUNDARY FILE...") + rec("    ###    BC NO. & NAME: ", 1, "wall") +
                       rec("    ###    BC NO. & NAME: ", 2, "lid"));
  EXPECT_EQ(err(), rec("(pre_read_griddata)Boundary name: [", "lid", "] is NOT defined in fort.1 file.") +
                       rec("** may be wrong charactor codes(CR<->CR+LF..etc), wrong mode(ASCII/Binary) on FTP "
                           "transfer, or wrong file."));
}

TEST_F(GridTest, MissingAndUnopenableFiles) {
  sizes(4, 12);
  set_domains(wall_and_lid);
  use_files("FV", {{"vertex", "  absent.fv"}});
  EXPECT_EQ(stop_status([&] { read_grid(); }), 1);
  EXPECT_EQ(err(), rec("   ### ERR: NOT found file: ", "absent.fv") + "STOP in read_griddata\n");
  clear_output();
  std::filesystem::create_directory("dir.fv");
  use_files("FV", {{"vertex", "dir.fv"}});
  EXPECT_EQ(read_grid(), 1);
  EXPECT_EQ(err(), rec("(pre_read_griddata) Cannot open file :", "dir.fv", "."));
  clear_output();
  copy_fixture("unit_cube.vrt", "v");
  use_files("SC", {{"scVrt", "v"}, {"scCel", "dir.fv"}});
  EXPECT_EQ(read_grid(), 1);
  EXPECT_EQ(err(), rec("    ###     CANNOT OPEN FILE :", "dir.fv", "."));
  clear_output();
  use_files("GM", {});
  EXPECT_EQ(read_grid(), 1);
  EXPECT_EQ(err(), rec("(pre_read_griddata)", "No grid reader for GDFORMAT ", "GM"));
}

TEST_F(GridTest, AKvrGridFileThatCannotBeWrittenFailsTheStage) {
  copy_fixture("unit_cube.fv", "cube.fv");
  set_domains(wall_and_lid);
  sizes(4, 12);
  use_files("FV", {{"vertex", "cube.fv"}, {"kvrgrid", "no/such/dir/out.kvr"}}, true);
  EXPECT_EQ(read_grid(), 1);
  EXPECT_TRUE(out().ends_with(rec("*** Cannot create Kestrovan Grid File:", "no/such/dir/out.kvr"))) << out();
  // A file that takes no data: the write is found cut short.
  if (std::filesystem::exists("/dev/full")) {
    clear_output();
    pre::reset_grid_regions();
    use_files("FV", {{"vertex", "cube.fv"}, {"kvrgrid", "/dev/full"}}, true);
    EXPECT_EQ(read_grid(), 1);
    EXPECT_NE(out().find(rec("*** Cannot write Kestrovan Grid File:", "/dev/full")), std::string::npos) << out();
  }
  // A name longer than the 80 characters of the file's routines is refused,
  // never cut to another path.
  clear_output();
  pre::reset_grid_regions();
  const std::string longname = std::string(78, 'a') + "/x.kvr";
  use_files("FV", {{"vertex", "cube.fv"}, {"kvrgrid", longname}}, true);
  EXPECT_EQ(read_grid(), 1);
  EXPECT_TRUE(out().ends_with(rec("### error : data error") + rec("KVRGRID = ", longname) +
                              rec("it must be <=", 80, "characters long")))
      << out();
  EXPECT_FALSE(std::filesystem::exists(std::string(78, 'a')));
}

// A box of tetrahedra made by gmsh 4.8.4 from box_tet.geo (box_tet.msh,
// converted by msh2fv.py). gmsh reported "84 nodes 402 elements" (points
// and lines included); the file holds 198 tetrahedra and 160 triangles on
// the six physical surfaces, which become the regions.
TEST_F(GridTest, TetrahedralGridOfAnOutsideMeshGenerator) {
  copy_fixture("box_tet.fv", "box.fv");
  use_files("FV", {{"vertex", "box.fv"}});
  set_domains({{"xmin"}, {"xmax"}, {"ymin"}, {"ymax"}, {"zmin"}, {"zmax"}});
  const int n = 84, c = 198, f = 160;
  sizes(c, n);
  ASSERT_EQ(read_grid(), 0) << err();
  EXPECT_EQ(pre::bnd_region_count, 6);
  std::int64_t faces = 0;
  for (int r = 1; r <= 6; ++r) {
    faces += pre::bnd_region_nface(r);
    for (int j = 1; j <= pre::bnd_region_nface(r); ++j) EXPECT_EQ(pre::bnd_face(4, j, r), -1);
  }
  EXPECT_EQ(faces, f);
  for (int i = 1; i <= c; ++i) {
    EXPECT_EQ(lvcell(5, i), 0);
    // Slot 4 lies on the side to which (x2 - x1) x (x3 - x1) points.
    double e[3][3];
    for (int k = 0; k < 3; ++k)
      for (int d = 0; d < 3; ++d) e[k][d] = cord(d + 1, lvcell(k + 2, i)) - cord(d + 1, lvcell(1, i));
    const double vol = e[2][0] * (e[0][1] * e[1][2] - e[0][2] * e[1][1]) -
                       e[2][1] * (e[0][0] * e[1][2] - e[0][2] * e[1][0]) +
                       e[2][2] * (e[0][0] * e[1][1] - e[0][1] * e[1][0]);
    ASSERT_GT(vol, 0.0) << "cell " << i;
  }
  // Every vertex of the box's surface is in some domain's list.
  EXPECT_EQ(pre::bnd_domain_vidx(6), pre::bnd_domain_vrtx.size());
}

}  // namespace
