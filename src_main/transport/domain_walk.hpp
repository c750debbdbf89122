// Walks of the computed domains that the enthalpy-species stages share:
// their faces, and their control volumes with their dummies.
#pragma once

#include "src_main/fields/field_sizes.hpp"

namespace solver {

// fn(f) for every face of every computed domain, in order.
template <class Fn>
void each_domain_face(const Geometry& g, const larr1& mat_cal, Fn fn) {
  for (int m = 1; m <= g.NMAT; ++m)
    if (mat_cal(m))
      for (int f = g.MAT_CFIDX(m - 1) + 1; f <= g.MAT_CFIDX(m); ++f) fn(f);
}

// fn(i, MAT_NO(m)) for the control volumes, then the dummies, of every
// computed domain m.
template <class Fn>
void each_cv_and_dummy(const Geometry& g, const larr1& mat_cal, Fn fn) {
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    for (int i = g.MAT_CVIDX(m - 1) + 1; i <= g.MAT_CVIDX(m); ++i) fn(i, g.MAT_NO(m));
    for (int i = g.MAT_DCIDX(m - 1) + 1; i <= g.MAT_DCIDX(m); ++i) fn(i, g.MAT_NO(m));
  }
}

}  // namespace solver
