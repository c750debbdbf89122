// The u+ table: per bin the means of the wall distance and of node
// variables 3 to 11, scaled, written as rows of 10E15.6.
#include <algorithm>
#include <new>
#include <string>

#include "runtime/format.hpp"
#include "runtime/units.hpp"
#include "viz/files/data_error.hpp"
#include "viz/files/text_out.hpp"
#include "viz/uplus/uplus.hpp"

namespace viz {

using runtime::units::console;
using runtime::units::list;

BinFinder::BinFinder(const runtime::farray<float, 1>& edge) : edge_(edge), nbins_(edge.extent(1) - 1), rising_(true) {
  for (std::int64_t k = 1; k <= nbins_; ++k) rising_ = rising_ && edge(k - 1) <= edge(k);
}

// Edges that never fall: the first edge at or above w, found by halving.
std::int64_t BinFinder::operator()(float w) const {
  if (rising_) {
    if (!(w >= edge_(0)) || !(w <= edge_(nbins_))) return 0;
    const float* first = &edge_(0) + 1;
    return (std::lower_bound(first, first + nbins_, w) - first) + 1;
  }
  for (std::int64_t k = 1; k <= nbins_; ++k) {
    const float a = edge_(k - 1), c = edge_(k);
    if ((a <= w && w <= c) || (c <= w && w <= a)) return k;
  }
  return 0;
}

// Reads: every node of the records after head: w = wdist(i) and
// values(i, 3:11). Sets, per bin k: column 1 the mean w x yplus_scale x
// wall_scale; columns 2..7 the means of variables 3..8 / uplus_scale;
// columns 8..10 the means of variables 9..11.
void average_uplus(const ConverterSettings& s, const UplusBins& b, const GridObject& head, int& err) {
  err = 1;
  const std::int32_t nbins = s.av_bins;
  runtime::farray<float, 2> table;
  runtime::farray<std::int32_t, 1> count;
  try {
    table.allocate(runtime::bounds(0, nbins), 10);
    count.allocate(nbins);
  } catch (const std::bad_alloc&) {
    list(console, "### error : data error : no memory for the table of ", nbins, " bins");
    return;
  }
  const BinFinder bin(b.bin_edge);
  for (const GridObject* d = head.next.get(); d != nullptr; d = d->next.get()) {
    if (d->values.extent(2) < 11) {
      data_error("the variables of the result = " + std::to_string(d->values.extent(2)) + ", it must be >= 11");
      return;
    }
    for (std::int32_t i = 1; i <= d->nvrtx; ++i) {
      const float w = d->wdist(i);
      const std::int64_t k = w < static_cast<float>(not_computed) ? bin(w) : 0;
      if (k == 0) continue;
      table(k, 1) += w;
      for (int j = 2; j <= 10; ++j) table(k, j) += d->values(i, j + 1);
      ++count(k);
    }
  }
  for (std::int32_t k = 1; k <= nbins; ++k)
    if (count(k) > 0)
      for (int j = 1; j <= 10; ++j) table(k, j) /= static_cast<float>(count(k));
  for (std::int32_t k = 0; k <= nbins; ++k) {
    table(k, 1) = table(k, 1) * s.yplus_scale * s.wall_scale;
    for (int j = 2; j <= 7; ++j) table(k, j) /= s.uplus_scale;
  }
  const std::string name(s.av_name.trim());
  TextOut out;
  if (!out.create(name)) {
    list(console, "Cannot open file", name);
    return;
  }
  for (std::int32_t k = 0; k <= nbins; ++k) {
    if (k > 0 && count(k) < 10) continue;
    std::string row;
    for (int j = 1; j <= 10; ++j) row += runtime::fmt::E(table(k, j), 15, 6);
    out.line(row);
  }
  if (!out.close()) {
    list(console, out.message());
    return;
  }
  err = 0;
}

}  // namespace viz
