// The wall-profile table: the nodes sorted into bins by their wall
// distance, and per bin the mean distance as y+ and the means of node
// variables 3 to 11 (3 to 8 as u+). The distances and the bins are made
// right after the grid is read; the table after the output is written.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/grid_object.hpp"
#include "viz/options/settings.hpp"

namespace viz {

// A distance the solver did not compute (and a node no distance is given
// for): it lies in no bin and is neither extreme.
inline constexpr double not_computed = 1.0e25;

struct UplusBins {
  float wdist_min = 0.0f, wdist_max = 0.0f;
  float bin_width = 0.0f;                 // linear width, or the step in log10 of y+
  runtime::farray<float, 1> bin_edge;     // (0:av_bins): bin k runs from edge k-1 to edge k
};

inline UplusBins uplus_bins;

// Reads: wall_mode, av_name, the input and output names; with wall_mode 0
// the wall distance file and "MAT_CVG" beside it, with wall_mode 2 the
// cylinder and grid_cord; wall_scale, av_bins, log_bins, yplus_scale.
// Sets: g.wdist(1:nvrtx), the extremes and bin_edge. Every refusal prints
// its line and stops (status 1).
void prepare_wall_distances(const ConverterSettings& s, GridArrays& g, UplusBins& b);

// Reads: the bins, the wdist and values(:, 3:11) of every record after
// head, yplus_scale, wall_scale, uplus_scale, av_name. Writes the table:
// a row of zeros, then each bin of 10 nodes or more, each row 10E15.6.
// err 1 after its line when the table cannot be written.
void average_uplus(const ConverterSettings& s, const UplusBins& b, const GridObject& head, int& err);

// The bin of a distance: the first k (1..nbins) with w between edges k-1
// and k, both included; 0 when there is none.
class BinFinder {
 public:
  explicit BinFinder(const runtime::farray<float, 1>& edge);
  std::int64_t operator()(float w) const;

 private:
  const runtime::farray<float, 1>& edge_;
  std::int64_t nbins_;
  bool rising_;
};

}  // namespace viz
