// Inside formatted output: the edit descriptors that the single-descriptor
// routines and the format interpreter both write with. Each appends one
// field to out; a descriptor the runtime rejects raises
// std::invalid_argument.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runtime::fmt::edit {

[[noreturn]] void fail(const std::string& what);

// Iw.m (m -1 when not given), with a plus sign when `plus`.
void put_int(std::string& out, std::int64_t v, int w, int m, bool plus);
// Lw.
void put_logical(std::string& out, bool v, int w);
// A (w -1) or Aw.
void put_text(std::string& out, std::string_view s, int w);
// A real through F, E, S (ES), D or G: espec -1 for no Ee, 0 for the fewest
// exponent digits, else e; scale the kP factor. A 4-byte real is edited in
// its own arithmetic.
void put_real(std::string& out, double v, char code, int w, int d, int espec, int scale, bool plus);
void put_real(std::string& out, float v, char code, int w, int d, int espec, int scale, bool plus);

}  // namespace runtime::fmt::edit
