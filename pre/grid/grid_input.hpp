// The grid input stage pre_read_griddata (declared in pre/stages.hpp) and
// what its readers share: the view each reader has of the stage's counts
// and arrays, and the report of a value out of its range.
#pragma once

#include <cstdint>
#include <string_view>

#include "pre/grid_arrays.hpp"

namespace pre {

// The sizes group's counts and the three arrays a grid reader fills, as the
// grid input stage hands them to its readers and to the boundary check.
struct GridHost {
  const int& MCELL;
  const int& MVRTX;
  const int& NCELL;
  const int& NVRTX;
  rarr2& cord;
  iarr1& lacell;
  iarr2& lvcell;
};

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
