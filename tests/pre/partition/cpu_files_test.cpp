#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numeric>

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
