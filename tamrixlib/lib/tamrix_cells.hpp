// Cells along one axis of a bucket: [minRange, maxRange] cut into nCells
// equal cells of width w = (maxRange - minRange) / nCells. With t the library
// tolerance:
//   cell of a value x: floor((x - minRange) / w + t), or nCells - 1 when
//     |x - maxRange| < t (the upper end belongs to the last cell);
//   cells of [a, b]: c0 = floor(c + t) with c = (a - minRange) / w, lowered
//     by one when |c - c0| < t (a on a cell face takes the cell below too);
//     c1 = floor((b - minRange) / w + t).
// Cells are judged in floating point before they become indices: one below
// the axis (or of a NaN value) is reported as -1, one above it as nCells, so
// huge and infinite values are out of range and never overflow.
#pragma once

#include <cstdint>

struct Tamrix_Axis {
  double minRange;
  double maxRange;
  std::int32_t nCells;
};

std::int32_t Tamrix_Axis_cellAt(const Tamrix_Axis& axis, double x);
// False when the interval is reversed, judged on the cells themselves: two
// cells far outside on one side are reported alike, but their order counts.
bool Tamrix_Axis_cellsWithin(const Tamrix_Axis& axis, double a, double b, std::int32_t* c0_OUT,
                             std::int32_t* c1_OUT);
