// Message lines of the general-file library: each blank-padded to 90
// characters, many built with C-style conversions. Internal.
#pragma once

#include <string>
#include <string_view>

#include "runtime/cformat.hpp"

namespace gf::detail {

// A text built from a printf-style format.
using runtime::cformat;
// One message line through the padding writer.
void line(int unit, std::string_view text);

// The file name of a name field: its text up to the first blank. Empty when
// the field cannot name a file (blank, a blank inside its text, longer than
// 60 characters).
std::string file_name(std::string_view field);
// The two lines that refuse such a field, the name in full.
void refuse_name(int unit, std::string_view field);

}  // namespace gf::detail
