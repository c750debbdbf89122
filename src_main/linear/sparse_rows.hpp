// What the two iterative solvers share: the ranges of the control volumes
// they solve, material by material, and the scaled matrix they iterate
// with, held row after row (compressed rows) so that every sweep reads the
// coefficients in one stream.
#pragma once

#include <cstdint>
#include <vector>

#include "src_main/fields/field_sizes.hpp"

namespace solver {

// Control volumes lo+1..hi (0-based lo..hi-1) of material m.
struct SolvedRange {
  int m = 0;
  std::int64_t lo = 0, hi = 0;
};

// Reads MAT_INIDX and MAT_ACTIVE (bit 0) of materials 1..NMAT. The ranges
// of the active materials in ascending order; empty ranges are left out.
inline std::vector<SolvedRange> solved_ranges(int NMAT, const iarr1& MAT_INIDX, const larr1& MAT_ACTIVE) {
  std::vector<SolvedRange> r;
  for (int m = 1; m <= NMAT; ++m)
    if ((MAT_ACTIVE(m).v & 1) != 0 && MAT_INIDX(m) > MAT_INIDX(m - 1)) r.push_back({m, MAT_INIDX(m - 1), MAT_INIDX(m)});
  return r;
}

// Rows 0..n-1 of one triangle (or of a whole matrix): the entries of row i
// are start[i]..start[i+1]-1, in the row's order; col holds 0-based row
// numbers.
struct ScaledRows {
  std::vector<std::int64_t> start;
  std::vector<std::int32_t> col;
  std::vector<double> val;

  // Row starts for n rows of which those in the ranges hold count(i)
  // entries and the others none; col and val sized to match.
  template <class C>
  void shape(const std::vector<SolvedRange>& dom, std::int64_t n, C&& count) {
    start.assign(static_cast<std::size_t>(n) + 1, 0);
    std::int64_t nnz = 0;
    std::size_t d = 0;
    for (std::int64_t i = 0; i < n; ++i) {
      while (d < dom.size() && i >= dom[d].hi) ++d;
      start[static_cast<std::size_t>(i)] = nnz;
      if (d < dom.size() && i >= dom[d].lo) nnz += count(i);
    }
    start[static_cast<std::size_t>(n)] = nnz;
    col.resize(static_cast<std::size_t>(nnz));
    val.resize(static_cast<std::size_t>(nnz));
  }
};

}  // namespace solver
