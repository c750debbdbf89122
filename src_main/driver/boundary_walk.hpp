// Walks of the boundary-face positions that several driver stages share.
#pragma once

#include "control/module_boundary.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/fields/field_sizes.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

// Calls fn(j, kind) for every position j of every boundary domain whose
// material BC_MATIDX(b, 1) is computed, domain by domain; kind is row 0 of
// the domain's kind table.
template <class Fn>
void for_computed_positions(const larr1& mat_cal, Fn fn) {
  for_boundary_positions(mat_cal, [&](int b, int j) { fn(j, module_boundary::bc_kind_table(0, b)); });
}

// A control-volume value into the dummies of the computed boundary
// domains: x(B) = x(A) for the face A-B of each position; across a periodic
// or interface pair with partner face PA-PB crosswise, x(B) = x(PA), then
// x(PB) = x(A). A position without a partner face copies its own.
// at(cv) returns a reference to the value of control volume cv.
template <class At>
void copy_to_dummies(const Geometry& g, const larr1& mat_cal, At at) {
  for_computed_positions(mat_cal, [&](int j, int kind) {
    const int f = g.LBC_SSF(j);
    const int p = g.LCYCSF(j);
    const bool paired = kind == module_boundary::kind_periodic || kind == module_boundary::kind_interface;
    if (paired && p > 0) {
      at(g.LVEDGE(2, f)) = at(g.LVEDGE(1, p));
      at(g.LVEDGE(2, p)) = at(g.LVEDGE(1, f));
    } else {
      at(g.LVEDGE(2, f)) = at(g.LVEDGE(1, f));
    }
  });
}

}  // namespace solver
