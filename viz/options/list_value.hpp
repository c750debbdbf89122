// One list-directed value read from a text, as the Fortran runtime reads
// it: blanks before it are skipped, a blank, comma or slash ends it, "r*v"
// repeats it and "r*" or an empty place before a comma or slash is a null
// value that leaves the variable as it was. A blank text has no value.
#pragma once

#include <cstdint>
#include <string_view>

namespace viz {

enum class ListRead { value, null, bad };

ListRead list_read_int(std::string_view text, std::int32_t& v);
ListRead list_read_real(std::string_view text, float& v);

}  // namespace viz
