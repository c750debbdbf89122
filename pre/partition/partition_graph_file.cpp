#include <metis.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "pre/partition/console_printf.hpp"
#include "pre/partition/graph_file.hpp"
#include "pre/partition/hpc_names.hpp"
#include "runtime/stop.hpp"

static_assert(IDXTYPEWIDTH == 32, "the partitioner hands 32-bit indices to the partitioning library");

namespace module_partition {
namespace {

// Process time in seconds (D8: ticks over the platform's tick rate).
double seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

struct Clock {
  double total = 0.0, start = 0.0;
  void begin() { start = seconds(); }
  void end() { total += seconds() - start; }
};

// The k-way partition of the graph into nparts parts (imbalance 1.05 for
// every constraint of a multi-constraint graph); part[i] in 0..nparts-1.
// A failure of the library is reported with its code and stops.
std::vector<std::int32_t> kway(Graph& g, std::int32_t nparts, std::int32_t& edgecut) {
  std::vector<idx_t> part(static_cast<std::size_t>(g.nvtxs), 0);
  idx_t options[METIS_NOPTIONS];
  METIS_SetDefaultOptions(options);
  options[METIS_OPTION_NUMBERING] = 0;
  idx_t nvtxs = g.nvtxs, ncon = g.ncon, np = nparts, objval = 0;
  std::vector<real_t> ubvec(static_cast<std::size_t>(ncon), static_cast<real_t>(1.05));
  const int status = METIS_PartGraphKway(&nvtxs, &ncon, g.xadj.data(), g.adjncy.empty() ? nullptr : g.adjncy.data(),
                                         g.vwgt.empty() ? nullptr : g.vwgt.data(), nullptr,
                                         g.adjwgt.empty() ? nullptr : g.adjwgt.data(), &np, nullptr,
                                         ncon > 1 ? ubvec.data() : nullptr, options, &objval, part.data());
  if (status != METIS_OK) {
    say("Error! The k-way partitioning failed with code %d\n", status);
    runtime::stop_plain(1);
  }
  for (const idx_t p : part)
    if (p < 0 || p >= nparts) {
      say("Error! The k-way partitioning gave the part %d outside 0..%d\n", static_cast<int>(p),
          static_cast<int>(nparts - 1));
      runtime::stop_plain(1);
    }
  edgecut = objval;
  return {part.begin(), part.end()};
}

// nparts x the largest part weight / the total weight, per constraint
// (the part sizes when the graph has no vertex weights).
std::vector<double> balance(const Graph& g, const std::vector<std::int32_t>& part, std::int32_t nparts) {
  const bool weighted = !g.vwgt.empty();
  std::vector<double> out;
  for (std::int32_t c = 0; c < g.ncon; ++c) {
    std::vector<double> w(static_cast<std::size_t>(nparts), 0.0);
    double total = 0.0;
    for (std::int32_t i = 0; i < g.nvtxs; ++i) {
      const double x = weighted ? g.vwgt[static_cast<std::size_t>(i) * static_cast<std::size_t>(g.ncon) +
                                         static_cast<std::size_t>(c)]
                                : 1.0;
      w[static_cast<std::size_t>(part[static_cast<std::size_t>(i)])] += x;
      total += x;
    }
    out.push_back(total > 0 ? nparts * *std::max_element(w.begin(), w.end()) / total : 0.0);
  }
  return out;
}

}  // namespace

// Reads the graph file; writes the partition file and the report on the
// console. Balance of constraint c: nparts * max_p W(p, c) / sum_p W(p, c).
void PartitionGraphFile(std::string_view name, std::int32_t nparts) {
  const std::string file(name.substr(0, std::min({name.find(' '), name.size(), graph_name_max})));
  if (nparts < 2) {
    say("The number of partitions should be greater than 1!\n");
    runtime::stop_plain(1);
  }
  Clock total, io, kmetis;
  total.begin();
  io.begin();
  Graph graph;
  int wgtflag = 0;
  ReadGraph(graph, file, wgtflag);
  io.end();
  if (graph.nvtxs == 0) {
    say("Empty graph. Nothing to do.\n");
    runtime::stop_plain(1);
  }
  say("  **********************************************************************\n");
  say("  METIS %d.%d.%d\n\n", METIS_VER_MAJOR, METIS_VER_MINOR, METIS_VER_SUBMINOR);
  say("  Graph Information --------------------------------------------------\n");
  say("  Name: %s, #Vertices: %d, #Edges: %d, #Parts: %d\n", file.c_str(), graph.nvtxs, graph.nedges / 2, nparts);
  if (graph.ncon > 1) say("  Balancing Constraints: %d\n", graph.ncon);
  say("\n  K-way Partitioning... ----------------------------------------------\n");
  std::int32_t edgecut = 0;
  kmetis.begin();
  const std::vector<std::int32_t> part = kway(graph, nparts, edgecut);
  kmetis.end();
  say("  %d-way Edge-Cut: %7d, Balance: ", nparts, edgecut);
  for (const double b : balance(graph, part, nparts)) say("%5.2f ", b);
  say("\n");
  io.begin();
  write_partition(file, part, graph.nvtxs, nparts);
  io.end();
  total.end();
  say("\n  Timing Information -------------------------------------------------\n");
  say("  I/O:          \t\t %7.3f\n", io.total);
  say("  Partitioning: \t\t %7.3f   (KMETIS time)\n", kmetis.total);
  say("  Total:        \t\t %7.3f\n", total.total);
  say("  **********************************************************************\n");
}

}  // namespace module_partition
