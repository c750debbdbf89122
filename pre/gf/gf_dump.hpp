// Dump of an integer table in the column layout of the preprocessor's array
// dumps, for the boundary-file reader's debug switch.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace gf {

// On standard output: a header line with the label, then for each of the n
// columns of the (m, n) array its m values, 10 to a line, then an empty line.
void dump_iary2(std::string_view label, std::span<const std::int32_t> a, std::int64_t m, std::int64_t n);

}  // namespace gf
