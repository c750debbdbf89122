// The partition file's name and the paths of the per-CPU files.
#include <gtest/gtest.h>

#include "viz/hpc/hpc_cntl.hpp"

namespace {

// Checks how the partition file's name is joined from a base name and a part text, and how a
// per-CPU path is joined from prefix, CPU number and file name.
TEST(HpcNames, PartitionFileAndCpuPaths) {
  struct Part {
    const char* mtsfil;
    const char* part_text;
    const char* want;
  };
  // The part text is kept as digits, so "08" keeps its zero.
  for (const Part& p : {Part{"graph", "8", "graph.part.8"}, Part{"graph", "08", "graph.part.08"},
                        Part{"", "8", ".part.8"}, Part{"graph  ", "  4", "graph.part.4"}})
    EXPECT_EQ(std::string(viz::part_file(p.mtsfil, p.part_text).trim()), p.want) << p.mtsfil << p.part_text;
  struct Path {
    const char* prefix;
    std::int32_t cpu;
    const char* name;
    const char* want;
  };
  // CPU 12 is padded to 0012.
  for (const Path& p : {Path{"hpc", 0, "result.kestrovan", "hpc_0000/result.kestrovan"},
                        Path{"hpc", 3, "mesh.dat", "hpc_0003/mesh.dat"}, Path{"  run", 12, "  bnd", "run_0012/bnd"},
                        Path{"hpc", 201, "mesh", "hpc_0201/mesh"}})
    EXPECT_EQ(std::string(viz::cpu_file_path(p.prefix, p.cpu, p.name).trim()), p.want);
}

}  // namespace
