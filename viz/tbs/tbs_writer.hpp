// The TBS file, a text file in a UCD-like layout, written in two steps:
// the header writer creates the file (five lines) and closes it; a body
// writer reopens it at its end and appends the nodes, the cells and the
// node data. Each returns its failure flag (0 success, 1 failure) after
// its line; a file that an open input of the converter holds is refused.
// A number too wide for its field is written as asterisks and sets
// `overflow`.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/grid_object.hpp"
#include "viz/result/result_data.hpp"

namespace viz {

// Lines: "# UCD (???/???)", "1", "data", "step1 (fixed time)", then 2I8
// nvrtx and ncell of the grid arrays.
void writeTBSHeader(const runtime::fstr<80>& out_file, const GridArrays& g, bool& overflow, int& err);

// Reads: every record after head whose cpu is selected: its nodes (cord),
// the grid's cells (kind from the grid's cell_kind, ids from the record's
// cells in FieldView order, a hexahedron of grid key "ST" back in its
// cell_vrtx order), and unless no_result the node data of values(:, 1..m).
// A cell of no known kind ends the run: " abort: Incomplete element
// description".
void append_resulttbs(const runtime::fstr<80>& out_file, const runtime::farray<std::int32_t, 1>& cpu_selected,
                      GridObject& head, const GridArrays& g, bool no_result, const runtime::fstr<2>& grid_key,
                      const ResultData& rd, bool& overflow, int& err);

// Reads: the grid arrays (grid_cord, the cells of shape codes 1..4 with
// their cell_vrtx ids; other cells left out) and unless no_result the node
// data of merged_values(1..m, :).
void append_resulttbs_mp(const runtime::fstr<80>& out_file, const GridArrays& g, bool no_result,
                         const ResultData& rd, bool& overflow, int& err);

}  // namespace viz
