// The line of a value outside its range: "### error : data error : ", the
// item, its value and the bound it must keep.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace viz {

// "### error : data error : " and the text, on one line.
void data_error(std::string_view what);
// ">= 1 and <= hi", the bound of an id.
std::string id_bound(std::int64_t hi);

}  // namespace viz
