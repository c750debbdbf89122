#include <cmath>
#include <cstdlib>
#include <vector>

#include "control/module_boundary.hpp"
#include "control/units.hpp"
#include "pre/metrics/metrics.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using module_boundary::kind_periodic;
using module_boundary::kind_symmetric;
using runtime::units::list;

[[noreturn]] void stop_with(std::string_view what, std::string_view contact) {
  list(control::err_unit, what);
  list(control::err_unit, contact);
  runtime::stop_text("stop at dc_metric", 1);
}

// R v, each row summed left to right; the transpose with transposed = true.
Vec3 apply(const Matrix3& R, const Vec3& v, bool transposed) {
  Vec3 r;
  for (int i = 1; i <= 3; ++i)
    r[i - 1] = transposed ? R(1, i) * v[0] + R(2, i) * v[1] + R(3, i) * v[2]
                          : R(i, 1) * v[0] + R(i, 2) * v[1] + R(i, 3) * v[2];
  return r;
}

std::int32_t kind_of(std::int32_t b) { return module_boundary::bc_kind_table(0, std::abs(b)); }

// Sets the dummy control volume of every sub-face with a domain but the
// second sides of periodic pairs (set with their first sides); marks in
// `set` each dummy control volume so given a volume and centre.
void place_dummies(const GridCounts& c, GridArrays& g, const std::vector<Matrix3>& R, std::vector<char>& set) {
  auto mark = [&](std::int32_t d) { set[static_cast<std::size_t>(d - c.NCV - 1)] = 1; };
  for (std::int32_t k = 1; k <= c.NSSFBC; ++k) {
    const std::int32_t b = g.LBCSSF(k), f = c.NEDGE + k, A = g.LVEDGE(1, f), D = g.LVEDGE(2, f);
    if (b == 0 || (b < 0 && kind_of(b) == kind_periodic)) continue;
    const std::int32_t kind = kind_of(b);
    if (kind == kind_periodic) {
      const std::int32_t k2 = g.LCYCSF(k);
      if (k2 < 1 || k2 > c.NSSFBC) continue;
      const std::int32_t f2 = c.NEDGE + k2, A2 = g.LVEDGE(1, f2), D2 = g.LVEDGE(2, f2);
      const Matrix3& Rb = R[static_cast<std::size_t>(b - 1)];
      g.CVVOLM(D) = g.CVVOLM(A2);
      g.CVVOLM(D2) = g.CVVOLM(A);
      set_col3(g.CVCENT, D, col3(g.SFCENT, f) + apply(Rb, col3(g.CVCENT, A2) - col3(g.SFCENT, f2), false));
      set_col3(g.CVCENT, D2, col3(g.SFCENT, f2) + apply(Rb, col3(g.CVCENT, A) - col3(g.SFCENT, f), true));
      mark(D2);
    } else if (kind == kind_symmetric) {
      g.CVVOLM(D) = g.CVVOLM(A);
      const Vec3 r = col3(g.CVCENT, A) - col3(g.SFCENT, f), n = col3(g.SFAREA, f);
      set_col3(g.CVCENT, D, col3(g.CVCENT, A) - 2.0 * dot(r, n) * n);
    } else {
      g.CVVOLM(D) = 0.0;
      set_col3(g.CVCENT, D, col3(g.SFCENT, f));
    }
    mark(D);
  }
}

}  // namespace

// Reads c.NCVFAC, c.NSSFBC, c.NEDGE, c.NCV, g.LVEDGE, g.LBCSSF, g.LCYCSF,
// g.SFCENT, g.SFAREA, the kinds and rotation matrices of the domains; sets
// g.CVVOLM, g.CVCENT of the dummy control volumes.
// Sub-face k on face f between A and its dummy D, partner k' on f' between
// A' and D': periodic, D = SFCENT(f) + R (CVCENT(A') - SFCENT(f')) and D' =
// SFCENT(f') + R^T (CVCENT(A) - SFCENT(f)), each with its partner's volume;
// symmetric, D = CVCENT(A) - 2 (r.n) n, r = CVCENT(A) - SFCENT(f), with A's
// volume; otherwise D = SFCENT(f), volume 0. Then every face: a centre, an
// area, the lower control volume first, (CVCENT(Q) - CVCENT(P)).n > 0.
void dc_metric(const GridCounts& c, GridArrays& g, int icall) {
  std::vector<Matrix3> R(static_cast<std::size_t>(module_boundary::NBCDOM));
  module_boundary::set_rotmtrx(module_boundary::NBCDOM, R);
  std::vector<char> set(static_cast<std::size_t>(c.NALLCV - c.NCV), 0);
  place_dummies(c, g, R, set);

  // A dummy control volume is known by its mark, not by its place: one
  // may lie at the origin.
  for (std::int32_t k = 1; k <= c.NSSFBC; ++k) {
    const std::int32_t b = g.LBCSSF(k), D = g.LVEDGE(2, c.NEDGE + k);
    if (b == 0 || (b < 0 && kind_of(b) == kind_periodic)) continue;
    if (set[static_cast<std::size_t>(D - c.NCV - 1)] == 0)
      stop_with(" ### ERR: Dummy Cell coordinates are NOT defined", " Please Contact Kestrovan developer");
  }
  std::int32_t at_origin = 0;
  for (std::int32_t f = 1; f <= c.NEDGE; ++f)
    if (g.SFCENT(1, f) == 0.0 && g.SFCENT(2, f) == 0.0 && g.SFCENT(3, f) == 0.0) ++at_origin;
  if (at_origin >= 2)
    stop_with(" ### ERR: CV Sub Face coordinates are NOT defined", " Please Contact Kestrovan developer");
  std::int32_t zero_area = 0;
  for (std::int32_t f = 1; f <= c.NCVFAC; ++f)
    if (std::abs(g.SFAREA(4, f)) <= 1.0e-15) ++zero_area;
  if (zero_area > 0) {
    list(control::err_unit, " ### ERR: CV Sub Face Area is ZERO N=", zero_area);
    list(control::err_unit, " Please Contact Kestrovan developer");
    runtime::stop_text("stop at dc_metric", 1);
  }
  const int eu = control::err_unit;
  for (std::int32_t f = 1; f <= c.NCVFAC; ++f) {
    const std::int32_t P = g.LVEDGE(1, f), Q = g.LVEDGE(2, f);
    if (Q < P) stop_with(" ### ERR: ICVB < ICVA", " Please contact Kestrovan Developer");
    const double d = dot(col3(g.CVCENT, Q) - col3(g.CVCENT, P), col3(g.SFAREA, f));
    if (!(d <= 0.0)) continue;
    list(eu, " ### Warning: Opposite Dir. between Edge vector and SF vector");
    list(eu, " ### ICALL=", icall, " At SF=", f, d);
    list(eu, " ### SF between ICVA=", P, "and ICVB=", Q);
  }
}

}  // namespace pre
