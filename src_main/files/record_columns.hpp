// Whole array sections into a record, first index fastest: rows 1..n of
// the given columns of one time level.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/records.hpp"
#include "src_main/fields/field_sizes.hpp"

namespace solver {

// Rows 1..n of level `level` of a (rows, levels) array.
inline void put_column(runtime::RecordBuilder& b, const rarr2& a, std::int64_t n, int level) {
  if (n > 0) b.put_array(std::span<const double>(&a(1, level), static_cast<std::size_t>(n)));
}
// Rows 1..n of columns 1..ncol of level `level` of a (rows, columns,
// levels) array, column after column.
inline void put_columns(runtime::RecordBuilder& b, const rarr3& a, std::int64_t n, int ncol, int level) {
  for (int c = 1; c <= ncol && n > 0; ++c) b.put_array(std::span<const double>(&a(1, c, level), static_cast<std::size_t>(n)));
}

}  // namespace solver
