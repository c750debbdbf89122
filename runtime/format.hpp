// Formatted output with edit descriptors as the GNU Fortran runtime renders
// them: single descriptors and whole formats. The input of numeric fields is
// in runtime/format_input.hpp.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/logical.hpp"

namespace runtime::fmt {

// Single edit descriptors. A value that does not fit fills the field with
// w asterisks.
std::string I(std::int64_t v, int w, int m = -1);            // Iw, Iw.m
std::string F(double v, int w, int d);                       // Fw.d
std::string E(double v, int w, int d, int e = 0);            // Ew.d, Ew.dEe
std::string ES(double v, int w, int d, int e = 0);           // ESw.d
std::string PE(double v, int w, int d, int scale, int e = 0);  // kPEw.d (1PE12.4 is PE(v,12,4,1))
std::string G(double v, int w, int d, int e = 0);            // Gw.d
// Gw.d of a 4-byte real: the choice between F and E form is made in 4-byte
// arithmetic, as the runtime does, so it can differ from G of the same value
// as a double.
std::string G(float v, int w, int d, int e = 0);
std::string L(bool v, int w);                                // Lw
std::string A(std::string_view s, int w = -1);               // A, Aw
std::string X(int n);                                        // nX

// w = 0 is accepted where the runtime accepts it (I0, F0.d, E0.d, ES0.d, G0,
// G0.d, L0); the minimal width widens to what the digits need. A descriptor
// the runtime rejects (Ew.0 without a positive scale factor or a scale factor
// out of range, for a finite value: Infinity and NaN are written whatever d
// and the scale are; Iw.m with m > w, A0, negative widths) raises
// std::invalid_argument.

// The list-directed real field (width 16 for a 4-byte real, 25 for an 8-byte
// one), appended to out without the blank before it.
void append_list_real(std::string& out, float v);
void append_list_real(std::string& out, double v);

// A whole format, interpreted as the runtime does: a parenthesised list of
// descriptors, quoted literals, repeat counts, nested groups, "/" record
// ends, a scale factor kP, and reversion to the last open group when items
// remain. Items are taken in order. The result holds the records joined with
// '\n' and no trailing line end. Also accepted: D, nH literals, ':', T, TL,
// TR, SP, SS, S, BN and BZ (the last two have no effect on output); EN is
// not supported. G takes
// an item of any type (an integer as Iw, a logical as Lw, a text as Aw).
// Literal text and positioning after the last item are written up to the
// next data descriptor; blanks from X or TR are written only when text
// follows them in the record. A malformed format, an item of the wrong type
// or items left with no data descriptor to take them raise
// std::invalid_argument.
using Item = std::variant<std::int64_t, double, float, bool, std::string>;
std::string format(std::string_view fmt, const std::vector<Item>& items);

}  // namespace runtime::fmt
