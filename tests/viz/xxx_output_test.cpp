// KVR2VIZ's XXX output, run whole: the cube of every element kind with a
// result of two species and statistics becomes an XXX file read back
// whole; the geometry of other grids, the region kinds, the merged-values
// body, the data blocks' slots, and the refusals and failures.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>

#include "grid_fixture.hpp"
#include "result_test_file.hpp"
#include "road_harness.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/read_grid_by_key.hpp"
#include "viz/xxx/xxx_writer.hpp"
#include "xxx_file_reader.hpp"
#include "xxx_test_file.hpp"

namespace {

using namespace testing_viz;

// Converts a cube grid and a made-up result into cube.xxx, reads that file back and compares it
// with tables of expected blocks. Most of the path runs through the fixture: write_case() puts
// down the grid, the result and fort.1, convert(args()) runs the program on them, and read_back()
// and expect_data() check the outcome. Other tests call the header writer, the merged-values body
// and the slot table directly, sharing the globals viz::grid_arrays and viz::xxx_grid with the
// reader. Names in the file have fixed widths, so expected ones are padded or cut by the function
// below.
std::string field(std::string_view s, std::size_t n) { return (std::string(s) + std::string(n, ' ')).substr(0, n); }

// The local date as one number, year, month, day: tm_year 124, tm_mon 2 and tm_mday 5 give
// 20240000 + 300 + 5 = 20240305.
std::int32_t today() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

// Thirty letters, so that "Scalar:Y-" and this name make 39 characters and the 32 of a block name
// cut it. The console lines show it uncut.
const std::string long_species = "O2_with_a_name_of_many_letters";

// Describes 24 variables at 12 nodes: 8 of the flow, 2 species, 9 from the velocity statistics, 1
// mean pressure, 1 temperature fluctuation, 2 species means and 1 species fluctuation. The rms
// switches {0, 1} leave out the first species, which shows that a slot is spent per switch set and
// not per species.
TestResult cube_result() {
  TestResult r;
  r.NCV = 12;
  r.species = {"N2", long_species};
  TestSwitches& s = r.statistics();
  s.uvw = 1;
  s.ave_p = 1;
  s.rms_t = 1;
  s.ave_comp = {1, 1};
  s.rms_comp = {0, 1};
  return r;
}

// One namelist group for fort.1, tying a region name to a boundary kind.
std::string group(const std::string& name, const std::string& kind) {
  return "&boundary NAME='" + name + "', KIND='" + kind + "' /\n";
}

// A data block as the table gives it: name, label and slots.
struct Expected {
  std::string name, label;
  // Variable numbers of the result, from 1: one for a scalar, three for a vector.
  std::vector<int> slots;
};

// write_case() has to come before convert(args()), as args() names the files it writes. The
// helpers hold no state of their own; what passes between them is on disk.
class XxxOutput : public RoadTest {
 protected:
  void write_case(const XxxTestGrid& g, const TestResult& r, const std::string& fort1) {
    g.save("cube.sy");
    // A failed assertion leaves this method but not the test that called it.
    ASSERT_TRUE(r.write("cube.res"));
    write_file("fort.1", fort1);
  }
  static std::vector<std::string> args(std::vector<std::string> more = {}) {
    std::vector<std::string> a{"-gf", "SY", "-g", "cube.sy", "-rf", "SY", "-r", "cube.res", "-o", "cube.xxx"};
    // Extra options go to the end, where a second -o takes the place of the first.
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
  static XxxFile read_back(const std::string& name = "cube.xxx") {
    XxxFile f;
    // An empty string from the reader means success. The check is an EXPECT because gtest's ASSERT
    // macros need a function returning void.
    EXPECT_EQ(XxxReader().read(name, f), "");
    return f;
  }
  static std::vector<std::string> names(const XxxFile& f) {
    std::vector<std::string> n;
    for (const XxxFile::Block& b : f.blocks) n.push_back(b.name);
    return n;
  }
  // The data blocks of the file against the table, values from slot v at
  // node i.
  static void expect_data(const XxxFile& f, const std::vector<Expected>& want,
                          const std::function<float(int, int)>& value, std::int32_t n) {
    ASSERT_EQ(f.data.size(), want.size());
    for (std::size_t b = 0; b < want.size(); ++b) {
      SCOPED_TRACE(want[b].name);
      // Five geometry blocks come before the data, so data block b is block 5 + b of the file.
      EXPECT_EQ(f.blocks[5 + b].name, field(want[b].name, 32));
      EXPECT_EQ(f.data[b].label, field(want[b].label, 32));
      ASSERT_EQ(f.data[b].comps.size(), want[b].slots.size());
      for (std::size_t c = 0; c < want[b].slots.size(); ++c) {
        ASSERT_EQ(f.data[b].comps[c].size(), static_cast<std::size_t>(n));
        // Nodes count from 1 and the vector from 0. The comparison is exact, without a tolerance.
        for (int i = 1; i <= n; ++i) ASSERT_EQ(f.data[b].comps[c][static_cast<std::size_t>(i - 1)], value(want[b].slots[c], i));
      }
    }
  }
};

// The slots run from 1 to 24 without a gap, in the order of the blocks. A block added in the
// middle moves the slots of those after it, so the numbers here must be renumbered with it.
const std::vector<Expected> cube_blocks = {
    {"Scalar:BG-PRES", "Background Pressure", {1}},
    {"Scalar:PRES", "Pressure", {2}},
    {"Scalar:DENS", "Density", {3}},
    {"Scalar:TEMP", "Temperature, K", {4}},
    {"Scalar:RMUT", "Eddy Viscosity", {5}},
    {"Vector:FLOW", "Flow velocity, m/s", {6, 7, 8}},
    {"Scalar:Y-N2", "Species #1", {9}},
    {"Scalar:Y-" + long_species, "Species #2", {10}},
    {"Vector:AVE-FLOW", "Averaged Flow Velocity", {11, 12, 13}},
    {"Vector:TURB", "Turbulence intensity (rms)", {14, 15, 16}},
    {"Vector:REYN", "Reynolds Stress Tensor", {17, 18, 19}},
    {"Scalar:AVE-PRES", "Averaged Pressure", {20}},
    {"Scalar:RMS-TEMP", "RMS Temperature", {21}},
    {"Scalar:AVE_Y-N2", "Ave mass fraction", {22}},
    {"Scalar:AVE_Y-" + long_species, "Ave mass fraction", {23}},
    {"Scalar:RMS_Y-" + long_species, "RMS mass fraction", {24}},
};

// Rounds the value to float, the precision the file's values are read back in, so that exact
// comparison holds.
float result_value(int v, int i) { return static_cast<float>(TestResult::value(v, i)); }

TEST_F(XxxOutput, TheCubeBecomesAnXxxFileReadWhole) {
  // The group for inner matches no region in the output: the file read back has lid and walls
  // alone.
  write_case(xxx_cube(), cube_result(), group("lid", "wall") + group("inner", "symmetric") + group("walls", "inlet"));
  ASSERT_EQ(convert(args()), 0) << out();
  std::string tail = rec(" #### Writing XXX/XXX Header...") + rec(" #### Today is", today()) +
                     rec(" #### XXX/XXX Header completed.") + rec(" #### Total Elements in *fld=", 4) +
                     rec(" #### Total Nodes in *fld=", 12);
  for (const Expected& e : cube_blocks) {
    // The species blocks are logged in another form: "Scalar:Y-" is nine characters, so substr(9)
    // leaves the bare species name. The means and fluctuations of species have other labels and
    // are logged by block name.
    if (e.label.rfind("Species", 0) == 0)
      tail += rec(" #### (data) Scalar:YYS", e.name.substr(9));
    else
      tail += rec(" #### (data) " + e.name);
  }
  tail += rec(" #### Appending data for XXX/XXX completed.");
  EXPECT_TRUE(ends_with(out(), tail)) << out();

  const XxxFile f = read_back();
  EXPECT_EQ(f.ndim, 3);
  EXPECT_EQ(f.node_base, 1);
  EXPECT_EQ(f.date, today());
  EXPECT_EQ(f.iter, 42);
  EXPECT_EQ(f.time, 0.3f);
  // The order in the file: five geometry blocks, sixteen data blocks, then the end mark.
  std::vector<std::string> want{field("CoordinateSystem", 32), field("SurfaceGeometry", 32), field("Elements", 32),
                                field("Nodes", 32), field("RegionName&Type", 32)};
  for (const Expected& e : cube_blocks) want.push_back(field(e.name, 32));
  want.push_back(field("OverlapEnd", 32));
  EXPECT_EQ(names(f), want);
  ASSERT_EQ(f.surfaces.size(), 2u);
  EXPECT_EQ(f.surfaces[0].name, field("lid", 12));
  EXPECT_EQ(f.surfaces[0].types, (std::vector<std::int32_t>{134, 133, 133}));
  EXPECT_EQ(f.surfaces[0].cells, (std::vector<std::int32_t>{1, 2, 4}));
  // The faces' vertices follow one another without the 0 that fills a triangle's fourth slot in
  // the grid arrays: 4 + 3 + 3 = 10 numbers, to be split by the types above.
  EXPECT_EQ(f.surfaces[0].ids, (std::vector<std::int32_t>{10, 11, 8, 7, 12, 9, 8, 11, 12, 8}));
  EXPECT_EQ(f.surfaces[1].name, field("walls", 12));
  EXPECT_EQ(f.surfaces[1].types, (std::vector<std::int32_t>{134, 134, 133, 133}));
  EXPECT_EQ(f.surfaces[1].cells, (std::vector<std::int32_t>{3, 1, 3, 2}));
  EXPECT_EQ(f.surfaces[1].ids, (std::vector<std::int32_t>{12, 11, 5, 6, 4, 10, 7, 1, 5, 2, 6, 2, 3, 6}));
  EXPECT_EQ(f.nelem, 4);
  EXPECT_EQ(f.mats, (std::vector<std::int32_t>{1, 1, 2, 2}));
  // The kinds are written as character codes: 38 is '&', 36 '$', 35 '#' and 34 '"'.
  EXPECT_EQ(f.codes, (std::vector<std::int32_t>{38, 36, 35, 34}));
  std::vector<std::int32_t> conn;
  // The nodes of each element come in the grid file's own order, joined in element order.
  for (const XxxTestGrid::Element& e : xxx_cube().elements) conn.insert(conn.end(), e.nodes.begin(), e.nodes.end());
  EXPECT_EQ(f.conn, conn);
  ASSERT_EQ(f.x.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(f.x[i], xxx_cube().nodes[i][0]);
    EXPECT_EQ(f.y[i], xxx_cube().nodes[i][1]);
    EXPECT_EQ(f.z[i], xxx_cube().nodes[i][2]);
  }
  ASSERT_EQ(f.region_types.size(), 2u);
  // The kind in fort.1 chooses the type: wall gives Wall_Boundary and inlet gives Flux_Boundary.
  EXPECT_EQ(f.region_types[0].type, field("Wall_Boundary", 32));
  EXPECT_EQ(f.region_types[0].name, field("lid", 80));
  EXPECT_EQ(f.region_types[1].type, field("Flux_Boundary", 32));
  EXPECT_EQ(f.region_types[1].name, field("walls", 80));
  expect_data(f, cube_blocks, result_value, 12);
}

TEST_F(XxxOutput, TheGeometryOfOtherGrids) {
  struct Case {
    const char* name;
    XxxTestGrid grid;
    std::int32_t node_base;
    std::size_t regions;
  };
  XxxTestGrid none = xxx_cube();
  none.regions.clear();
  const Case cases[] = {{"first node 0", xxx_cube(0), 0, 2}, {"no regions", none, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the second case could read back the file of the first.
    std::filesystem::remove("cube.xxx");
    write_case(c.grid, cube_result(), group("lid", "wall"));
    ASSERT_EQ(convert(args()), 0) << out();
    const XxxFile f = read_back();
    EXPECT_EQ(f.node_base, c.node_base);
    // Six records for a region and two more: 14 for two regions, 2 for none. The region names
    // block further down grows by one a region: 4 and 2.
    EXPECT_EQ(f.blocks[1].count, static_cast<std::int32_t>(6 * c.regions + 2));
    EXPECT_EQ(f.blocks[4].count, static_cast<std::int32_t>(c.regions + 2));
    ASSERT_EQ(f.surfaces.size(), c.regions);
    EXPECT_EQ(f.region_types.size(), c.regions);
    if (c.regions > 0) {
      // The same faces as in the cube numbered from 1, with each node one lower: 12 11 5 6 becomes
      // 11 10 4 5.
      EXPECT_EQ(f.surfaces[1].ids, (std::vector<std::int32_t>{11, 10, 4, 5, 3, 9, 6, 0, 4, 1, 5, 1, 2, 5}));
    }
    EXPECT_EQ(f.conn[0], c.node_base);  // the hexahedron's first node, as the grid file gives it
    expect_data(f, cube_blocks, result_value, 12);
  }
}

TEST_F(XxxOutput, ARegionOfNoKnownKindGetsBlanks) {
  // Two ways to have no known kind: lid has a group with the unknown word "wal", and walls has no
  // group at all. Both give the same message, hence it is expected twice in a row.
  write_case(xxx_cube(), cube_result(), group("lid", "wal"));
  ASSERT_EQ(convert(args()), 0) << out();
  const std::string exception = rec("===[Exception of BC in resultyyy]===");
  EXPECT_NE(out().find(rec(" #### Total Nodes in *fld=", 12) + exception + exception), std::string::npos) << out();
  const XxxFile f = read_back();
  ASSERT_EQ(f.region_types.size(), 2u);
  for (const XxxFile::RegionType& t : f.region_types) EXPECT_EQ(t.type, std::string(32, ' '));
}

TEST_F(XxxOutput, RefusedWithoutAnXxxGridOrResults) {
  load_grid(unit_cube(), viz::grid_arrays, "cube.kvr");
  xxx_cube().save("cube.sy");
  // The first two runs have a grid that is not SY, with the result format in either case of
  // letters; the third has the right grid but no results.
  const std::vector<std::vector<std::string>> runs = {
      {"-gf", "GF", "-g", "cube.kvr", "-rf", "SY", "-r", "cube.res", "-o", "cube.xxx"},
      {"-gf", "FV", "-g", "cube.kvr", "-rf", "sy", "-r", "cube.res", "-o", "cube.xxx"},
      {"-gf", "SY", "-g", "cube.sy", "-rf", "SY", "-nr", "-o", "cube.xxx"},
  };
  for (const auto& a : runs) {
    EXPECT_EQ(convert(a), 1);
    EXPECT_TRUE(ends_with(out(), rec("Merging all CPUs data.") + rec("XXX output needs -gf SY and result files.")))
        << out();
    // The refusal must come before the output is created, so that no empty file is left.
    EXPECT_FALSE(std::filesystem::exists("cube.xxx"));
  }
}

// The body of merged values: coordinates from the grid arrays, values from
// merged_values, the count lines before the counts are set.
TEST_F(XxxOutput, MergedValuesGiveTheSameBlocks) {
  xxx_cube().save("cube.sy");
  write_file("fort.1", group("lid", "wall"));
  int ierr = -1;
  viz::GridArrays& g = viz::grid_arrays;
  // Fills both globals at once: the arrays in g and the file's own data in viz::xxx_grid, which
  // the writers below need.
  viz::read_grid_by_key(runtime::fstr<80>("cube.sy"), "SY", "SY", g, ierr);
  ASSERT_EQ(ierr, 0);
  viz::ResultData rd;
  const TestResult r = cube_result();
  rd.header.iter = 7;
  rd.header.ncomp = 2;
  rd.var_names.allocate(24);
  const std::vector<std::string> n = r.names();
  for (int k = 1; k <= 24; ++k) rd.var_names(k) = n[static_cast<std::size_t>(k - 1)];
  // The same switches as in cube_result(), set directly, so the same table of 24 slots must come
  // out.
  rd.switches.UVW_AVE_RMS_RE = 1;
  rd.switches.AVERAGE_P = 1;
  rd.switches.RMS_T = 1;
  rd.switches.AVERAGE_COMP = {1, 1};
  rd.switches.RMS_COMP = {0, 1};
  // Variable first, node second, as the slot and node numbers are used in the table.
  rd.merged_values.allocate(24, 12);
  for (int v = 1; v <= 24; ++v)
    for (int i = 1; i <= 12; ++i) rd.merged_values(v, i) = TestResult::value(v, i);
  // With the count at 0, the twelve nodes in the file can only come from the grid arrays' own
  // count; the console line shows both numbers.
  viz::xxx_grid.nnods = 0;
  clear_out();
  const runtime::fstr<80> name("cube.xxx");
  // The header creates the file and the body is appended to it, so this call comes first.
  viz::writeXXXHeader(name, viz::xxx_grid, rd, ierr);
  ASSERT_EQ(ierr, 0);
  viz::append_resultxxx_mp(name, g, viz::xxx_grid, rd, ierr);
  ASSERT_EQ(ierr, 0) << out();
  EXPECT_NE(out().find(rec(" #### Today is", today()) + rec("nnods=", 0, " nvrtx=", 12)), std::string::npos) << out();
  EXPECT_NE(out().find(rec(" #### (data) Scalar:YYS:#", "N2")), std::string::npos) << out();
  const XxxFile f = read_back();
  EXPECT_EQ(f.iter, 7);
  EXPECT_EQ(f.x.size(), 12u);
  EXPECT_EQ(f.z[11], 1.0f);
  expect_data(f, cube_blocks, result_value, 12);
  // A table without every slot is refused before anything is appended.
  rd.merged_values.allocate(23, 12);
  const auto whole = std::filesystem::file_size("cube.xxx");
  // Writing the header again starts the file afresh, which the last check shows: header alone is
  // smaller than the whole file. The size taken here must then survive the refused append
  // unchanged.
  viz::writeXXXHeader(name, viz::xxx_grid, rd, ierr);
  const auto written = std::filesystem::file_size("cube.xxx");
  clear_out();
  viz::append_resultxxx_mp(name, g, viz::xxx_grid, rd, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(out(), rec("### error : data error : the variables of the result = 23, it must be >= 24, the slots of the "
                       "XXX file's data blocks"));
  EXPECT_EQ(std::filesystem::file_size("cube.xxx"), written);
  EXPECT_LT(written, whole);
}

TEST_F(XxxOutput, TheDataBlocksTakeTheirSlotsInTurn) {
  struct Case {
    const char* name;
    std::function<void(viz::ResultData&)> set;
    std::vector<std::pair<std::string, std::vector<int>>> tail;  // the last blocks and their slots
  };
  // P is the last slot before the statistics. Eight flow slots and two species give P = 10, so a
  // lone RMS_T takes 11. The second phase and the two turbulence quantities together add ten, so P
  // = 20, the mean temperature takes 21 and the vector 22 to 24. A switch counts as set when it is
  // 1, not when it is merely nonzero.
  const Case cases[] = {
      {"no statistics: the species last", [](viz::ResultData&) {}, {{"Scalar:Y-s2", {10}}}},
      {"only RMS_T: P + 1", [](viz::ResultData& d) { d.switches.RMS_T = 1; }, {{"Scalar:RMS-TEMP", {11}}}},
      {"the second phase and turbulence quantities shift P",
       [](viz::ResultData& d) {
         d.header.ieul2ph = 1;
         d.header.nrnsx = 2;
         d.switches.AVERAGE_T = 1;
         d.switches.RE_UVW_T = 1;
       },
       {{"Scalar:AVE-TEMP", {21}}, {"Vector:ENER", {22, 23, 24}}}},
      {"a switch of 2 is not set", [](viz::ResultData& d) { d.switches.AVERAGE_P = 2; }, {{"Scalar:Y-s2", {10}}}},
      {"each species its mean, then its fluctuation",
       [](viz::ResultData& d) {
         d.switches.AVERAGE_COMP = {1, 1};
         d.switches.RMS_COMP = {1, 1};
       },
       {{"Scalar:AVE_Y-s1", {11}}, {"Scalar:RMS_Y-s1", {12}}, {"Scalar:AVE_Y-s2", {13}}, {"Scalar:RMS_Y-s2", {14}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    viz::ResultData rd;
    rd.header.ncomp = 2;
    rd.var_names.allocate(10);
    rd.var_names(9) = "s1";
    rd.var_names(10) = "s2  ";
    // The trailing blanks must not reach the block name, which is expected as "Scalar:Y-s2".
    c.set(rd);
    const std::vector<viz::XxxDataBlock> b = viz::xxx_data_blocks(rd, "");
    // The table is matched from its end, so the common blocks before it need not be listed. This
    // check also keeps the unsigned subtraction below from wrapping round.
    ASSERT_GE(b.size(), c.tail.size());
    for (std::size_t k = 0; k < c.tail.size(); ++k) {
      const viz::XxxDataBlock& d = b[b.size() - c.tail.size() + k];
      EXPECT_EQ(d.name, c.tail[k].first);
      // A scalar uses the first entry of slot, a vector all three.
      std::vector<int> slots(d.slot, d.slot + (d.vector ? 3 : 1));
      EXPECT_EQ(slots, c.tail[k].second);
    }
  }
  viz::ResultData rd;
  // Six flow blocks come first, so species k is block 5 + k counted from 0. The label number stops
  // at 9: the tenth species, b[15], repeats "Species #9" and carries the warning flag, while its
  // line still has the right name.
  rd.header.ncomp = 10;
  rd.var_names.allocate(18);
  for (int k = 1; k <= 10; ++k) rd.var_names(8 + k) = "c" + std::to_string(k);
  const std::vector<viz::XxxDataBlock> b = viz::xxx_data_blocks(rd, " head:");
  ASSERT_EQ(b.size(), 16u);
  EXPECT_EQ(b[6].label, "Species #1");
  EXPECT_EQ(b[14].label, "Species #9");
  EXPECT_FALSE(b[14].species_warning);
  EXPECT_EQ(b[15].label, "Species #9");
  EXPECT_TRUE(b[15].species_warning);
  EXPECT_EQ(b[15].line, " head:c10");
}

TEST_F(XxxOutput, FilesThatCannotBeWrittenEndTheRun) {
  write_case(xxx_cube(), cube_result(), group("lid", "wall"));
  // The output is the grid file itself, still open as unit 20, so the header cannot open it.
  EXPECT_EQ(convert(args({"-o", "cube.sy"}), "y\n"), 1);
  EXPECT_TRUE(ends_with(out(), rec(" #### Today is", today()) +
                                   rec("(writeXXXHeader)File ", "cube.sy", " has been already opened as number ", 20) +
                                   rec("ABEND: Cannot create output file.")))
      << out();
  // The directory does not exist, which gives the other message but the same ending.
  EXPECT_EQ(convert(args({"-o", "none/cube.xxx"})), 1);
  EXPECT_TRUE(ends_with(out(), rec("(writeXXXHeader)Cannot create ", "none/cube.xxx") +
                                   rec("ABEND: Cannot create output file.")))
      << out();
  // fort.1 is opened after the header is written, so its absence leaves a file with a header and
  // no body. The reader reports an error for it, yet has filled in the date by then.
  std::filesystem::remove("fort.1");
  EXPECT_EQ(convert(args()), 1);
  EXPECT_TRUE(ends_with(out(), rec(" #### XXX/XXX Header completed.") + rec("ABEND:Cannot open fort.1"))) << out();
  XxxFile f;
  EXPECT_NE(XxxReader().read("cube.xxx", f), "");  // the header alone
  EXPECT_EQ(f.date, today());
}

// A grid of 6 x 6 x 6 nodes: its body does not fit the 4096 bytes the
// file may have.
TEST_F(XxxOutput, ABodyThatCannotBeWrittenEndsTheRun) {
  XxxTestGrid g;
  const int n = 6;
  // Node numbers from 1 with i running fastest: i = 1, j = 2, k = 3 gives 1 + 1 + 12 + 108 = 122.
  // The loops below add the nodes in this same order, and the two must stay in step.
  const auto id = [n](int i, int j, int k) { return 1 + i + n * j + n * n * k; };
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) g.nodes.push_back({1.0f * static_cast<float>(i), 1.0f * static_cast<float>(j), 1.0f * static_cast<float>(k)});
  for (int k = 0; k + 1 < n; ++k)
    for (int j = 0; j + 1 < n; ++j)
      for (int i = 0; i + 1 < n; ++i)
        g.elements.push_back({'&', 3, {id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k),
                                       id(i, j, k + 1), id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)}});
  TestResult r = cube_result();
  // One value for each of the 216 nodes. The 24 variables as floats alone take 24 x 216 x 4 =
  // 20736 bytes, well over the limit.
  r.NCV = n * n * n;
  write_case(g, r, "");
  // The run takes place in a child process, so its exit does not end the test program. The
  // expected text is a pattern, hence the escaped brackets. The error follows the line of the last
  // data block, although the limit is passed much earlier, and the closing $ allows nothing after
  // the ABEND line.
  EXPECT_EXIT(convert_in_small_files(args()), ::testing::ExitedWithCode(1),
              " #### \\(data\\) Scalar:RMS_Y-" + long_species +
                  "\n \\(append_resultxxx\\) write error on file cube.xxx: File too large\n"
                  " ABEND: Cannot create output file\n$");
}

}  // namespace
