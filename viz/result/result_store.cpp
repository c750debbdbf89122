/*
 * Keeps the variable list, the values tables and the merged values in step with numVar. The
 * variable count has to be final, CPU_ID included, before alloc_cpu_results or merge_cpu_results
 * sizes a table by it. Single-domain values lie in the grid records that hang from head, while a
 * multi-CPU run gathers its values in rd.merged_values.
 */
#include "viz/result/result_store.hpp"

#include <algorithm>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "runtime/units.hpp"

namespace viz {

using runtime::units::console;
using runtime::units::list;

void set_no_variables(ResultData& rd) { rd.numVar = 0; }

void add_cpu_id_variable(ResultData& rd) {
  runtime::farray<runtime::fstr<80>, 1> names(rd.numVar + 1);
  for (std::int32_t k = 1; k <= rd.numVar; ++k) names(k) = rd.var_names(k);
  names(rd.numVar + 1) = "CPU_ID";
  // numVar rises only after this, since the copy and the new name's index use the old count.
  rd.var_names = std::move(names);
  ++rd.numVar;
}

// The byte count is reckoned in 64 bits; it is printed in the 4-byte
// integer's field whenever it fits there.
void alloc_cpu_results(GridObject& head, const ResultData& rd, int& err) {
  err = 0;
  for (GridObject* g = head.next.get(); g != nullptr; g = g->next.get()) {
    list(console, "Allocating memory for CPU", g->cpu, " data");
    try {
      if (rd.numVar > 0) g->values.allocate(g->nvrtx, rd.numVar);
      if (rd.nbvar > 0) g->bnd_values.allocate(4, g->nbface, rd.nbvar);
    } catch (const std::bad_alloc&) {
      err = 1;
      return;
    }
    // Widening the first term carries the whole product in 64 bits; 5 variables, no boundary
    // variables and 1000 nodes give 5 * 4 * 1000 = 20000.
    const std::int64_t bytes = (std::int64_t{rd.numVar} + rd.nbvar) * 4 * g->nvrtx;
    if (bytes <= std::numeric_limits<std::int32_t>::max())
      list(console, ".....", static_cast<std::int32_t>(bytes), "bytes allocated.");
    else
      list(console, ".....", bytes, "bytes allocated.");
  }
}

void merge_cpu_results(ResultData& rd, std::int32_t num_cpu, bool cpu_id_var, int& err) {
  err = 0;
  const std::int64_t nvrtx = rd.node_cpu.extent(1);
  rd.numSlot = rd.numVar;
  try {
    rd.merged_values.allocate(rd.numSlot, nvrtx);
  } catch (const std::bad_alloc&) {
    err = 1;
    return;
  }
  // One entry more than the CPUs, so the 1-based c indexes it directly.
  std::vector<std::int64_t> counter(static_cast<std::size_t>(std::max(num_cpu, 0)) + 1, 0);
  const std::int64_t planes = std::min<std::int64_t>(num_cpu, rd.cpu_values.extent(1));
  for (std::int64_t i = 1; i <= nvrtx; ++i) {
    const std::int32_t c = rd.node_cpu(i);
    if (c < 1 || c > planes) {
      list(console, "### error : data error : node_cpu(" + std::to_string(i) + ") = " + std::to_string(c) +
                        ", it must be >= 1 and <= " + std::to_string(planes));
      err = 1;
      return;
    }
    // The local number is the order of appearance: node_cpu 2, 1, 2 makes global nodes 1 and 3 the
    // local nodes 1 and 2 of plane 2.
    const std::int64_t k = ++counter[static_cast<std::size_t>(c)];
    const runtime::farray<double, 2>& plane = rd.cpu_values(c);
    const std::int64_t n = std::min<std::int64_t>(rd.numSlot, plane.extent(1));
    if (k <= plane.extent(2) && n > 0) std::copy_n(&plane(1, k), n, &rd.merged_values(1, i));
    // This follows the copy so that the CPU number replaces a file value copied into the same
    // slot.
    if (cpu_id_var) rd.merged_values(rd.numVar, i) = c - 1;
  }
  rd.node_cpu.deallocate();
  rd.cpu_values.deallocate();
}

void store_cpu_id(GridObject& head, const ResultData& rd, int& err) {
  err = 0;
  for (GridObject* g = head.next.get(); g != nullptr; g = g->next.get())
    for (std::int32_t j = 1; j <= g->nvrtx; ++j) g->values(j, rd.numVar) = static_cast<float>(g->cpu);
}

}  // namespace viz
