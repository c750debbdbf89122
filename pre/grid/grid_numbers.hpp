// Plain numbers of a grid line, read in one pass: the usual element, face
// and node lines of a large grid hold nothing but numbers between blanks,
// and this is the road that reads them fast. Each function returns how
// many of the line's first values (up to max) it could take; the caller
// reads the line with the full list-directed read when that is fewer than
// it needs, so a value is only ever taken here when the full read would
// give exactly the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pre {

// Bytes that must be readable from a line's start for the in-place forms
// (those past the line's end are not looked at as part of the line).
inline constexpr std::size_t plain_readable = 80;

// Plain integers: an optional minus sign and digits, fitting 32 bits.
int plain_ints(std::string_view line, std::int32_t* out, int max);
// Plain reals: a short decimal ([-]digits[.digits], at most 7 digits, at
// most 10 after the point) is m / 10^k with both exact in 32 bits, so one
// division rounds it correctly; any other value without a comma, slash or
// repeat in it goes to the conversion, which must take it whole (the forms
// it shares with the runtime's: no D or Q exponent, no plus sign in front).
int plain_reals(std::string_view line, float* out, int max);

// The same for a line with plain_readable bytes readable from its start:
// a line of up to 64 characters is scanned 16 bytes at a time.
int plain_ints_in_place(std::string_view line, std::int32_t* out, int max);

}  // namespace pre
