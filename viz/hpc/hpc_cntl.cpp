/*
 * Finds the owning CPU of each global node and builds the names of per-part and per-CPU files.
 * read_hpc_cntl takes MTSFIL from the namelist group in fort.1, has part_file add the part count
 * text to it, and reads that file line by line into node_cpu.
 */
#include "viz/hpc/hpc_cntl.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/namelist.hpp"
#include "runtime/units.hpp"
#include "viz/failure/abend.hpp"
#include "viz/files/list_in.hpp"
#include "viz/files/text_in.hpp"

namespace viz {

using runtime::units::console;

runtime::fstr<80> part_file(const runtime::fstr<80>& mtsfil, const runtime::fstr<10>& part_text) {
  return runtime::fstr<80>(std::string(mtsfil.trim()) + ".part." + std::string(part_text.adjustl().trim()));
}

// The four digits are a minimum width: CPU 3 gives 0003, while 12345 keeps its five digits. A path
// longer than 255 characters is cut.
runtime::fstr<255> cpu_file_path(const runtime::fstr<80>& prefix, std::int32_t cpu, const runtime::fstr<80>& name) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", static_cast<int>(cpu));
  return runtime::fstr<255>(std::string(prefix.adjustl().trim()) + "_" + digits + "/" +
                            std::string(name.adjustl().trim()));
}

namespace {

// The group writes through to h, so h must outlive it. Keys not needed here are bound too, because
// an unknown key would end the read before a later MTSFIL.
runtime::NamelistGroup hpc_cntl_group(HpcCntl& h) {
  runtime::NamelistGroup g("hpc_cntl");
  g.bind("NPE", h.NPE);
  g.bind("MTSFIL", h.MTSFIL);
  g.bind("WALL", h.WALL);
  g.bind("SUBDIR", h.SUBDIR);
  g.bind("HPC_VERTEX", h.HPC_VERTEX);
  g.bind("HPC_BND", h.HPC_BND);
  g.bind("HPC_COMM", h.HPC_COMM);
  g.bind("HPC_SOURCE", h.HPC_SOURCE);
  g.bind("HPC_RESULT", h.HPC_RESULT);
  g.bind("HPC_INITIAL", h.HPC_INITIAL);
  g.bind("HPC_RESTART", h.HPC_RESTART);
  g.bind("WALFLG", h.WALFLG);
  g.bind("UCDFLG", h.UCDFLG);
  g.bind("UCDFILE", h.UCDFILE);
  return g;
}

}  // namespace

void read_hpc_cntl(const runtime::fstr<10>& part_text, std::int32_t nvrtx, runtime::farray<std::int32_t, 1>& node_cpu) {
  HpcCntl h;
  runtime::NamelistFile file;
  int iostat = 0;
  if (!file.load("fort.1", iostat)) abend("ABEND:Cannot open fort.1");
  // The status is not tested: a bad group keeps what was read before it.
  (void)file.read(hpc_cntl_group(h));
  // The left adjustment is needed here because part_file trims MTSFIL only at its end.
  const runtime::fstr<80> name = part_file(h.MTSFIL.adjustl(), part_text);

  TextIn in;
  if (!in.open(std::string(name.trim()))) abend_items("ABEND:Cannot open ", name.trim());
  // A negative node count becomes 0, which gives an empty node_cpu and reads no lines.
  const std::int32_t n = std::max(nvrtx, std::int32_t{0});
  node_cpu.allocate(n);
  runtime::units::list(console, " #### Node number obtained from  hpc_cntl in fort.1=", nvrtx);
  for (std::int32_t i = 1; i <= n; ++i) {
    std::int32_t part = 0;
    if (!list_read_try(in, {item(part)}))
      abend_items(" #### ERR: partition file ends at node ", i);
    // Parts in the file count from 0 and CPUs from 1, so part 0 becomes CPU 1. The largest int32
    // is caught first because adding 1 would overflow.
    node_cpu(i) = part < INT32_MAX ? part + 1 : 0;  // 0: refused by check_parts
  }
}

}  // namespace viz
