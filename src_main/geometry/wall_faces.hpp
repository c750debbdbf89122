// The wall faces of the geometry and the nearest-face search over their
// centres. A boundary domain is a wall when its velocity kind is 1
// ("no-slip") or 3 ("log-law"), whatever its kind code.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/spatial/nearest_index.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

bool is_wall_domain(int b);

// The centre of column j of a (3, n) or (4, n) array, rows 1..3.
runtime::spatial::Point3 column3(const rarr2& a, std::int64_t j);
// (a - b) . n, summed in the order x, y, z.
double dot_difference(const runtime::spatial::Point3& a, const runtime::spatial::Point3& b,
                      const runtime::spatial::Point3& n);

struct WallFaces {
  // Boundary-face positions of the wall domains, in domain order and, within
  // a domain, in position order: the order of the exhaustive scan.
  std::vector<std::int32_t> position;
  runtime::spatial::NearestIndex index;

  // Reads: the boundary module's BC_SSFIDX and kind table; g.LBC_SSF, g.SFCENT.
  explicit WallFaces(const Geometry& g);

  // The position j of the first of the nearest wall faces to q by centre
  // distance (below 1e25), 0 when none; d is that distance.
  std::int32_t nearest(const runtime::spatial::Point3& q, double& d) const;
};

}  // namespace solver
