// The stores of the result values: the output variables (none with -nr,
// the CPU_ID variable last with -pv), the values table of every domain
// record, and the merge of the CPUs' values into global node order.
#pragma once

#include <cstdint>

#include "viz/grid/grid_object.hpp"
#include "viz/result/result_data.hpp"

namespace viz {

// Sets: numVar = 0.
void set_no_variables(ResultData& rd);

// Sets: var_names gains "CPU_ID" at its end; numVar + 1.
void add_cpu_id_variable(ResultData& rd);

// Reads: numVar, nbvar. Sets: values (nvrtx, numVar) of every record after
// head (and bnd_values (4, nbface, nbvar) when nbvar > 0), all 0; prints two
// lines a record, the second with the bytes (numVar + nbvar) x 4 x nvrtx.
// err 1 when a table cannot be had.
void alloc_cpu_results(GridObject& head, const ResultData& rd, int& err);

// Reads: node_cpu(1:nvrtx), the planes of cpu_values. Sets: numSlot =
// numVar and merged_values (numSlot, nvrtx): global node i takes slots
// 1..numVar of local node k of CPU node_cpu(i) - 1 when i is that CPU's
// k-th node (0 past the CPU file's nodes or slots); with cpu_id_var row
// numVar is node_cpu(i) - 1. Releases cpu_values and node_cpu. A node_cpu
// outside 1..num_cpu gives a data error line and err 1, and so does a
// table that cannot be had.
void merge_cpu_results(ResultData& rd, std::int32_t num_cpu, bool cpu_id_var, int& err);

// Sets: values(1:nvrtx, numVar) of every record after head = its cpu.
void store_cpu_id(GridObject& head, const ResultData& rd, int& err);

}  // namespace viz
