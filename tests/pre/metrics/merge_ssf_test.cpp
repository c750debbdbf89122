// The sub-face merge: folds of the boundary below and above the merge
// angle, a surface vertex with more sub-faces than a fixed table of 24
// would hold, members compared with their group's first only, periodic
// partners after the merge and a partner that the groups cannot keep.
#include <gtest/gtest.h>

#include <numbers>

#include "pre/fixture_grids.hpp"
#include "pre/metrics/metrics.hpp"

namespace {

using testing_pre::FixtureGrid;
using testing_pre::rec;

// Hexahedra extruded along y over [0, 2] (two layers) from quadrilaterals
// of (x, z) points, each given counter-clockwise with x right and z up; one
// wall domain over everything.
FixtureGrid extruded(const std::vector<std::array<double, 2>>& points,
                     const std::vector<std::array<std::int32_t, 4>>& quads) {
  FixtureGrid f;
  const auto np = static_cast<std::int32_t>(points.size());
  for (int j = 0; j <= 2; ++j)
    for (const auto& p : points) f.points.push_back({p[0], double(j), p[1]});
  auto id = [&](std::int32_t p, int j) { return 1 + p + np * j; };
  for (int j = 0; j < 2; ++j)
    for (const auto& q : quads)
      f.add_cell({id(q[0], j), id(q[1], j), id(q[1], j + 1), id(q[0], j + 1), id(q[3], j), id(q[2], j), id(q[2], j + 1),
                  id(q[3], j + 1)});
  f.wall_everywhere();
  return f;
}

// Two cells whose bottom and top bend down by `degrees` at x = 1.
FixtureGrid bent_slab(double degrees) {
  const double a = degrees * std::numbers::pi / 180.0, cx = std::cos(a), sz = std::sin(a);
  return extruded({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1 + cx, -sz}, {1 + cx, 1 - sz}}, {{0, 1, 2, 3}, {1, 4, 5, 2}});
}

// Three cells in an L: the top of the first meets the side of the third
// in a 90-degree fold at (x, z) = (1, 1).
FixtureGrid l_shape() {
  return extruded({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}, {2, 2}},
                  {{0, 1, 4, 3}, {1, 2, 5, 4}, {4, 5, 7, 6}});
}

class MergeSubFaces : public testing_pre::ListTest {
 protected:
  // The control volume of the vertex at p.
  std::int32_t cv_at(const pre::Vec3& p) const {
    for (std::int32_t cv = 1; cv <= c.NCV; ++cv)
      if (pre::norm(pre::col3(g.cord, g.LVRTCV(cv)) - p) < 1e-12) return cv;
    return 0;
  }
  std::vector<std::int32_t> subfaces_of(std::int32_t cv) const {
    std::vector<std::int32_t> k;
    for (std::int32_t j = 1; j <= c.NSSFBC; ++j)
      if (g.LVEDGE(1, c.NEDGE + j) == cv) k.push_back(j);
    return k;
  }

  // Sub-faces built by hand: control volume, domain, unit normal, area,
  // centre, partner.
  struct Sub {
    std::int32_t cv, domain;
    pre::Vec3 normal;
    double area;
    pre::Vec3 centre;
    std::int32_t partner = 0;
  };
  void by_hand(std::int32_t ncv, const std::vector<Sub>& subs) {
    s = {.MCELL = 1, .MVRTX = 40, .MFACE = 1, .MEDGE = 40, .MSSFBC = 40};
    g = pre::GridArrays{};
    pre::allocate_grid_arrays(s, g);
    c = pre::GridCounts{};
    c.NEDGE = 0;
    c.NCV = ncv;
    c.NSSFBC = static_cast<std::int32_t>(subs.size());
    c.NCVFAC = c.NSSFBC;
    c.NALLCV = ncv + c.NSSFBC;
    for (std::int32_t cv = 1; cv <= ncv; ++cv) g.LMAT(cv) = 1;
    for (std::int32_t k = 1; k <= c.NSSFBC; ++k) {
      const Sub& x = subs[static_cast<std::size_t>(k - 1)];
      g.LVEDGE(1, k) = x.cv;
      g.LVEDGE(2, k) = ncv + k;
      pre::set_col3(g.SFAREA, k, x.normal);
      g.SFAREA(4, k) = x.area;
      pre::set_col3(g.SFCENT, k, x.centre);
      g.LBCSSF(k) = x.domain;
      g.LCYCSF(k) = x.partner;
    }
  }
};

