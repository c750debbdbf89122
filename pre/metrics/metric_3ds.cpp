#include <array>
#include <string_view>

#include "control/units.hpp"
#include "pre/dbg_dump.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/metrics/metrics.hpp"

namespace pre {
namespace {

using runtime::units::list;

// The four vertex slots of face f; a triangle's fourth repeats its first.
std::array<std::int32_t, 4> slots(const iarr2& lvface, std::int64_t f) {
  std::array<std::int32_t, 4> v{lvface(1, f), lvface(2, f), lvface(3, f), lvface(4, f)};
  if (v[3] < 1) v[3] = v[0];
  return v;
}

void face_failure(const std::array<std::int32_t, 4>& v, std::int64_t f, int& ierr) {
  const int eu = control::err_unit;
  list(eu, "### error : invalid coordinate");
  list(eu, "area of face is not positive");
  list(eu, "face no. =", static_cast<std::int32_t>(f));
  if (v[3] == v[0])
    list(eu, "vertices of face =", v[0], v[1], v[2]);
  else
    list(eu, "vertices of face =", v[0], v[1], v[2], v[3]);
  list(eu, "(metric_3ds)");
  ierr = 1;
}

void cell_failure(std::int64_t k, double volume, int& ierr) {
  const int eu = control::err_unit;
  list(eu, "### error : invalid coordinate");
  list(eu, "volume of cell is not positive");
  list(eu, "cell no. =", static_cast<std::int32_t>(k), volume);
  list(eu, "(metric_3ds)");
  ierr = 1;
}

// The faces of each cell 1..ncell in increasing face order: those of cell
// k are list[ip[k-1] .. ip[k]).
struct CellFaces {
  std::vector<std::int64_t> ip;
  std::vector<std::int32_t> list;
};

CellFaces cell_faces(std::int64_t ncell, std::int64_t nface, const iarr2& lcface) {
  constexpr std::string_view stop = "stop at allocating lfcell(:,:) in metric_3ds";
  CellFaces r{work_vector<std::int64_t>(ncell + 1, stop), {}};
  auto each_cell = [&](std::int64_t f, auto&& use) {
    for (int side = 1; side <= 2; ++side) {
      const std::int32_t k = lcface(side, f);
      if (k >= 1 && k <= ncell) use(k);
    }
  };
  for (std::int64_t f = 1; f <= nface; ++f) each_cell(f, [&](std::int32_t k) { ++r.ip[static_cast<std::size_t>(k)]; });
  for (std::int64_t k = 1; k <= ncell; ++k) r.ip[static_cast<std::size_t>(k)] += r.ip[static_cast<std::size_t>(k - 1)];
  r.list = work_vector<std::int32_t>(r.ip[static_cast<std::size_t>(ncell)], stop);
  std::vector<std::int64_t> at(r.ip.begin(), r.ip.end() - 1);
  for (std::int64_t f = 1; f <= nface; ++f)
    each_cell(f, [&](std::int32_t k) {
      r.list[static_cast<std::size_t>(at[static_cast<std::size_t>(k - 1)]++)] = static_cast<std::int32_t>(f);
    });
  return r;
}

// Area vector (twice, for now) and centre of face f; false when its area
// or the sum of its signed triangle areas is not positive.
bool face_metric(const rarr2& cord, const std::array<std::int32_t, 4>& v, std::int64_t f, rarr2& area, rarr2& gface) {
  const Vec3 P1 = col3(cord, v[0]), P2 = col3(cord, v[1]), P3 = col3(cord, v[2]), P4 = col3(cord, v[3]);
  const Vec3 N = cross(P3 - P1, P4 - P2);
  const double an = norm(N);
  set_col3(area, f, N);
  area(4, f) = an;
  if (an <= 0.0) return false;
  Vec3 X;
  double Z = 0.0;
  const std::array<std::array<const Vec3*, 4>, 2> splits{{{&P1, &P2, &P4, &P3}, {&P4, &P1, &P3, &P2}}};
  for (const auto& q : splits) {
    const Vec3 &A = *q[0], &B = *q[1], &C = *q[2], &D = *q[3];
    const Vec3 n = cross(B - A, C - A);
    double a1 = norm(n);
    if (dot(N, n) < 0.0) a1 = -a1;
    const Vec3 m = N - n;
    double a2 = norm(m);
    if (dot(N, m) < 0.0) a2 = -a2;
    X += a1 * (A + B + C) + a2 * (B + C + D);
    Z += a1 + a2;
  }
  if (Z <= 0.0) return false;
  set_col3(gface, f, X / (3.0 * Z));
  return true;
}

// Volume and centroid of cell k from its faces; false when the volume or a
// pivot of the centroid system is not positive (volume(k) is set).
bool cell_metric(const rarr2& cord, const iarr2& lcface, const iarr2& lvface, const rarr2& area, const rarr2& gface,
                 std::span<const std::int32_t> faces, std::int64_t k, rarr1& volume, rarr2& gcell) {
  double V = 0.0;
  double B[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  Vec3 b;
  for (const std::int32_t f : faces) {
    const double sigma = lcface(1, f) == k ? 1.0 : -1.0;
    const std::array<std::int32_t, 4> v = slots(lvface, f);
    const Vec3 s = col3(cord, v[0]) + col3(cord, v[1]) + col3(cord, v[2]) + col3(cord, v[3]);
    const Vec3 N = col3(area, f), g = col3(gface, f);
    const double d = dot(s, N);
    V += sigma * d;
    for (int r = 0; r < 3; ++r) {
      for (int q = 0; q < 3; ++q) B[r][q] += sigma * g[r] * N[q];
      b[r] += sigma * g[r] * d;
    }
  }
  V = V / 4.0;
  volume(k) = V / 6.0;
  if (V <= 1.0e-25) return false;
  b = b / 4.0;
  for (int i = 0; i < 3; ++i) B[i][i] += V;
  for (int i = 0; i < 3; ++i) {
    const double pivot = B[i][i];
    if (!(pivot > 0.0)) return false;
    for (int q = i + 1; q < 3; ++q) B[i][q] /= pivot;
    b[i] /= pivot;
    for (int r = i + 1; r < 3; ++r) {
      for (int q = i + 1; q < 3; ++q) B[r][q] -= B[r][i] * B[i][q];
      b[r] -= B[r][i] * b[i];
    }
  }
  const double x3 = b[2], x2 = b[1] - B[1][2] * x3, x1 = b[0] - (B[0][1] * x2 + B[0][2] * x3);
  set_col3(gcell, k, {{x1, x2, x3}});
  return true;
}

}  // namespace

HalfCross half_cross(const Vec3& a, const Vec3& b) {
  const Vec3 c{
      {0.5 * (a[1] * b[2] - a[2] * b[1]), 0.5 * (a[2] * b[0] - a[0] * b[2]), 0.5 * (a[0] * b[1] - a[1] * b[0])}};
  return {c, norm(c)};
}

// Reads c.NCELL, c.NFACE, lcface, lvface, cord; sets area, volume,
// gface, gcell.
// Face f with slots P1..P4 (a triangle's fourth repeats its first):
// N = (P3 - P1) x (P4 - P2); centre X/(3Z) over the splits (P1 P2 P4 P3),
// (P4 P1 P3 P2) of (A B C D): X += a1 (A+B+C) + a2 (B+C+D), Z += a1 + a2,
// a1 = +-|n|, n = (B-A) x (C-A), a2 = +-|N - n|, signed by their dot with N.
// Cell k over its faces, sigma = +1 out of k: V += sigma s.N, B += sigma g N^T,
// b += sigma g (s.N), s the sum of the slots; V/4 is six times the volume;
// (B + V I) x = b/4 gives the centroid. Then area(1..3) = N/|N|,
// area(4) = |N|/2.
void metric_3ds(const GridCounts& c, const iarr2& lcface, const iarr2& lvface, const rarr2& cord, rarr2& area,
                rarr1& volume, rarr2& gface, rarr2& gcell, int& ierr) {
  for (std::int64_t f = 1; f <= c.NFACE; ++f) {
    const std::array<std::int32_t, 4> v = slots(lvface, f);
    if (!face_metric(cord, v, f, area, gface)) return face_failure(v, f, ierr);
  }
  const CellFaces around = cell_faces(c.NCELL, c.NFACE, lcface);
  for (std::int64_t k = 1; k <= c.NCELL; ++k) {
    const auto from = static_cast<std::size_t>(around.ip[static_cast<std::size_t>(k - 1)]);
    const auto to = static_cast<std::size_t>(around.ip[static_cast<std::size_t>(k)]);
    const std::span<const std::int32_t> faces(around.list.data() + from, to - from);
    if (!cell_metric(cord, lcface, lvface, area, gface, faces, k, volume, gcell))
      return cell_failure(k, volume(k), ierr);
  }
  for (std::int64_t f = 1; f <= c.NFACE; ++f) {
    for (int i = 1; i <= 3; ++i) area(i, f) = area(i, f) / area(4, f);
    area(4, f) = area(4, f) / 2.0;
  }
  if (!debug_on(3)) return;
  const auto nf = static_cast<std::size_t>(c.NFACE), nc = static_cast<std::size_t>(c.NCELL);
  dbg_dump_rary2("area/metric_3ds", area.span().first(4 * nf), 4, c.NFACE);
  dbg_dump_rary1("volume/metric_3ds", volume.span().first(nc), 1, c.NCELL);
  dbg_dump_rary2("gface/metric_3ds", gface.span().first(3 * nf), 3, c.NFACE);
  dbg_dump_rary2("gcell/metric_3ds", gcell.span().first(3 * nc), 3, c.NCELL);
}

}  // namespace pre
