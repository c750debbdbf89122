#include <new>
#include <string>
#include <vector>

#include "control/units.hpp"
#include "pre/input/module_hpc_input.hpp"
#include "pre/partition/module_partition.hpp"
#include "pre/partition/partition_stages.hpp"
#include "pre/partition/text_output.hpp"
#include "runtime/format.hpp"
#include "runtime/stop.hpp"

namespace {

constexpr int graph_unit = 22;

[[noreturn]] void allocation_stop(const char* what) {
  runtime::units::list(control::err_unit, std::string("### error : allocating ") + what);
  runtime::stop_text("subroutine PARASET", 1);
}

// Neighbours of every node in compressed rows: those of node i are
// adj[start[i-1] .. start[i]-1], in the order of the edges.
struct Rows {
  std::vector<std::int64_t> start;
  std::vector<std::int32_t> adj;
};

Rows neighbour_rows(std::int32_t NEDGE, const pre::iarr2& LVEDGE, std::int32_t n) {
  Rows r;
  try {
    r.start.assign(static_cast<std::size_t>(n) + 1, 0);
  } catch (const std::bad_alloc&) {
    allocation_stop("WK1(INODTOT)");
  }
  for (std::int32_t e = 1; e <= NEDGE; ++e)
    for (int k = 1; k <= 2; ++k) ++r.start[static_cast<std::size_t>(LVEDGE(k, e))];
  for (std::size_t i = 1; i < r.start.size(); ++i) r.start[i] += r.start[i - 1];
  std::vector<std::int64_t> at;
  try {
    r.adj.assign(2 * static_cast<std::size_t>(NEDGE > 0 ? NEDGE : 0), 0);
    at.assign(r.start.begin(), r.start.end() - 1);
  } catch (const std::bad_alloc&) {
    allocation_stop("IW1(INODTOT,NEIBMAXmetis)");
  }
  for (std::int32_t e = 1; e <= NEDGE; ++e) {
    const std::int32_t a = LVEDGE(1, e), b = LVEDGE(2, e);
    r.adj[static_cast<std::size_t>(at[static_cast<std::size_t>(a - 1)]++)] = b;
    r.adj[static_cast<std::size_t>(at[static_cast<std::size_t>(b - 1)]++)] = a;
  }
  return r;
}

}  // namespace

// Reads INODTOT, NEDGE, LVEDGE, MTSFIL; writes the graph file.
// Line 1: INODTOT and NEDGE (2I12); line i + 1: the neighbours of node i
// (I12 each), for edge (a, b) b appended to a's line and a to b's, in edge
// order.
void write_metis_graph(std::int32_t MEDGE, std::int32_t NEDGE, const pre::iarr2& LVEDGE) {
  (void)MEDGE;
  using module_partition::INODTOT;
  for (std::int32_t e = 1; e <= NEDGE; ++e)
    for (int k = 1; k <= 2; ++k)
      if (LVEDGE(k, e) < 1 || LVEDGE(k, e) > INODTOT) {
        runtime::units::list(control::err_unit, "### error : data error");
        runtime::units::list(control::err_unit, "LVEDGE(", k, ",", e, ")=", LVEDGE(k, e), " it must be 1 ..", INODTOT);
        runtime::stop_text("subroutine PARASET", 1);
      }
  const Rows r = neighbour_rows(NEDGE, LVEDGE, INODTOT);
  const std::string name(module_hpc_input::mtsfil.adjustl().trim());
  if (!module_partition::open_text(graph_unit, name)) {
    runtime::units::list(control::err_unit, "*** Cannot open file: ", name);
    runtime::stop_plain(1);
  }
  runtime::units::write(graph_unit, runtime::fmt::I(INODTOT, 12) + runtime::fmt::I(NEDGE, 12));
  std::string line;
  for (std::int32_t i = 1; i <= INODTOT; ++i) {
    line.clear();
    for (std::int64_t j = r.start[static_cast<std::size_t>(i - 1)]; j < r.start[static_cast<std::size_t>(i)]; ++j)
      line += runtime::fmt::I(r.adj[static_cast<std::size_t>(j)], 12);
    runtime::units::write(graph_unit, line);
  }
  module_partition::close_text(graph_unit);
}
