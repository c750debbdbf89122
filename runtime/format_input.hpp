// Formatted input of one numeric field, as the grid readers use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace runtime::fmt {

// Formatted input of one field, as Iw / Fw.d / Ew.d read it: blanks in the
// field are ignored, a field without a decimal point has d implied decimals,
// an empty field is zero. nullopt when the field is not a number. read_F
// takes an exponent as E, D or Q (any case) followed by a signed number, or
// a signed number alone ("1.5-3"), and "Inf", "Infinity", "NaN". As the
// runtime does, read_F reads a field of only a sign or only a point as zero
// (read_I gives nullopt for a sign alone), and a value beyond the double
// range as an infinity or zero.
std::optional<std::int64_t> read_I(std::string_view field);
std::optional<double> read_F(std::string_view field, int d);

}  // namespace runtime::fmt
