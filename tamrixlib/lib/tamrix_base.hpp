// The search library's tolerance: how close a value may come to a cell
// boundary or a range end and still count as on it.
#pragma once

void Tamrix_SetTolerance(double tolerance);
double Tamrix_GetTolerance();

namespace tamrix_base {
inline constexpr double initial_tolerance = 1e-07;
inline double Tolerance = initial_tolerance;
}  // namespace tamrix_base
