// The XXX grid reader's scratch data and its steps. A step returns false
// after the line of a record that cannot be read; a value beyond its bound
// ends the run (a data error line, then abend_terminate).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "viz/grid/xxx_grid.hpp"

namespace viz::xxx {

// One region of the file as its three records give it.
struct FileRegion {
  runtime::fstr<80> name;
  std::vector<std::int32_t> cells;  // 1-based element numbers
  std::vector<std::int32_t> faces;  // local face numbers, 0-based
};

struct XxxRead {
  RecordIn& in;
  const runtime::fstr<2>& result_key;
  GridArrays& g;
  XxxGrid& x;
  std::int32_t data_count = 0;           // the longest region list
  std::vector<std::int32_t> group{};     // (nelem) group numbers
  std::vector<std::int64_t> start{};     // (nelem + 1) offset of each element's run in elem_conn
  std::vector<FileRegion> kept{};        // the regions kept, in file order
};

// A value of the record read last outside its bound: its line and the stop.
[[noreturn]] void refuse(const XxxRead& r, std::string_view item, std::int64_t value, std::string_view bound);
// The int32 values of a byte span.
std::vector<std::int32_t> ints_of(std::span<const std::byte> b, std::size_t from, std::size_t n);

bool read_regions(XxxRead& r);
void place_faces(XxxRead& r);

}  // namespace viz::xxx
