// The grid input stage pre_read_griddata (declared in pre/stages.hpp) and
// what its readers share: the grid they read into, and the report of a
// value out of its range.
#pragma once

#include <cstdint>
#include <string_view>

#include "pre/grid_arrays.hpp"

namespace pre {

// The grid a reader reads into: the sizes and counts that bound it and the
// three arrays it fills, as the grid input stage hands them to its readers
// and to the boundary check.
struct GridTarget {
  std::int32_t MCELL;
  std::int32_t MVRTX;
  std::int32_t NCELL;
  std::int32_t NVRTX;
  rarr2& cord;    // (3, MVRTX)
  iarr1& lacell;  // (MCELL)
  iarr2& lvcell;  // (8, MCELL)
};

// The target of the driver's records.
inline GridTarget grid_target(const GridSizes& s, const GridCounts& c, GridArrays& g) {
  return {.MCELL = s.MCELL, .MVRTX = s.MVRTX, .NCELL = c.NCELL, .NVRTX = c.NVRTX,
          .cord = g.cord, .lacell = g.lacell, .lvcell = g.lvcell};
}

// A value read from a grid file that lies outside lo..hi, on `unit`:
// "### error : data error", then item " =" value and the place ("line" or
// "record" and its number), then "it must be >=" lo "and <=" hi.
void report_range(int unit, std::string_view item, std::int64_t value, std::int64_t lo, std::int64_t hi,
                  std::string_view place, std::int64_t place_no);
// Any other fault of a grid file: "### error : data error", then the text
// and the place.
void report_fault(int unit, std::string_view text, std::string_view place, std::int64_t place_no);

// Whether a vertex number fits 1..nvrtx; slot 4 of a face (the triangle's
// absent vertex) may also hold 0 or a negative value.
inline bool vertex_in_range(std::int64_t v, std::int64_t nvrtx) { return v >= 1 && v <= nvrtx; }

}  // namespace pre
