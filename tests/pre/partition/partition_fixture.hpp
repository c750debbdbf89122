// Runs the partitioning stage's work steps on a grid of the list-stage
// fixtures: the serial list stages first, then the hpc_cntl group as its
// reader leaves it, the CPU directories made in the working directory, and
// DATA, PARASET, make_cyclic_conn and COMM in part's order. Reads back the
// comm files.
#pragma once

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "control/module_hpc.hpp"
#include "pre/fixture_grids.hpp"
#include "pre/input/module_hpc_input.hpp"
#include "pre/partition/module_partition.hpp"
#include "pre/partition/partition_stages.hpp"
#include "runtime/format.hpp"

namespace testing_pre {

// One CPU's comm file by its section headers.
using CommFile = std::map<std::string, std::vector<std::int32_t>>;

class PartitionTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    module_partition::reset();
  }
  void TearDown() override {
    module_partition::reset();
    ListTest::TearDown();
  }

  // The group's values for npe CPUs; the CPU directories made unless told.
  static void hpc(int npe, bool make_dirs = true) {
    using namespace module_hpc_input;
    module_hpc::ncpu = npe;
    npe_ = npe;
    module_hpc_input::npe = npe;
    mtsfil = "graph";
    subdir = "hpc";
    hpc_vertex = "mesh";
    hpc_boundary = "bnd";
    hpc_comm = "comm";
    hpc_work = "work";
    for (int k = 0; make_dirs && k < npe; ++k) std::filesystem::create_directory(dir(k));
  }
  static std::string dir(int cpu) { return "hpc_" + runtime::fmt::I(cpu, 4, 4); }

  // The serial lists of the grid, then the work steps up to and with COMM.
  void partition(const FixtureGrid& f, int npe) {
    install(f);
    ASSERT_EQ(run_lists(), 0);
    hpc(npe);
    run_steps();
  }
  void run_steps() {
    DATA(c.NCELL, c.NVRTX, g.lvcell);
    PARASET(s.MEDGE, c.NEDGE, g.LVEDGE);
    if (module_partition::NBVCYC >= 1 || module_partition::NBVTCI >= 1)
      make_cyclic_conn(c.NFACE, c.npair_periodic, c.npair_touch, g.lbface, g.lcface, g.lvface);
    COMM(s.MCELL, g.lvcell);
  }

  static CommFile comm_file(int cpu) {
    std::istringstream in(file_text(dir(cpu) + "/comm"));
    CommFile out;
    std::string line, header;
    while (std::getline(in, line)) {
      if (!line.empty() && line[0] == '#') {
        header = line;
        out[header];
        continue;
      }
      std::istringstream values(line);
      for (std::int32_t v = 0; values >> v;) out[header].push_back(v);
    }
    return out;
  }

  static inline int npe_ = 0;
};

}  // namespace testing_pre
