#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numeric>
#include <random>

#include "pre/partition/cpu_files_harness.hpp"
#include "pre/partition/partition_stages.hpp"
#include "runtime/stop.hpp"

namespace testing_pre {
namespace {

using module_partition::NPART;

// 2 x 2 x 2 hexahedra cut at x = 0: CPU 1 owns the nine vertices there.
class HandCut : public CpuFilesTest {
 protected:
  void SetUp() override {
    CpuFilesTest::SetUp();
    serial_pass(hex_block(2, 2, 2));
    hand_partition(2, [](const std::array<double, 3>& x) { return x[0] < 0.5 ? 0 : 1; });
    OUTPUT(c, g);
  }
};

// The mesh file of CPU 1: its nine vertices at x = 0, then the nine at
// x = 1 that its cells reach, 5 reals a line; its four cells in local
// numbers, 6 integers a line.
const char* const cpu1_mesh = R"(GF
NODE
           3          18
  0.000000E+00  0.000000E+00  0.000000E+00  0.000000E+00  1.000000E+00
  0.000000E+00  0.000000E+00  2.000000E+00  0.000000E+00  0.000000E+00
  0.000000E+00  1.000000E+00  0.000000E+00  1.000000E+00  1.000000E+00
  0.000000E+00  2.000000E+00  1.000000E+00  0.000000E+00  0.000000E+00
  2.000000E+00  0.000000E+00  1.000000E+00  2.000000E+00  0.000000E+00
  2.000000E+00  2.000000E+00  1.000000E+00  0.000000E+00  0.000000E+00
  1.000000E+00  1.000000E+00  0.000000E+00  1.000000E+00  2.000000E+00
  0.000000E+00  1.000000E+00  0.000000E+00  1.000000E+00  1.000000E+00
  1.000000E+00  1.000000E+00  1.000000E+00  2.000000E+00  1.000000E+00
  1.000000E+00  0.000000E+00  2.000000E+00  1.000000E+00  1.000000E+00
  2.000000E+00  1.000000E+00  2.000000E+00  2.000000E+00
ELEMENT
           8           4
           1          10          11           2           4          13
          14           5           2          11          12           3
           5          14          15           6           4          13
          14           5           7          16          17           8
           5          14          15           6           8          17
          18           9
MATERIAL_TYPE
           1           4
           1           1           1           1
#ENDFILE
)";

// Its BC file: every domain's vertices in CPU 1, xmax with none.
const std::string cpu1_bc = "GF\nBoundary_Table" + std::string(66, ' ') + R"(
           6
xmin
           1           9
           1           2           3           4           5           6
           7           8           9
xmax
           1           0

ymin
           1           6
           1          10           4          13           7          16
ymax
           1           6
           3          12           6          15           9          18
zmin
           1           6
           1          10           2          11           3          12
zmax
           1           6
           7          16           8          17           9          18
#ENDFILE
)";

TEST_F(HandCut, MeshAndBoundaryFilesOfTheCpu) {
  EXPECT_EQ(file_text(dir(0) + "/mesh"), cpu1_mesh);
  EXPECT_EQ(file_text(dir(0) + "/bnd"), cpu1_bc);
  EXPECT_EQ(err(), "     ###    NCELL_H=            4\n     ###    NCELL_H=            8\n");
  // CPU 1: 20 faces of its 4 cells; those 4 cells, the 4 across the cut
  // and 12 dummy cells; 33 edges of a 2 x 3 x 3 lattice; 33 BC entries.
  // CPU 2 holds the whole grid: 8 cells and 24 dummy cells.
  using namespace module_partition;
  const std::array<std::array<std::int32_t, 2>, 7> want = {
      {{18, 27}, {18, 27}, {4, 8}, {20, 36}, {20, 32}, {33, 54}, {33, 54}}};
  const std::array<iarr1*, 7> got = {&NVRTX_H, &NCV_H, &NCELL_H, &NFACE_H, &NCELB_H, &NEDGE_H, &NBCTOT_H};
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ((*got[i])(1), want[i][0]) << i;
    EXPECT_EQ((*got[i])(2), want[i][1]) << i;
  }
}