TEST_F(MergeSubFaces, FoldsBelowTheAngleMerge) {
  // At (1, 1, 0) on the bottom's fold line: four bottom faces, eight
  // sub-faces; at (1, 1, 1) on the L's inner fold the same from the top of
  // the first cell and the side of the third.
  struct Fold {
    const char* name;
    FixtureGrid grid;
    pre::Vec3 at;
    std::size_t groups;
  };
  const Fold cases[] = {{"15 degrees", bent_slab(15), {{1, 1, 0}}, 1},
                        {"30 degrees", bent_slab(30), {{1, 1, 0}}, 2},
                        {"90 degrees", l_shape(), {{1, 1, 1}}, 2}};
  for (const Fold& k : cases) {
    SCOPED_TRACE(k.name);
    install(k.grid);
    ASSERT_EQ(run_metrics(), 0) << err();
    const std::int32_t cv = cv_at(k.at);
    ASSERT_GT(cv, 0);
    EXPECT_EQ(subfaces_of(cv).size(), k.groups);
    EXPECT_LT(worst_closure(), 1e-13);
  }
}

// Sixteen boundary triangles around one vertex of a flat surface: 32
// sub-faces at its control volume, more than twelve faces' worth, merged
// into one whose area is the polygon's share of that vertex and whose
// normal is the plane's.
TEST_F(MergeSubFaces, ManyFacesAtOneVertex) {
  const int n = 16;
  FixtureGrid f;
  f.points.push_back({0, 0, 0});
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    f.points.push_back({std::cos(a), std::sin(a), 0});
  }
  f.points.push_back({0, 0, -1});
  for (int i = 0; i < n; ++i) f.add_cell(testing_pre::oriented_tet(f, {1, 2 + i, 2 + (i + 1) % n, n + 2}));
  f.wall_everywhere();
  install(f);
  ASSERT_EQ(run_lists(), 0) << err();
  int ierr = 0;
  pre::metric_3ds(c, g.lcface, g.lvface, g.cord, g.area, g.volume, g.gface, g.gcell, ierr);
  pre::metric_CV(s, c, g);
  ASSERT_EQ(subfaces_of(1).size(), 2u * n);
  double area = 0;
  for (const std::int32_t k : subfaces_of(1)) area += g.SFAREA(4, c.NEDGE + k);
  pre::Merge_SSF(s, c, g);
  const std::vector<std::int32_t> merged = subfaces_of(1);
  ASSERT_EQ(merged.size(), 1u);
  const std::int32_t at = c.NEDGE + merged[0];
  EXPECT_NEAR(g.SFAREA(4, at), area, 1e-15);
  EXPECT_NEAR(g.SFAREA(3, at), 1.0, 1e-15);
  // The vertex's share: a third of each triangle around it, the polygon
  // being (n/2) sin(2 pi/n).
  EXPECT_NEAR(area, n / 2.0 * std::sin(2 * std::numbers::pi / n) / 3.0, 1e-15);
  EXPECT_LT(worst_closure(), 1e-13);
}

