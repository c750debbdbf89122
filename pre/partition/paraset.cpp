#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "control/units.hpp"
#include "pre/input/module_hpc_input.hpp"
#include "pre/partition/graph_file.hpp"
#include "pre/partition/hpc_names.hpp"
#include "pre/partition/module_partition.hpp"
#include "pre/partition/part_abort.hpp"
#include "pre/partition/partition_stages.hpp"
#include "runtime/listio.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

using namespace module_partition;
using runtime::units::list;

// The partition file's name: MTSFIL, ".part." and NPE; NPE of 1000 or more
// stops.
std::string partition_file(std::int32_t NPE) {
  if (NPE < 2 || NPE > 999) {
    list(control::log_unit, "*** The number of partitions greater than 1000");
    list(control::log_unit, "Please check subroutine PARASET");
    runtime::stop_plain(1);
  }
  return std::string(module_hpc_input::mtsfil.trim()) + ".part." + std::to_string(NPE);
}

// The next value of the file, list-directed: blank lines are skipped, the
// rest of a line after its first value is not read. Below 0 at the end of
// the file, above 0 for a value that is not an integer.
int next_value(std::ifstream& in, std::int64_t& v) {
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t p = line.find_first_not_of(" \t\r,");
    if (p == std::string::npos) continue;
    std::size_t used = 0;
    try {
      v = std::stoll(line.substr(p), &used);
    } catch (const std::exception&) {
      return 1;
    }
    const char after = p + used < line.size() ? line[p + used] : ' ';
    return after == ' ' || after == ',' || after == '\t' || after == '\r' ? 0 : 1;
  }
  return -1;
}

// The owner of every vertex from the partition file: every value a part of
// 0..NPE-1, one a vertex and nothing after the last. Sets NODE_ID(:, 2),
// NPART.
void read_partition(const std::string& file, std::int32_t NPE) {
  std::ifstream in(file);
  if (!in) part_abort(21, 0);
  std::int32_t largest = -100;
  for (std::int32_t i = 1; i <= INODTOT; ++i) {
    std::int64_t p = 0;
    const int status = next_value(in, p);
    if (status < 0) part_abort(22, 0);
    if (status > 0) part_abort(21, 0);
    if (p < 0 || p >= NPE) {
      list(control::log_unit, "### error : data error");
      list(control::log_unit, "part of node", i, " in " + file + " :", static_cast<std::int32_t>(p),
           " it must be 0 ..", NPE - 1);
      runtime::stop_plain(1);
    }
    NODE_ID(i, 2) = static_cast<std::int32_t>(p) + 1;
    largest = std::max(largest, NODE_ID(i, 2));
  }
  std::int64_t extra = 0;
  if (next_value(in, extra) >= 0) part_abort(31, 0);
  NPART = largest;
}

// Every CPU owns at least one vertex.
void check_parts(std::int32_t NPE) {
  if (NPART != NPE) {
    list(control::log_unit, "ERROR :");
    list(control::log_unit, "number of partitions is NOT equal to CPU No.", NPE, NPART);
    runtime::stop_plain(1);
  }
  if (NPART < 1) part_abort(32, 0);
  if (NPART > INODTOT) part_abort(32, INODTOT);
  std::vector<std::int32_t> owned(static_cast<std::size_t>(NPART) + 1, 0);
  for (std::int32_t i = 1; i <= INODTOT; ++i) ++owned[static_cast<std::size_t>(NODE_ID(i, 2))];
  for (std::int32_t k = 1; k <= NPART; ++k)
    if (owned[static_cast<std::size_t>(k)] == 0) {
      list(control::log_unit, "ERROR :");
      list(control::log_unit, "no node in partition", k - 1);
      runtime::stop_plain(1);
    }
}

}  // namespace

void read_partition_file(const std::string& file, std::int32_t NPE) {
  read_partition(file, NPE);
  check_parts(NPE);
}

namespace {

// FNAME_MESH .. FNAME_DIMEN of every CPU; the three others blank.
void name_tables() {
  using namespace module_hpc_input;
  for (names* t : {&FNAME_MESH, &FNAME_BC, &FNAME_COMM, &FNAME_WORK, &FNAME_DIMEN, &FNAME_GEOM, &FNAME_REOD,
                   &FNAME_WALL})
    t->allocate(NPART);
  name80 work = "work", dimen = "dimen.parm";
  const std::pair<names*, name80*> tables[] = {
      {&FNAME_MESH, &hpc_vertex}, {&FNAME_BC, &hpc_boundary}, {&FNAME_COMM, &hpc_comm},
      {&FNAME_WORK, &work},       {&FNAME_DIMEN, &dimen}};
  for (std::int32_t c = 0; c < NPART; ++c)
    for (const auto& [table, file] : tables)
      if (!hpc_file_name(subdir, *file, c, (*table)(c + 1))) {
        list(control::err_unit, "### error : data error");
        list(control::err_unit, "the file ", file->trim(), " of CPU", c + 1, " does not fit 80 characters");
        runtime::stop_plain(1);
      }
}

}  // namespace

// Reads MEDGE, NEDGE, LVEDGE, INODTOT, NPE, MTSFIL, SUBDIR and the per-CPU
// file keys; sets NODE_ID(:, 2) (owner, 1-based: the file's part + 1),
// NPART, FNAME_* and the count tables but NCVIN_H (0).
void PARASET(std::int32_t MEDGE, std::int32_t NEDGE, const pre::iarr2& LVEDGE) {
  const std::int32_t NPE = module_hpc_input::npe;
  // One spelling of the graph file for the writer, the partition call and
  // the partition file.
  module_hpc_input::mtsfil = module_hpc_input::mtsfil.adjustl();
  write_metis_graph(MEDGE, NEDGE, LVEDGE);
  PartitionGraphFile(module_hpc_input::mtsfil.view(), NPE);
  read_partition_file(partition_file(NPE), NPE);
  name_tables();
  for (iarr1* t : count_tables()) {
    if (t == &NCVIN_H) continue;
    t->allocate(NPART);
    t->fill(0);
  }
}
