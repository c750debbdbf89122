/*
 * Gathers the boundary positions of wall faces and builds a search index over their centres in the
 * same order, so a hit's number in the index leads straight back to its boundary position.
 */
#include "src_main/geometry/wall_faces.hpp"

#include "control/module_boundary.hpp"

namespace solver {
namespace {

constexpr double search_start = 1.0e25;

std::vector<std::int32_t> wall_positions() {
  using module_boundary::BC_SSFIDX;
  std::vector<std::int32_t> p;
  // Each domain owns the positions after its predecessor's end: ends 10 and 13 give 11, 12, 13,
  // and equal ends give none.
  for (int b = 1; b <= module_boundary::NBCDOM; ++b)
    if (is_wall_domain(b))
      for (int j = BC_SSFIDX(b - 1) + 1; j <= BC_SSFIDX(b); ++j) p.push_back(j);
  return p;
}

std::vector<runtime::spatial::Point3> centres(const Geometry& g, const std::vector<std::int32_t>& position) {
  std::vector<runtime::spatial::Point3> c;
  c.reserve(position.size());
  for (const std::int32_t j : position) c.push_back(column3(g.SFCENT, g.LBC_SSF(j)));
  return c;
}

}  // namespace

bool is_wall_domain(int b) {
  const int vel = module_boundary::bc_kind_table(1, b);
  return vel == 1 || vel == 3;
}

runtime::spatial::Point3 column3(const rarr2& a, std::int64_t j) { return {a(1, j), a(2, j), a(3, j)}; }

double dot_difference(const runtime::spatial::Point3& a, const runtime::spatial::Point3& b,
                      const runtime::spatial::Point3& n) {
  return (a[0] - b[0]) * n[0] + (a[1] - b[1]) * n[1] + (a[2] - b[2]) * n[2];
}

// centres() reads position, so position must stay declared before index in the struct: members are
// initialised in declaration order.
WallFaces::WallFaces(const Geometry& g) : position(wall_positions()), index(centres(g, position)) {}

std::int32_t WallFaces::nearest(const runtime::spatial::Point3& q, double& d) const {
  const runtime::spatial::Nearest n = index.nearest(q, search_start);
  d = n.distance;
  // Hits count from 0, positions from 1, which leaves 0 free to mean no wall face.
  return n.index < 0 ? 0 : position[static_cast<std::size_t>(n.index)];
}

}  // namespace solver