TEST_F(HandCut, ReadBackGivesTheFilesNumbersAndTheDomainBlocks) {
  pre::clear_grid_arrays(g);
  read_hpc_grid(1, s, g);
  std::istringstream mesh(cpu1_mesh);
  std::string line;
  for (int i = 0; i < 16; ++i) std::getline(mesh, line);  // to the cell block
  std::vector<std::int32_t> slots;
  for (std::int32_t v = 0; slots.size() < 32 && mesh >> v;) slots.push_back(v);
  for (std::int32_t k = 1; k <= 4; ++k)
    for (int j = 1; j <= 8; ++j) EXPECT_EQ(g.lvcell(j, k), slots[static_cast<std::size_t>(8 * (k - 1) + j - 1)]);
  EXPECT_EQ(g.lvcell(1, 5), 0);
  EXPECT_EQ(g.cord(1, 10), 1.0);
  EXPECT_EQ(g.cord(3, 18), 2.0);
  const std::vector<std::int32_t> ends = {0, 9, 9, 15, 21, 27, 33};
  for (std::int32_t t = 0; t <= 6; ++t) EXPECT_EQ(pre::bnd_domain_vidx(t), ends[static_cast<std::size_t>(t)]);
  EXPECT_EQ(pre::bnd_domain_vrtx(10), 1);
  EXPECT_EQ(pre::bnd_domain_vrtx(11), 10);
}

// Read back on a sheared grid of tetrahedra: integers exact, coordinates to
// the seven digits written.
TEST_F(CpuFilesTest, ReadBackKeepsSevenDigitsAndTetrahedraSlots) {
  serial_pass(perturbed_tetrahedra(2));
  hand_partition(2, [](const std::array<double, 3>& x) { return x[0] < 0.9 ? 0 : 1; });
  const pre::GridArrays serial = g;
  OUTPUT(c, g);
  const std::int32_t base = module_partition::TOTAL_NODE_IDX(1), ncell = module_partition::NCELL_H(2);
  std::vector<std::int32_t> global(module_partition::GLOBAL_NODE_ID.size() + 1);
  for (std::int64_t k = 1; k <= module_partition::GLOBAL_NODE_ID.size(); ++k)
    global[static_cast<std::size_t>(k)] = module_partition::GLOBAL_NODE_ID(k);
  pre::clear_grid_arrays(g);
  read_hpc_grid(2, s, g);
  for (std::int32_t k = 1; k <= module_partition::NVRTX_H(2); ++k)
    for (int d = 1; d <= 3; ++d) {
      const double x = serial.cord(d, global[static_cast<std::size_t>(base + k)]);
      EXPECT_NEAR(g.cord(d, k), x, 5e-7 * std::max(std::abs(x), 1e-30) + 1e-300);
    }
  for (std::int32_t k = 1; k <= ncell; ++k) {
    const std::int32_t cell = module_partition::LOCAL_CELL(module_partition::LOCAL_CELL_IDX(1) + k);
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(global[static_cast<std::size_t>(base + g.lvcell(j, k))], serial.lvcell(j, cell));
    for (int j = 5; j <= 8; ++j) EXPECT_EQ(g.lvcell(j, k), 0);
    EXPECT_EQ(g.lacell(k), 1);
  }
}

}  // namespace
}  // namespace testing_pre

