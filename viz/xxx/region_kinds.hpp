// Region kinds from the control file: the KIND word of the `boundary`
// group that names each grid region, and the type text that the XXX file
// writes for it.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"
#include "viz/grid/grid_arrays.hpp"

namespace viz {

// Reads: fort.1's `boundary` groups in file order, at most xxx_nregion of
// them (the file may end before), NAME and KIND blank before each; nregion
// and region_name. Sets: region_kind(1:nregion), blank, then the KIND of
// every group whose NAME equals the region's name (trailing blanks
// ignored), the later group winning. A fort.1 that cannot be opened, or a
// group that cannot be read, ends the run with a line naming the file.
void read_boundary_names(const GridArrays& g, std::int32_t xxx_nregion,
                         runtime::farray<runtime::fstr<32>, 1>& region_kind);

// The type text of a KIND word, matched whole and by case; any other word
// prints "===[Exception of BC in resultyyy]===" and gives 32 blanks.
runtime::fstr<32> region_type_text(const runtime::fstr<32>& kind);

}  // namespace viz
