// Units and not-given markers shared by every control-file reader.
#pragma once

#include <cstdint>
#include <limits>

namespace control {

// Control-file unit; the drivers set it before the first reader.
inline int ifli = 10;
// Message and error units: the console until the files group names files.
inline int log_unit = 6;
inline int err_unit = 6;

// Not-given markers: values no valid input takes.
inline constexpr std::int32_t undef_i = -2147483647;
inline constexpr double undef_d = -std::numeric_limits<double>::max();
inline constexpr float undef_r = -std::numeric_limits<float>::max();

}  // namespace control