namespace testing_pre {
namespace {

struct RunCase {
  const char* axes;  // periodic axes, "" for none
  int npe;
};

class FullRun : public CpuFilesTest, public testing::WithParamInterface<RunCase> {
 protected:
  // The serial pass on the 4 x 4 x 4 box, then part with the group for npe
  // CPUs; part's flag.
  int run(const FixtureGrid& f, int npe) {
    serial_pass(f);
    hpc(npe);
    control_file(" &hpc_cntl NPE=" + std::to_string(npe) +
                 ", MTSFIL='graph', SUBDIR='hpc', HPC_VERTEX='mesh', HPC_BOUNDARY='bnd', HPC_COMM='comm' /\n");
    int ierr = -1;
    part(s, c, g, 0.0, ierr);
    return ierr;
  }
};

FixtureGrid box(const char* axes) { return *axes ? periodic_box(4, axes) : hex_block(4, 4, 4); }

TEST_P(FullRun, EveryCpuGetsItsFilesAndTheCommFilesTheirOrder) {
  const RunCase rc = GetParam();
  ASSERT_EQ(run(box(rc.axes), rc.npe), 0) << err();
  EXPECT_TRUE(out().ends_with("     ###    REORDERING COMM FILE ...\n"));
  double total = 0;
  std::vector<std::vector<std::int32_t>> global(static_cast<std::size_t>(rc.npe)), mat_cv(global.size());
  std::vector<CommFile> comm(global.size());
  for (int cpu = 0; cpu < rc.npe; ++cpu) {
    SCOPED_TRACE(cpu);
    const auto u = static_cast<std::size_t>(cpu);
    comm[u] = comm_file(cpu);
    global[u] = comm[u]["#GLOBAL NODE ID (NO WALL)"];
    const std::int32_t internal = comm[u]["#INTERNAL NODE"].at(0);
    // Each internal control volume has the serial volume of its vertex.
    const CpuVolumes v = cpu_volumes(cpu);
    ASSERT_EQ(v.old.size(), global[u].size());
    for (std::size_t i = 0; i < v.old.size(); ++i) {
      if (v.old[i] > internal) continue;
      const double want = serial_volume.at(static_cast<std::size_t>(global[u].at(static_cast<std::size_t>(v.old[i] - 1))));
      EXPECT_NEAR(v.volume[i], want, 1e-6 * want);
      total += v.volume[i];
    }
    // "wall_hpc": the serial distance of each control volume, in the
    // geometry file's order.
    const std::vector<double> wall = reals(read_records(dir(cpu) + "/wall_hpc").at(0));
    ASSERT_EQ(wall.size(), v.old.size());
    for (std::size_t i = 0; i < wall.size(); ++i)
      EXPECT_EQ(wall[i], serial_distance.at(static_cast<std::size_t>(global[u][static_cast<std::size_t>(v.old[i] - 1)] - 1)));
    const std::vector<Record> reod = read_records(dir(cpu) + "/reod");
    mat_cv[u] = ints(reod.at(1));
    // dimen.parm: the 21 counts in 19 + 2 fields of 10 columns.
    std::istringstream dimen(file_text(dir(cpu) + "/dimen.parm"));
    std::string l1, l2, l3;
    std::getline(dimen, l1);
    std::getline(dimen, l2);
    std::getline(dimen, l3);
    EXPECT_EQ(l1.size(), 190u);
    EXPECT_EQ(l2.size(), 20u);
    EXPECT_EQ(std::stoi(l1.substr(50, 10)), internal);
    EXPECT_EQ(std::stoi(l1.substr(60, 10)), static_cast<int>(global[u].size()));
    EXPECT_TRUE(l3.starts_with("      INTEGER,PARAMETER :: MXVRTX  ="));
  }
  EXPECT_NEAR(total, 64.0, 1e-9);
  // Through each CPU's "reod" back to the old items, every export list of
  // p to q names, in order, the vertices that q's import list from p does.
  auto vertex_of = [&](std::size_t cpu, std::int32_t item) {
    return global[cpu].at(static_cast<std::size_t>(mat_cv[cpu].at(static_cast<std::size_t>(item - 1)) - 1));
  };
  auto block = [&](std::size_t cpu, const char* what, std::size_t a) {
    const auto& index = comm[cpu][std::string("#") + what + " index"];
    const auto& item = comm[cpu][std::string("#") + what + " items"];
    std::vector<std::int32_t> v;
    for (std::int32_t i = a ? index[a - 1] : 0; i < index[a]; ++i) v.push_back(vertex_of(cpu, item[static_cast<std::size_t>(i)]));
    return v;
  };
  for (std::size_t p = 0; p < comm.size(); ++p) {
    const auto& neighbours = comm[p]["#NEIBPE"];
    for (std::size_t a = 0; a < neighbours.size(); ++a) {
      const auto q = static_cast<std::size_t>(neighbours[a]);
      const auto& theirs = comm[q]["#NEIBPE"];
      const auto back = static_cast<std::size_t>(std::find(theirs.begin(), theirs.end(), static_cast<std::int32_t>(p)) - theirs.begin());
      ASSERT_LT(back, theirs.size());
      EXPECT_EQ(block(p, "EXPORT", a), block(q, "IMPORT", back));
      EXPECT_FALSE(block(p, "EXPORT", a).empty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Box, FullRun,
                         testing::Values(RunCase{"", 2}, RunCase{"", 3}, RunCase{"x", 2}, RunCase{"x", 3}));

}  // namespace
}  // namespace testing_pre

namespace testing_pre {
namespace {

// A static-pressure boundary on fluid cells without velocity, temperature
// or mass fraction: the serial check takes it, the per-CPU check does not.
FixtureGrid with_bare_static_side(FixtureGrid f, const std::string& side) {
  for (FixtureDomain& d : f.domains)
    if (d.name == side) {
      d.kind = module_boundary::kind_static;
      d.rows = {kind_unset, kind_unset, kind_unset, kind_unset};
    }
  return f;
}

class PartRun : public CpuFilesTest {
 protected:
  int run_part(const FixtureGrid& f) {
    serial_pass(f);
    hpc(2);
    control_file(" &hpc_cntl NPE=2, MTSFIL='graph', SUBDIR='hpc', HPC_VERTEX='mesh', HPC_BOUNDARY='bnd', "
                 "HPC_COMM='comm' /\n");
    int ierr = -1;
    const int stopped = stop_status([&] { part(s, c, g, 0.0, ierr); });
    EXPECT_EQ(stopped, -1) << err();
    return ierr;
  }
};

// Without walls there is no "distance": wall_hpc says "not computed".
TEST_F(PartRun, WithoutWallsTheWallFilesHoldTheNotComputedValue) {
  FixtureGrid f = hex_block(2, 2, 2);
  for (FixtureDomain& d : f.domains) d = {d.name, module_boundary::kind_symmetric, d.block,
                                          {kind_unset, kind_unset, kind_unset, kind_unset}};
  EXPECT_EQ(run_part(f), 0) << err();
  EXPECT_FALSE(std::filesystem::exists("distance"));
  EXPECT_NE(out().find("     ###    NO distance FILE : wall_hpc HOLDS"), std::string::npos) << out();
  for (int cpu = 0; cpu < 2; ++cpu) {
    const std::vector<double> wall = reals(read_records(dir(cpu) + "/wall_hpc").at(0));
    EXPECT_EQ(wall.size(), static_cast<std::size_t>(module_partition::NCV_H(cpu + 1)));
    for (const double d : wall) EXPECT_EQ(d, 1e25);
  }
}

// The largest count of every table; the tables go but the wall names.
TEST_F(PartRun, LargestCountsOverTheCpus) {
  ASSERT_EQ(run_part(hex_block(2, 2, 2)), 0) << err();
  const auto tables = module_partition::count_tables();
  const auto members = module_partition::count_members();
  std::array<std::int32_t, 21> largest{};
  for (std::size_t i = 0; i < 21; ++i)
    largest[i] = std::max((*tables[i])(1), (*tables[i])(2));
  pre::GridCounts m;
  hpc_dimen_max(m);
  for (std::size_t i = 0; i < 21; ++i) EXPECT_EQ(m.*members[i], largest[i]) << i;
  EXPECT_EQ(module_partition::NVRTX_H.size(), 0);
  EXPECT_EQ(module_partition::FNAME_MESH.size(), 0);
  EXPECT_EQ(module_partition::FNAME_WALL.size(), 2);
}

TEST_F(PartRun, StaticBoundaryWithoutConditionsInThePerCpuCheck) {
  EXPECT_EQ(run_part(with_bare_static_side(hex_block(2, 2, 2), "xmin")), 1);
  EXPECT_NE(err().find(" boundary condition for velocity is not specified on fluid face\n"), std::string::npos)
      << err();
  EXPECT_TRUE(err().ends_with(" (bc_check_hpc)\n (part)\n")) << err();
}

// Three CPUs cut at x = 1 and x = 3 of the 4 x 4 x 4 box: only CPU 3
// reaches the bare static side xmax.
TEST_F(PartRun, AFailureAtCpu3LeavesTheFirstTwoCompleteAndNoCommReordered) {
  serial_pass(with_bare_static_side(hex_block(4, 4, 4), "xmax"));
  hand_partition(3, [](const std::array<double, 3>& x) { return x[0] < 0.5 ? 0 : x[0] < 2.5 ? 1 : 2; });
  const std::string comm1 = file_text(dir(0) + "/comm");
  int ierr = -1;
  part_cpu_stages(s, c, g, 0.0, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_TRUE(err().ends_with(" (bc_check_hpc)\n")) << err();
  for (int cpu = 0; cpu < 3; ++cpu)
    for (const char* file : {"geom_hpc", "reod", "dimen.parm"})
      EXPECT_EQ(std::filesystem::exists(dir(cpu) + "/" + file), cpu < 2) << cpu << file;
  EXPECT_EQ(file_text(dir(0) + "/comm"), comm1);
  EXPECT_FALSE(std::filesystem::exists(dir(0) + "/wall_hpc"));
}

}  // namespace
}  // namespace testing_pre

namespace testing_pre {
namespace {

// Two hexahedra one cell thick with one wall over both z sides: every
// vertex lies in its block, the face cut at x = 1 too.
TEST_F(CpuFilesTest, AFaceOnTheCutGetsNoDomainEvenWithItsCornersInOne) {
  FixtureGrid f = hex_block(2, 1, 1);
  std::vector<std::int32_t> all(f.points.size());
  std::iota(all.begin(), all.end(), 1);
  f.domains = {f.domains[0], f.domains[1], f.domains[2], f.domains[3], {"z", kind_unset, all}};
  f.domains.erase(f.domains.begin() + 2, f.domains.begin() + 4);  // the y sides lie in "z" too
  serial_pass(f);
  hand_partition(2, [](const std::array<double, 3>& x) { return x[0] < 0.5 ? 0 : 1; });
  int ierr = -1;
  part_cpu_stages(s, c, g, 0.0, ierr);
  ASSERT_EQ(ierr, 0) << err();
  // CPU 1 holds the cell at x < 1: four sub-faces on each of its five wall
  // faces and none on the cut face (24 walls if "z" took it); CPU 2 the
  // whole grid: six sub-faces on each of the four sides in "z" and four on
  // each end.
  EXPECT_EQ(module_partition::NSSFBC_H(1), 20);
  EXPECT_EQ(module_partition::NBCWAL_H(1), 20);
  EXPECT_EQ(module_partition::NBCWAL_H(2), 32);
}

// The read-back refuses what does not fit or does not match.
TEST_F(CpuFilesTest, ReadBackChecksCountsNamesAndPartners) {
  serial_pass(periodic_box(2, "x"));
  hand_partition(2, [](const std::array<double, 3>& x) { return x[1] < 0.5 ? 0 : 1; });
  OUTPUT(c, g);
  const std::string mesh = file_text(dir(0) + "/mesh"), bnd = file_text(dir(0) + "/bnd");
  auto edited = [](std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  const std::size_t ymin = bnd.find("\nymin\n           1") + 18;  // its count
  struct Case {
    std::string mesh, bnd, line;
  };
  const std::vector<Case> cases = {
      {edited(mesh, "NODE\n           3", "NODE\n           3      999999"), bnd,
       " ### error : data error\n (read_hpc_grid) file: hpc_0000/mesh NODE count =               999999  it must be"},
      {mesh, std::string(bnd).replace(ymin, 12, "         600"),
       " ### error : data error\n (read_hpc_grid) file: hpc_0000/bnd entries of table 3 =                  600  it must be"},
      {mesh, edited(bnd, "\nzmax\n", "\nzmaX\n"),
       " (read_hpc_grid)Boundary name: [zmax] of BC NO.          50  is NOT found in file hpc_0000/bnd\n"},
      {edited(mesh, "  0.000000E+00  0.000000E+00  0.000000E+00", "  0.000000E+00  0.000000E+00  5.000000E-01"), bnd,
       " (read_hpc_grid)Periodic partner not found: BC NO.          10  vertex           1\n"},
  };
  for (const Case& x : cases) {
    SCOPED_TRACE(x.line);
    clear_output();
    write_file(dir(0) + "/mesh", x.mesh);
    write_file(dir(0) + "/bnd", x.bnd);
    EXPECT_EQ(stop_status([&] { read_hpc_grid(1, s, g); }), 1);
    EXPECT_NE(err().find(x.line), std::string::npos) << err();
  }
}

// A CPU file that cannot be opened, to read or to write, stops naming it.
TEST_F(CpuFilesTest, AFileThatCannotBeOpenedStopsNamingIt) {
  serial_pass(periodic_box(2, "x"));
  hand_partition(2, [](const std::array<double, 3>& x) { return x[1] < 0.5 ? 0 : 1; });
  OUTPUT(c, g);
  std::filesystem::remove(dir(0) + "/mesh");
  clear_output();
  EXPECT_EQ(stop_status([&] { read_hpc_grid(1, s, g); }), 1);
  EXPECT_EQ(err(), "  ### ERR : cannot open file hpc_0000/mesh\n");
  std::filesystem::remove_all(dir(1));
  clear_output();
  EXPECT_EQ(stop_status([&] { OUTPUT(c, g); }), 1);
  EXPECT_NE(err().find("\n  ### ERR : cannot open file hpc_0001/mesh\n"), std::string::npos) << err();
}

}  // namespace
}  // namespace testing_pre

namespace testing_pre {
namespace {

// The pairing against the scan it replaces (for each side-A vertex the
// first side-B vertex within the tolerance) on random sides with partners
// near the tolerance and repeated partners, across each axis.
TEST_F(CpuFilesTest, PeriodicPairingSelectsWhatTheScanSelects) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> coordinate(-2.0, 2.0), jitter(-2.6e-7, 2.6e-7);
  for (const char* axis : {"x", "y", "Z"}) {
    for (int round = 0; round < 20; ++round) {
      module_boundary::reset();
      module_boundary::bc_count = 1;
      module_boundary::bc_no.allocate(1);
      module_boundary::bc_axis.allocate(1);
      module_boundary::bc_offset.allocate(1, 3);
      module_boundary::bc_axis(1) = axis;
      for (int d = 1; d <= 3; ++d) module_boundary::bc_offset(1, d) = 0.25 * d;
      const int n = 40;
      pre::rarr2 xyz(3, 3 * n);
      // Side A lists each vertex twice.
      std::vector<std::int32_t> a(2 * n), b(2 * n);
      for (int i = 1; i <= n; ++i)
        for (int d = 1; d <= 3; ++d) xyz(d, i) = coordinate(random);
      for (int i = 0; i < 2 * n; ++i) a[static_cast<std::size_t>(i)] = i % n + 1;
      // Two candidates per side-A vertex, shifted and jittered, in a
      // shuffled order: some within the tolerance, some just outside.
      for (int j = 1; j <= 2 * n; ++j) {
        const int from = (j - 1) % n + 1;
        for (int d = 1; d <= 3; ++d) xyz(d, n + j) = xyz(d, from) + 0.25 * d + jitter(random);
        b[static_cast<std::size_t>(j - 1)] = n + j;
      }
      std::shuffle(b.begin(), b.end(), random);
      const int ca = *axis == 'x' ? 2 : 1, cb = *axis == 'Z' ? 2 : 3;
      std::vector<std::int32_t> want(2 * static_cast<std::size_t>(n), -1);
      bool every = true;
      for (int i = 0; i < 2 * n; ++i) {
        for (int j = 0; j < 2 * n && want[static_cast<std::size_t>(i)] == -1; ++j) {
          const std::int32_t u = a[static_cast<std::size_t>(i)], w = b[static_cast<std::size_t>(j)];
          const double dx = xyz(ca, w) - (xyz(ca, u) + 0.25 * ca), dy = xyz(cb, w) - (xyz(cb, u) + 0.25 * cb);
          if (dx * dx + dy * dy < 1e-13) want[static_cast<std::size_t>(i)] = w;
        }
        every = every && want[static_cast<std::size_t>(i)] != -1;
      }
      std::vector<std::int32_t> got = b;
      const int status = stop_status([&] { pair_periodic_sides(1, xyz, a.data(), got.data(), 2 * n); });
      if (!every) {
        EXPECT_EQ(status, 1);
        continue;
      }
      EXPECT_EQ(status, -1);
      EXPECT_EQ(got, want) << axis << round;
    }
  }
}

}  // namespace
}  // namespace testing_pre
