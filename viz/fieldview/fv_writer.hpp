// The FieldView unstructured binary file, written in two steps: the header
// writer creates the file (constants, boundary types, variable names) and
// closes it; a body writer reopens it at its end and appends one grid (nodes,
// boundary faces by type, one elements section per cell, the variables).
// Each returns its failure flag (0 success, 1 failure) after its line; a
// file that an open input of the converter holds is refused.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"
#include "viz/fieldview/fv_tables.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/grid_object.hpp"
#include "viz/result/result_data.hpp"

namespace viz {

// FieldView's section codes.
namespace fv {
inline constexpr std::int32_t magic = 66051, nodes = 1001, faces = 1002, elements = 1003, variables = 1004,
                              boundary_variables = 1006;
}

// Reads: time4, numVar, var_names, nbvar (0), the boundary table (whose
// names it leaves left-adjusted). Prints one line per variable name.
void writeFVHeader(const runtime::fstr<80>& out_file, const ResultData& rd, FvBoundaryTable& t, int& err);

// Reads: every record after head whose cpu is selected: cord, bface by
// region, the cells of a known kind (by cell_kind, the grid's own) with
// their header word and FieldView slots, values(1:nvrtx, 1:numVar).
void append_resultfv(const runtime::fstr<80>& out_file, const runtime::farray<std::int32_t, 1>& cpu_selected,
                     GridObject& head, const runtime::farray<runtime::fstr<5>, 1>& cell_kind,
                     const ResultData& rd, const FvBoundaryTable& t, int& err);

// The same, printing 1001 and the node count after the nodes' first record
// and taking each cell's kind from the record's own cell_kind.
void append_resultfv_alt(const runtime::fstr<80>& out_file, const runtime::farray<std::int32_t, 1>& cpu_selected,
                         GridObject& head, const ResultData& rd, const FvBoundaryTable& t, int& err);

// Reads: the grid arrays (grid_cord as float32, every region's faces, an
// empty face record for a region without faces, cells by cell_shape with
// their header words (cell_fv_header) and their vertices in FieldView order) and
// merged_values(v, 1:nvrtx) for v = 1..numVar as float32.
void append_resultfv_mp(const runtime::fstr<80>& out_file, const GridArrays& g,
                        const runtime::farray<std::int32_t, 1>& header_words, const runtime::fstr<2>& grid_key,
                        const ResultData& rd, int& err);

// Sets: var_names (numVar) with the fixed names of an earlier layout in
// entries 1..14; numVar below 14 is refused (err 1, a data error line).
void fv_default_varnames(ResultData& rd, int& err);

}  // namespace viz
