// The communication tables of a partitioned box: every vertex internal to
// exactly one CPU, export lists that are the neighbours' import lists,
// symmetric neighbours, every cell at a CPU's vertex one of its cells, the
// cells across periodic faces on both sides, and a missing CPU directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "pre/partition/partition_fixture.hpp"

namespace testing_pre {
namespace {

using namespace module_partition;

class Comm : public PartitionTest {
 protected:
  // The global numbers of CPU p's local nodes from its comm file.
  static std::vector<std::int32_t> globals(const CommFile& f) { return f.at("#GLOBAL NODE ID (NO WALL)"); }
  // Items of block a (1-based) of an index / items pair, as global numbers.
  static std::vector<std::int32_t> block(const CommFile& f, const std::string& kind, std::size_t a) {
    const std::vector<std::int32_t>& index = f.at("#" + kind + " index");
    const std::vector<std::int32_t>& items = f.at("#" + kind + " items");
    const std::int32_t from = a > 1 ? index[a - 2] : 0, to = index[a - 1];
    std::vector<std::int32_t> out;
    for (std::int32_t i = from; i < to; ++i) out.push_back(globals(f)[static_cast<std::size_t>(items[static_cast<std::size_t>(i)] - 1)]);
    return out;
  }

  void expect_consistent_tables(int npe) {
    std::vector<CommFile> files;
    for (int k = 0; k < npe; ++k) files.push_back(comm_file(k));
    std::int32_t internal = 0;
    for (int p = 0; p < npe; ++p) {
      const CommFile& f = files[static_cast<std::size_t>(p)];
      internal += f.at("#INTERNAL NODE").at(0);
      ASSERT_EQ(f.at("#TOTAL NODE (NO WALL)").at(0), static_cast<std::int32_t>(globals(f).size()));
      const std::vector<std::int32_t>& neighbours = f.at("#NEIBPE");
      ASSERT_EQ(f.at("#NEIBPEtot").at(0), static_cast<std::int32_t>(neighbours.size()));
      EXPECT_TRUE(std::is_sorted(neighbours.begin(), neighbours.end()));
      for (std::size_t a = 1; a <= neighbours.size(); ++a) {
        const int q = neighbours[a - 1];
        const CommFile& other = files[static_cast<std::size_t>(q)];
        const std::vector<std::int32_t>& back = other.at("#NEIBPE");
        const auto at = std::find(back.begin(), back.end(), p);
        ASSERT_NE(at, back.end()) << "CPU " << q << " does not list " << p;
        const auto b = static_cast<std::size_t>(at - back.begin()) + 1;
        const std::vector<std::int32_t> exports = block(f, "EXPORT", a);
        EXPECT_EQ(exports, block(other, "IMPORT", b)) << p << " to " << q;
        for (const std::int32_t v : exports) EXPECT_EQ(NODE_ID(v, 2), p + 1);
      }
    }
    EXPECT_EQ(internal, c.NVRTX);
    // Every cell with a vertex of CPU p is one of p's cells.
    for (std::int32_t p = 1; p <= NPART; ++p) {
      const std::set<std::int32_t> cells(&LOCAL_CELL(1) + LOCAL_CELL_IDX(p - 1), &LOCAL_CELL(1) + LOCAL_CELL_IDX(p));
      for (std::int32_t cell = 1; cell <= c.NCELL; ++cell)
        for (int k = 1; k <= 8; ++k)
          if (NODE_ID(g.lvcell(k, cell), 2) == p) {
            EXPECT_TRUE(cells.count(cell)) << "cell " << cell << " CPU " << p;
          }
      for (std::int32_t j = 1; j <= isufCYCLtot; ++j) {
        bool touches = false;
        for (int k = 1; k <= 4; ++k) touches = touches || NODE_ID(CYC_VRTX(j, k), 2) == p;
        if (touches) {
          EXPECT_TRUE(cells.count(CYC_CELL(j, 1)) && cells.count(CYC_CELL(j, 2))) << j;
        }
      }
    }
  }
};

TEST_F(Comm, TablesOfABoxInTwoThreeAndFourParts) {
  for (const bool periodic : {false, true})
    for (const int npe : {2, 3, 4}) {
      SCOPED_TRACE((periodic ? "periodic in x, " : "plain, ") + std::to_string(npe) + " parts");
      module_partition::reset();
      partition(periodic ? periodic_box(4, "x") : hex_block(4, 4, 4), npe);
      EXPECT_EQ(isufCYCLtot, periodic ? 32 : 0);
      expect_consistent_tables(npe);
    }
}

TEST_F(Comm, ASecondRunWritesTheSameFiles) {
  const std::vector<std::string> files = {"graph", "graph.part.3", dir(0) + "/comm", dir(1) + "/comm", dir(2) + "/comm",
                                          dir(2) + "/work"};
  partition(periodic_box(4, "x"), 3);
  std::vector<std::string> first;
  for (const std::string& f : files) first.push_back(file_text(f));
  module_partition::reset();
  partition(periodic_box(4, "x"), 3);
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(file_text(files[i]), first[i]) << files[i];
}

TEST_F(Comm, ACpuWithoutNeighboursHasEmptySectionsAndSixValuesALine) {
  // Two CPUs that share no cell cannot come from the partition call:
  // the owners are set by hand on two separate hexahedra.
  FixtureGrid f = hex_block(1, 1, 1);
  const FixtureGrid other = hex_block(1, 1, 1);
  for (const auto& x : other.points) f.points.push_back({x[0] + 5, x[1], x[2]});
  std::vector<std::int32_t> far;
  for (const std::int32_t v : other.cells[0]) far.push_back(v + 8);
  f.add_cell(far);
  f.domains.clear();
  f.wall_everywhere();
  install(f);
  ASSERT_EQ(run_lists(), 0);
  hpc(2);
  DATA(c.NCELL, c.NVRTX, g.lvcell);
  NPART = 2;
  for (std::int32_t v = 1; v <= 16; ++v) NODE_ID(v, 2) = v <= 8 ? 1 : 2;
  FNAME_WORK.allocate(2);
  FNAME_COMM.allocate(2);
  for (int k = 1; k <= 2; ++k) {
    FNAME_WORK(k) = dir(k - 1) + "/work";
    FNAME_COMM(k) = dir(k - 1) + "/comm";
  }
  COMM(s.MCELL, g.lvcell);
  EXPECT_EQ(file_text(dir(1) + "/comm"),
            "#NEIBPEtot\n           0\n#NEIBPE\n\n#IMPORT index\n\n#IMPORT items\n\n#EXPORT index\n\n#EXPORT items\n\n"
            "#INTERNAL NODE\n           8\n#TOTAL NODE (NO WALL)\n           8\n#GLOBAL NODE ID (NO WALL)\n"
            "           9          10          11          12          13          14\n"
            "          15          16\n");
}

TEST_F(Comm, AMissingCpuDirectoryStopsBeforeAnyCommFile) {
  install(hex_block(4, 4, 4));
  ASSERT_EQ(run_lists(), 0);
  hpc(2, false);
  std::filesystem::create_directory(dir(0));
  EXPECT_EQ(stop_status([&] { run_steps(); }), 1);
  EXPECT_NE(out().find("*** Cannot open file: Please confirm that  the HPC control sub-directries(ie. hpc_0000) exist.\n"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir(0) + "/comm"));
}

}  // namespace
}  // namespace testing_pre
