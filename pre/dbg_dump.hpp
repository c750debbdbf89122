// Dumps of whole integer and real arrays on standard output, for debugging
// the list and metric stages. A stage calls them only when its debug switch
// is on (debug_on).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Iteration count and time in every dump's header; the preprocessor sets
// neither.
inline std::int32_t dbg_dump_iter = 0;
inline double dbg_dump_time = 0.0;

// The (m, n) array a, column-major, by columns: a header line, then for
// each column j its m values, 10 to a line, then an empty line.
void dbg_dump_iary2(std::string_view label, std::span<const std::int32_t> a, std::int64_t m, std::int64_t n);
void dbg_dump_rary2(std::string_view label, std::span<const double> a, std::int64_t m, std::int64_t n);
// The (m, n) array a by rows: for each row i a header, "N = " i, a ruler
// and the n values of the row, 10 to a line; then an empty line.
void dbg_dump_iary1(std::string_view label, std::span<const std::int32_t> a, std::int64_t m, std::int64_t n);
void dbg_dump_rary1(std::string_view label, std::span<const double> a, std::int64_t m, std::int64_t n);

// Switch k (1 to 100) of the debug group is on: 2 the list stages' dumps,
// 3 the metric stage's.
bool debug_on(int k);
