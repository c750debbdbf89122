// The XXX file, written in two steps on one record file: the header writer
// creates the file (eight records) and closes it; a body writer reopens it
// at its end and appends the named blocks between "OverlapStart_0" and
// "OverlapEnd": the coordinate system, every region's surface, the
// elements, the nodes, the region names and kinds, and one block per
// output quantity. Each returns its failure flag (0 success, 1 failure)
// after its line; a file that an open input of the converter holds is
// refused, and a failed write or close fails the call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/fstr.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/grid_object.hpp"
#include "viz/grid/xxx_grid.hpp"
#include "viz/result/result_data.hpp"

namespace viz {

// Reads: ndim, node_base, the result header's iter and time. Records:
// "CRDL-FLD"; 2; "XXXYUTET"; 1, ndim, node_base; today as CCYYMMDD; 80
// blanks; iter and time as float32; 1.0E20. Prints " #### Today is" and
// the date.
void writeXXXHeader(const runtime::fstr<80>& out_file, const XxxGrid& x, const ResultData& rd, int& err);

// One data block of the body: its name, label and one or three slots of a
// node's values.
struct XxxDataBlock {
  std::string name;   // cut to 32 characters when written
  std::string label;
  bool vector = false;
  std::int32_t slot[3] = {};
  std::string line;   // the console line before it
  bool species_warning = false;
};

// Reads: ncomp, nrnsx, ieul2ph, the statistics switches and the species
// names var_names(8 + k). The blocks in the order written; `species_line`
// is the head of the console line of a species block, before its name.
std::vector<XxxDataBlock> xxx_data_blocks(const ResultData& rd, std::string_view species_line);

// Reads: the single-domain record after head (cord, nvrtx, values), the
// grid arrays, the XXX-only data, the result data and fort.1's boundary
// groups. nnods and nelem of 0 are set to nvrtx and ncell. A values table
// without every slot the data blocks take is refused (a data error line).
void append_resultxxx(const runtime::fstr<80>& out_file, const GridObject& head, const GridArrays& g, XxxGrid& x,
                      const ResultData& rd, int& err);

// The same from the grid arrays' coordinates and merged_values.
void append_resultxxx_mp(const runtime::fstr<80>& out_file, const GridArrays& g, XxxGrid& x, const ResultData& rd,
                         int& err);

}  // namespace viz
