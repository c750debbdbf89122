// The storage of the linear systems: one matrix that the convection-diffusion
// solve and the pressure solve assemble afresh at every call, the row map
// of the periodic couplings, and the work vectors of the two iterative
// solvers. Allocated once when main01 starts, with rows as wide as the grid
// needs (the couplings counted from LVEDGE and the periodic pairs), so that
// no row can overflow.
//
// Layout: the entries of one row lie together in memory (row i is column i
// of each table), which the solvers' sweeps read in one stream. The entries
// of a row are in the assembly's order: lower entries, then upper, each in
// face order.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "src_main/fields/field_sizes.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

struct LinearSystem {
  std::int32_t MAXIE = 1;  // entries a row can hold: the most couplings of one row in the grid
  rarr2 lin_coef;          // (0:MAXIE, MXALLCV) entry 0 the diagonal of row i, 1..MAXIE its off-diagonals
  iarr2 lin_neib;          // (MAXIE, MXALLCV) control volume that each off-diagonal multiplies
  // (2, MXALLCV) convection-diffusion rows: (1, i) the lower entries of
  // row i, (2, i) all its entries (while assembling, (1, i) counts them)
  iarr2 lin_count;
  iarr1 lin_nupper;  // (MXCV) pressure rows: upper entries of each row
  iarr1 lin_nlower;  // (MXCV) pressure rows: lower neighbours of each row
  iarr2 IAU;         // (MAXIE, MXCV) pressure rows: the lower neighbours of each row
  iarr1 cv_rowmap;   // (MXALLCV) the row that takes the couplings of each control volume; 0 = none
  std::vector<double> x;  // (NCV) solve vector: right-hand side in, solution out
};

// The module's one system.
inline LinearSystem linear_system;

// Reads: g (LVEDGE, LBC_SSF, LCYCSF) and the boundary module's periodic
// domains (kind -1, BC_SSFIDX). The most off-diagonal entries one row can
// receive: per face its first control volume's row, and the row of its
// second one or, for a periodic dummy, of each inner control volume it can
// be mapped to. At least 1.
std::int32_t row_capacity(const Geometry& g);

// Reads: g, mat_cal, the boundary module's periodic domains. Sets
// cv_rowmap(1..NALLCV): 0, then every control volume and dummy of a
// computed material maps to itself; for each position j of a periodic
// domain whose material is computed, with F = LBC_SSF(j) and P = LCYCSF(j),
// the dummy of F maps to the inner control volume of P and the dummy of P
// to that of F.
void periodic_rowmap(const Geometry& g, const larr1& mat_cal, iarr1& cv_rowmap);

// Calls f(m, i) for every inner control volume i of every computed
// material m, materials ascending.
template <class F>
void each_inner_cv(const Geometry& g, const larr1& mat_cal, F&& f) {
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    for (int i = g.MAT_CVIDX(m - 1) + 1; i <= g.MAT_CVIDX(m); ++i) f(m, i);
  }
}

// |(C(i2) - C(i1)) . n| + 1e-25 of face f: the distance of its two control
// volumes' centres along its unit normal, guarded against centres that lie
// in one plane with the face.
inline double face_distance(const Geometry& g, int f) {
  const int i1 = g.LVEDGE(1, f), i2 = g.LVEDGE(2, f);
  double dn = 0.0;
  for (int a = 1; a <= 3; ++a) dn += (g.CVCENT(a, i2) - g.CVCENT(a, i1)) * g.SFAREA(a, f);
  return std::abs(dn) + 1.0e-25;
}

// The absolute maximum of a vector's entries lo..hi-1 joined with m; a
// NaN entry makes it NaN (a residual that is not a number never passes a
// tolerance).
inline double absmax(const double* v, std::int64_t lo, std::int64_t hi, double m) {
  for (std::int64_t i = lo; i < hi; ++i) {
    const double a = v[i] < 0.0 ? -v[i] : v[i];
    if (!(a <= m)) m = a;
  }
  return m;
}

// The larger of a tolerance and a final value; a final value that is not a
// number is returned as it is.
inline double at_least(double tol, double v) { return v > tol || v != v ? v : tol; }

}  // namespace solver
