// The grid input stage as the preprocessor runs it after its control-file
// pass: the files group's layout and file names, the boundary groups
// "wall" and "lid", and the grid arrays of the sizes group. The sizes come
// from the input's first two bytes, within what the sizes group lets
// through (it does not check NVRTX at all); the rest is the grid.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

// Sets the modules and the arrays for the layout, whose files are the given
// kinds and names; returns the input after the two size bytes.
std::string_view set_up_grid(std::string_view input, const std::string& layout,
                             const std::vector<std::pair<std::string, std::string>>& files);
// The grid input stage on those arrays.
void read_grid();

}  // namespace fuzz
