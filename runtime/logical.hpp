// The 4-byte logical of the control file and the record files.
#pragma once

#include <cstdint>

namespace runtime {

struct logical4 {
  std::int32_t v = 0;  // 1 true, 0 false (the record-file form)
  constexpr logical4() = default;
  constexpr logical4(bool b) : v(b ? 1 : 0) {}  // NOLINT: implicit like a Fortran logical
  constexpr operator bool() const { return v != 0; }  // NOLINT
};

}  // namespace runtime
