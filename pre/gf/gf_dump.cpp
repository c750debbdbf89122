/*
 * Prints an integer table stored column after column, ten values to a line, a long column going on
 * under a blank label.
 */
#include "gf_dump.hpp"

#include <string>

#include "runtime/format.hpp"
#include "runtime/units.hpp"

namespace gf {

void dump_iary2(std::string_view label, std::span<const std::int32_t> a, std::int64_t m, std::int64_t n) {
  namespace fmt = runtime::fmt;
  constexpr int out = runtime::units::console;
  // The preprocessor sets neither the iteration count nor the time.
  runtime::units::write(out, "array " + std::string(label) + " : iter =" + fmt::I(0, 10) + ", time =" +
                                 fmt::PE(0.0, 12, 5, 1));
  // An m of 0 or less leaves just the header and the closing empty line.
  for (std::int64_t j = 0; m > 0 && j < n; ++j) {
    std::string line = fmt::I(j + 1, 10) + ":";
    for (std::int64_t i = 0; i < m; ++i) {
      // With m = 23 the breaks fall at i = 10 and 20, giving lines of 10, 10 and 3 values; m = 10
      // gives one line.
      if (i > 0 && i % 10 == 0) {
        runtime::units::write(out, line);
        line = std::string(10, ' ') + ":";
      }
      const std::int64_t at = j * m + i;
      // A position past the end of the span prints as 0 instead of being read.
      line += fmt::I(at < std::ssize(a) ? a[static_cast<std::size_t>(at)] : 0, 10);
    }
    runtime::units::write(out, line);
  }
  runtime::units::write(out, "");
}

}  // namespace gf
