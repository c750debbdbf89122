// The GB mesh reader's scratch data and its steps. Each step returns false
// after its lines when the grid cannot be had.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/fstr.hpp"
#include "viz/grid/gb_lines.hpp"
#include "viz/grid/grid_arrays.hpp"

namespace viz::gb {

struct Zone {
  runtime::fstr<80> name;
  bool named = false;      // a boundary zone of section 45
  std::int64_t faces = 0;  // faces its section 13 zones give
  std::int32_t region = 0;
};

struct GbRead {
  TextIn& in;
  GridArrays& g;
  std::array<Zone, most_zones + 1> zones{};  // 1..most_zones
  std::int64_t declared = -1;                // the declared total of faces; -1 before the declaration
  std::vector<Face> faces{};                 // every face read, in file order
};

// The most items of a count the file can hold: two bytes an item.
std::int64_t most_items(const TextIn& in);

bool first_pass(GbRead& r);
// Sets: the regions, from the named zones in ascending zone number.
void make_regions(GbRead& r);
bool second_pass(GbRead& r);
// Sets: the cells from the faces; false (after a line for each) when a
// face names a cell or vertex beyond the grid or a cell stays incomplete.
bool rebuild_cells(GbRead& r);

}  // namespace viz::gb
