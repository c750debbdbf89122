// The index is a uniform grid of square cells over the second side's cross
// coordinates, held as the side's points sorted by cell. A point that
// passes the pairing test lies within sqrt(tol) of the shifted first-side
// point up to rounding; the search radius r adds a margin of many rounding
// units of the largest magnitude involved, and cell numbers are monotone
// in the coordinate, so every point that can pass lies in a cell the
// search visits. Among the visited points the test itself decides, in the
// same arithmetic as the pairwise loop, and the lowest position wins.
#include "pre/grid/grid_bc_periodic.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pre {
namespace {

struct Entry {
  std::int64_t ca, cb;  // cell
  std::int64_t j;       // position in the second side
};

bool cell_less(const Entry& x, const Entry& y) { return x.ca != y.ca ? x.ca < y.ca : x.cb < y.cb; }

// The cell of a coordinate: floor(x / h), held far inside the 64-bit range.
std::int64_t cell_of(double x, double h) {
  const double c = std::floor(x / h);
  constexpr double lim = 4.0e18;
  return static_cast<std::int64_t>(std::clamp(c, -lim, lim));
}

bool finite(const CrossPoint& p) { return std::isfinite(p.a) && std::isfinite(p.b); }

// The pairwise loop itself, for a tolerance beyond the double range.
std::vector<std::int64_t> pairwise(const std::vector<CrossPoint>& side1, const std::vector<CrossPoint>& side2,
                                   double offa, double offb, double tol) {
  std::vector<std::int64_t> out(side1.size(), -1);
  for (std::size_t i = 0; i < side1.size(); ++i)
    for (std::size_t j = 0; j < side2.size(); ++j)
      if (periodic_dist2(side1[i], side2[j], offa, offb) < tol) {
        out[i] = static_cast<std::int64_t>(j);
        break;
      }
  return out;
}

}  // namespace

std::vector<std::int64_t> periodic_partners(const std::vector<CrossPoint>& side1,
                                            const std::vector<CrossPoint>& side2, double offa, double offb,
                                            double tol) {
  std::vector<std::int64_t> out(side1.size(), -1);
  // A squared distance is never below 0 or below NaN.
  if (!(tol > 0.0) || side2.empty()) return out;
  if (!std::isfinite(tol)) return pairwise(side1, side2, offa, offb, tol);

  // A point with a coordinate that is not finite never passes a finite
  // tolerance; the others bound the rounding.
  double mag = std::max(std::abs(offa), std::abs(offb));
  for (const auto* side : {&side1, &side2})
    for (const CrossPoint& p : *side)
      if (finite(p)) mag = std::max({mag, std::abs(p.a), std::abs(p.b)});
  if (!std::isfinite(mag)) return pairwise(side1, side2, offa, offb, tol);
  const double eps = std::numeric_limits<double>::epsilon();
  const double r = std::sqrt(tol) * (1.0 + 1.0e-9) + 64.0 * eps * mag;
  const double h = 2.0 * r;

  std::vector<Entry> index;
  index.reserve(side2.size());
  for (std::size_t j = 0; j < side2.size(); ++j)
    if (finite(side2[j]))
      index.push_back({cell_of(side2[j].a, h), cell_of(side2[j].b, h), static_cast<std::int64_t>(j)});
  std::sort(index.begin(), index.end(),
            [](const Entry& x, const Entry& y) { return cell_less(x, y) || (!cell_less(y, x) && x.j < y.j); });

  for (std::size_t i = 0; i < side1.size(); ++i) {
    const CrossPoint& p = side1[i];
    const double qa = p.a + offa;
    const double qb = p.b + offb;
    if (!std::isfinite(qa) || !std::isfinite(qb)) continue;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (std::int64_t ca = cell_of(qa - r, h); ca <= cell_of(qa + r, h); ++ca)
      for (std::int64_t cb = cell_of(qb - r, h); cb <= cell_of(qb + r, h); ++cb) {
        const Entry key{ca, cb, 0};
        const auto [lo, hi] = std::equal_range(index.begin(), index.end(), key, cell_less);
        for (auto e = lo; e != hi && e->j < best; ++e)
          if (periodic_dist2(p, side2[static_cast<std::size_t>(e->j)], offa, offb) < tol) best = e->j;
      }
    if (best != std::numeric_limits<std::int64_t>::max()) out[i] = best;
  }
  return out;
}

}  // namespace pre
