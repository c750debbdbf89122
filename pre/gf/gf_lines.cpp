// Message lines of the library and its byte services.
#include <algorithm>
#include <cstddef>

#include "gf_records.hpp"
#include "runtime/units.hpp"

namespace gf {

namespace {
constexpr std::size_t line_width = 90;
}

void gf_wrt_line(int iunit, std::string_view line) {
  // Works on a copy, since the view cannot be padded in place; a line of 90 characters or more
  // skips the padding and keeps its length.
  std::string s(line);
  if (s.size() < line_width) s.resize(line_width, ' ');
  runtime::units::write(iunit, s);
}

void gf_pad_name(int iunit, std::string& buffer) {
  gf_wrt_line(iunit, std::string_view(buffer).substr(0, line_width));
  // Emptied means 91 blanks, not length zero, so text for the next message has to be assigned or
  // placed, not appended.
  buffer.assign(line_width + 1, ' ');
}

void gf_swap_bytes(void* value, int nbytes) {
  if (nbytes < 1 || nbytes > 8) return;
  auto* b = static_cast<std::byte*>(value);
  std::reverse(b, b + nbytes);
}

int gf_cmp_bytes(int nbytes, const void* a, const void* b) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  // The result tells equal from different and gives no order; a count of 0 or less compares as
  // equal.
  for (int i = 0; i < nbytes; ++i)
    if (x[i] != y[i]) return -1;
  return 0;
}

}  // namespace gf