TEST_F(MergeSubFaces, MembersAreComparedWithTheFirstOnly) {
  // Normals at 0 and +-17 degrees about y: each of the tilted ones lies
  // within the angle of the upright one, not of the other.
  const double a = 17 * std::numbers::pi / 180.0;
  const pre::Vec3 up{{0, 0, 1}}, plus{{std::sin(a), 0, std::cos(a)}}, minus{{-std::sin(a), 0, std::cos(a)}};
  struct Order {
    const char* name;
    std::array<pre::Vec3, 3> normals;
    std::int32_t groups;
  };
  const Order cases[] = {{"upright first", {up, plus, minus}, 1}, {"tilted first", {plus, up, minus}, 2}};
  for (const Order& k : cases) {
    SCOPED_TRACE(k.name);
    by_hand(1, {{1, 1, k.normals[0], 1.0, {{0, 0, 0}}},
                {1, 1, k.normals[1], 2.0, {{1, 0, 0}}},
                {1, 1, k.normals[2], 3.0, {{0, 1, 0}}},
                {1, 2, up, 1.0, {{0, 0, 1}}}});
    pre::Merge_SSF(s, c, g);
    EXPECT_EQ(c.NSSFBC, k.groups + 1);
    EXPECT_EQ(c.NALLCV, 1 + k.groups + 1);
    EXPECT_EQ(g.LBCSSF(c.NSSFBC), 2);
    EXPECT_EQ(g.LMAT(c.NALLCV), 1);
  }
  // One group: area |sum A u|, centre sum A x / sum A.
  by_hand(1, {{1, 1, up, 1.0, {{0, 0, 0}}}, {1, 1, plus, 2.0, {{1, 0, 0}}}, {1, 1, minus, 3.0, {{0, 1, 0}}}});
  pre::Merge_SSF(s, c, g);
  ASSERT_EQ(c.NSSFBC, 1);
  const pre::Vec3 S = 1.0 * up + 2.0 * plus + 3.0 * minus;
  EXPECT_DOUBLE_EQ(g.SFAREA(4, 1), pre::norm(S));
  for (int d = 0; d < 3; ++d) EXPECT_DOUBLE_EQ(g.SFAREA(d + 1, 1), S[d] / pre::norm(S));
  EXPECT_DOUBLE_EQ(g.SFCENT(1, 1), 2.0 / 6.0);
  EXPECT_DOUBLE_EQ(g.SFCENT(2, 1), 3.0 / 6.0);
  EXPECT_EQ((std::array{g.LVEDGE(1, 1), g.LVEDGE(2, 1)}), (std::array{1, 2}));
}

TEST_F(MergeSubFaces, PeriodicPartnersPointAtEachOther) {
  install(testing_pre::periodic_box(2, "x"));
  ASSERT_EQ(run_metrics(), 0) << err();
  int pairs = 0;
  for (std::int32_t k = 1; k <= c.NSSFBC; ++k) {
    const std::int32_t p = g.LCYCSF(k);
    if (module_boundary::bc_kind_table(0, std::abs(g.LBCSSF(k))) != module_boundary::kind_periodic) {
      EXPECT_EQ(p, 0) << k;
      continue;
    }
    ASSERT_GT(p, 0) << k;
    ++pairs;
    EXPECT_EQ(g.LCYCSF(p), k);
    EXPECT_EQ(g.LBCSSF(p), -g.LBCSSF(k));
    EXPECT_NEAR(g.SFAREA(4, c.NEDGE + p), g.SFAREA(4, c.NEDGE + k), 1e-15);
    EXPECT_NEAR(g.SFAREA(1, c.NEDGE + p), -g.SFAREA(1, c.NEDGE + k), 1e-15);
  }
  // Nine vertices on each periodic side, each with one sub-face there.
  EXPECT_EQ(pairs, 18);
}

TEST_F(MergeSubFaces, PartnersThatGroupsCannotKeepStop) {
  // Sub-faces 1 and 2 of control volume 1 merge; their partners 3 and 4 of
  // control volume 2 face apart and do not.
  const pre::Vec3 x{{1, 0, 0}}, y{{0, 1, 0}}, o{{0, 0, 0}};
  by_hand(2, {{1, 1, x, 1.0, o, 3}, {1, 1, x, 1.0, o, 4}, {2, -1, x, 1.0, o, 1}, {2, -1, y, 1.0, o, 2}});
  clear_output();
  EXPECT_EQ(stop_status([&] { pre::Merge_SSF(s, c, g); }), 1);
  EXPECT_EQ(out(), rec(" ### EER: Contact to your Supportor"));
  EXPECT_EQ(err(), "STOP in Merge_SSF -2- \n");
}

}  // namespace
