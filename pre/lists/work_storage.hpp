// Work storage of the list stages and the records their reports share.
#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "pre/lists/lists.hpp"
#include "runtime/listio.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace pre {

// n elements of value x; a failed allocation stops the program with
// `stop_text` ("stop at allocating ... in ...").
template <class T>
std::vector<T> work_vector(std::int64_t n, std::string_view stop_text, T x = T{}) {
  try {
    return std::vector<T>(static_cast<std::size_t>(n < 0 ? 0 : n), x);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  runtime::stop_text(stop_text, 1);
}

// One record: the label and the 3 or 4 vertices of a face.
inline void face_record(int unit, std::string_view label, const Face4& v) {
  runtime::ListRecord r;
  r << label;
  for (int k = 0; k < corners(v); ++k) r << v[static_cast<std::size_t>(k)];
  runtime::units::write(unit, r.str());
}

// One record: the label and a count, written as the 32-bit counts are
// (8 bytes only for a count beyond them).
inline void count_record(int unit, std::string_view label, std::int64_t n) {
  runtime::ListRecord r;
  r << label;
  if (n >= INT32_MIN && n <= INT32_MAX)
    r << static_cast<std::int32_t>(n);
  else
    r << n;
  runtime::units::write(unit, r.str());
}

// The integer-array dumps of debug switch 2: a (m, n) array by columns.
void dump_list(std::string_view label, const iarr2& a);
void dump_list(std::string_view label, const iarr1& a);

}  // namespace pre
