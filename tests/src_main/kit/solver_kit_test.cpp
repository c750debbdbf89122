// The kit's records: closed control volumes of the right total volume,
// periodic partners, the boundary domains and the domain lists.
#include <cmath>
#include <stdexcept>

#include "control/module_boundary.hpp"
#include "src_main/kit/kit_test.hpp"

namespace {

using kit::Side;

// Adds nothing to the fixture; it only gives these tests their suite name.
class Kit : public kit::KitTest {};

// Checks the geometry by identities that hold for any jitter: volumes add up to the box, face
// areas of a control volume cancel, and face centres lie between their two control volumes.
TEST_F(Kit, JitteredTwoMaterialBoxClosesAndFillsItsVolume) {
  kit::Options o;
  o.n = {3, 4, 5};
  o.origin = {1.0, -1.0, 0.0};
  o.size = {2.0, 1.0, 3.0};
  o.jitter = 0.5;
  o.split = 2;
  o.numbers = {1, -1};
  const kit::Case& c = build(o);
  const solver::Geometry& g = c.g();
  ASSERT_EQ(g.NMAT, 2);
  // The solid is material 1 although it is the second box.
  EXPECT_EQ(g.MAT_NO(1), -1);
  // Control volumes sit on vertices: 20 in each z plane, three planes below and four above, 140 in
  // all. The meeting plane counts twice.
  EXPECT_EQ(g.NCV, 4 * 5 * 3 + 4 * 5 * 4);
  // Unequal spacings, the box's own ends.
  const auto& z = c.coords[2];
  EXPECT_NE(z[1] - z[0], z[2] - z[1]);
  EXPECT_EQ(z.front(), 0.0);
  EXPECT_EQ(z.back(), 3.0);
  const double zs = z[2];
  const double part[2] = {2.0 * 1.0 * (3.0 - zs), 2.0 * 1.0 * zs};  // solid (upper) first
  for (int m = 1; m <= 2; ++m) {
    double v = 0.0;
    for (int i = g.MAT_CVIDX(m - 1) + 1; i <= g.MAT_CVIDX(m); ++i) v += g.CVVOLM(i);
    EXPECT_NEAR(v, part[m - 1], 1e-13);
  }
  // Sized to NALLCV because the second control volume of a boundary face is a dummy beyond NCV.
  std::vector<std::array<double, 3>> sum(static_cast<std::size_t>(g.NALLCV) + 1, {0, 0, 0});
  for (int f = 1; f <= g.NCVFAC; ++f)
    for (int k = 0; k < 3; ++k) {
      // The normal points out of the first control volume and into the second, so the same area
      // vector is added to one and subtracted from the other.
      sum[static_cast<std::size_t>(g.LVEDGE(1, f))][static_cast<std::size_t>(k)] += g.SFAREA(k + 1, f) * g.SFAREA(4, f);
      sum[static_cast<std::size_t>(g.LVEDGE(2, f))][static_cast<std::size_t>(k)] -= g.SFAREA(k + 1, f) * g.SFAREA(4, f);
    }
  for (int i = 1; i <= g.NCV; ++i)
    for (const double s : sum[static_cast<std::size_t>(i)]) EXPECT_LT(std::abs(s), 1e-14);
  // Every face centre on the segment between its two centres.
  for (int f = 1; f <= g.NCVFAC; ++f) {
    const double w = c.a.metrics.FACE_WEIGHT(f);
    for (int k = 1; k <= 3; ++k)
      EXPECT_NEAR(w * g.CVCENT(k, g.LVEDGE(1, f)) + (1 - w) * g.CVCENT(k, g.LVEDGE(2, f)), g.SFCENT(k, f), 1e-14);
  }
  // One boundary domain per side and part; the sides where the parts meet are walls.
  EXPECT_EQ(module_boundary::NBCDOM, 12);
  EXPECT_EQ(c.a.domains.NFLUDX, 1);
  EXPECT_EQ(c.a.domains.NSLIDX, 1);
}

TEST_F(Kit, SidesTakeTheirKindsAndPeriodicSidesPair) {
  kit::Options o;
  o.n = {2, 3, 2};
  o.sides = {Side::periodic, Side::periodic, Side::inlet, Side::outlet, Side::static_pressure, Side::slip_wall};
  const kit::Case& c = build(o);
  const solver::Geometry& g = c.g();
  const auto& d = c.domain[0];
  using namespace module_boundary;
  const std::pair<int, int> kinds[6] = {{kind_periodic, kind_unset}, {kind_periodic, kind_unset},
                                        {kind_inlet, kind_unset},    {kind_outlet, kind_unset},
                                        {kind_static, kind_unset},   {kind_unset, 2}};
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(bc_kind_table(0, d[static_cast<std::size_t>(s)]), kinds[s].first);
    EXPECT_EQ(bc_kind_table(1, d[static_cast<std::size_t>(s)]), kinds[s].second);
  }
  // One boundary face for each vertex of the side: 4 along y times 3 along z.
  ASSERT_EQ(c.positions(d[kit::x_lo]).size(), 12u);
  for (const int side : {kit::x_lo, kit::x_hi})
    for (const int j : c.positions(d[static_cast<std::size_t>(side)])) {
      const int F = g.LBC_SSF(j), P = g.LCYCSF(j);
      // Partners face opposite ways, share y and z, and lie one box length apart in x.
      EXPECT_EQ(g.SFAREA(1, F), -g.SFAREA(1, P));
      EXPECT_EQ(g.SFCENT(2, F), g.SFCENT(2, P));
      EXPECT_EQ(g.SFCENT(3, F), g.SFCENT(3, P));
      EXPECT_EQ(std::abs(g.SFCENT(1, F) - g.SFCENT(1, P)), 1.0);
    }
}

// Each edit starts from fresh default options, so only the edited values can cause the refusal.
TEST_F(Kit, RefusesOptionsItCannotBuild) {
  const auto refused = [](auto edit) {
    kit::Options o;
    edit(o);
    EXPECT_THROW(kit::make_case(o), std::invalid_argument);
  };
  refused([](kit::Options& o) { o.n[1] = 0; });
  refused([](kit::Options& o) { o.jitter = 1.0; });
  // Equal to the default n[2], which would leave the upper box no layers.
  refused([](kit::Options& o) { o.split = 4; });
  refused([](kit::Options& o) { o.sides[kit::y_lo] = Side::periodic; });
  // Both z sides are periodic, so the pairing rule is met and the two-material rule has to refuse.
  refused([](kit::Options& o) {
    o.split = 2;
    o.sides[kit::z_lo] = o.sides[kit::z_hi] = Side::periodic;
  });
}

}  // namespace
