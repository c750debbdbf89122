/*
 * Turns positions and intervals along one axis into cell indices, flooring in floating point first
 * and converting to an integer only after the result is known to fit.
 */
#include "tamrix_cells.hpp"

#include <cmath>

#include "tamrix_base.hpp"

namespace {

double CellWidth(const Tamrix_Axis& axis) { return (axis.maxRange - axis.minRange) / axis.nCells; }

// A floored cell position as an index, always defined.
std::int32_t CellIndexOf(const Tamrix_Axis& axis, double cell) {
  // Negated so that NaN, which fails every ordering comparison, also gives -1.
  if (!(cell >= 0.0)) return -1;
  if (cell >= axis.nCells) return axis.nCells;
  return static_cast<std::int32_t>(cell);
}

}  // namespace

std::int32_t Tamrix_Axis_cellAt(const Tamrix_Axis& axis, double x) {
  const double t = Tamrix_GetTolerance();
  if (std::fabs(x - axis.maxRange) < t) return axis.nCells - 1;
  return CellIndexOf(axis, std::floor((x - axis.minRange) / CellWidth(axis) + t));
}

bool Tamrix_Axis_cellsWithin(const Tamrix_Axis& axis, double a, double b, std::int32_t* c0_OUT,
                             std::int32_t* c1_OUT) {
  const double t = Tamrix_GetTolerance();
  const double w = CellWidth(axis);
  const double c = (a - axis.minRange) / w;
  double cell0 = std::floor(c + t);
  // With cells of width 2 from 0, a = 4 gives c = 2 and cell0 drops to 1.
  if (std::fabs(c - cell0) < t) cell0 -= 1.0;
  const double cell1 = std::floor((b - axis.minRange) / w + t);
  *c0_OUT = CellIndexOf(axis, cell0);
  *c1_OUT = CellIndexOf(axis, cell1);
  return !(cell0 > cell1);
}
