// Green-Gauss gradients of control-volume fields: face values interpolated
// linearly with the face weights, summed over the faces of the computed
// materials and divided by the volume. No boundary conditions are applied:
// a dummy control volume keeps minus the sum of its faces' terms.
//
// Fields are passed as Fortran arrays are: phi(c, i) is phi[(i-1) ld + c-1]
// (ld >= NALLCV, for example the first level of a field with two levels),
// grad(c, k, i), the derivative of field i along coordinate k at c, is
// grad[((i-1) 3 + k-1) ld + c-1].
#pragma once

#include <cstdint>
#include <span>

#include "src_main/fields/field_sizes.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

// Reads: g (LVEDGE, SFAREA, CVVOLM, MAT_CVIDX, MAT_CFIDX), mat_cal,
// face_weight, phi (n fields). Sets: grad(1..NALLCV, 1..3, 1..n); nothing
// when n <= 0.
void grad_cell(int n, const Geometry& g, const larr1& mat_cal, const rarr1& face_weight, std::span<const double> phi,
               std::span<double> grad, std::int64_t ld);

// Column j (0-based) of ld entries of an array passed as above.
inline std::span<double> column(std::span<double> a, std::int64_t j, std::int64_t ld) {
  return a.subspan(static_cast<std::size_t>(j * ld), static_cast<std::size_t>(ld));
}

// The same for one field, face by face: the same numbers as grad_cell.
void grad_cell1(const Geometry& g, const larr1& mat_cal, const rarr1& face_weight, std::span<const double> phi,
                std::span<double> grad, std::int64_t ld);

}  // namespace solver
