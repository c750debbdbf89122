// The converter's form of the hpc_cntl group, the partition file that
// names the owning CPU of every global node, and the paths of the files in
// the preprocessor's per-CPU directories.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"

namespace viz {

// The 14 keys of the group; only MTSFIL is used.
struct HpcCntl {
  std::int32_t NPE = 1;
  runtime::fstr<80> MTSFIL, WALL, SUBDIR, HPC_VERTEX, HPC_BND, HPC_COMM;
  runtime::fstr<80> HPC_SOURCE, HPC_RESULT, HPC_INITIAL, HPC_RESTART;
  std::int32_t WALFLG = 0, UCDFLG = 0;
  runtime::fstr<80> UCDFILE;
};

// trim(MTSFIL) ".part." trim(adjustl(part_text)), cut at 80 characters.
runtime::fstr<80> part_file(const runtime::fstr<80>& mtsfil, const runtime::fstr<10>& part_text);

// trim(adjustl(prefix)) "_" the CPU in four digits "/" trim(adjustl(name)):
// hpc, 3, mesh.dat give hpc_0003/mesh.dat.
runtime::fstr<255> cpu_file_path(const runtime::fstr<80>& prefix, std::int32_t cpu, const runtime::fstr<80>& name);

// Reads: the hpc_cntl group of fort.1 (a bad or unknown key ends the read;
// the keys read before it keep their values), then the first nvrtx lines
// of the partition file, one integer each. Sets: node_cpu(1:nvrtx) = part
// number + 1. A missing fort.1 or partition file stops with "ABEND:Cannot
// open " and its name, a short or unreadable one with " #### ERR:
// partition file ends at node " and the node.
void read_hpc_cntl(const runtime::fstr<10>& part_text, std::int32_t nvrtx, runtime::farray<std::int32_t, 1>& node_cpu);

}  // namespace viz
