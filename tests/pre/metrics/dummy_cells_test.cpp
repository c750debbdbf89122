// Dummy control volumes: the mirror image at a symmetry plane, the sub-face
// centre elsewhere, the partner carried across a periodic pair (translated,
// and turned across a 90-degree sector with the matrix as the control-file
// reader stores it), a boundary patch centred on the origin, the face
// checks with their stops and warning, the rotation-matrix count check and
// the random numbers.
#include <gtest/gtest.h>

#include <numbers>

#include "control/module_boundary.hpp"
#include "pre/fixture_grids.hpp"
#include "pre/metrics/metrics.hpp"

namespace {

using module_boundary::kind_outlet;
using module_boundary::kind_periodic;
using module_boundary::kind_symmetric;
using module_boundary::kind_unset;
using testing_pre::FixtureGrid;
using testing_pre::rec;
using V = pre::Vec3;

class DummyCells : public testing_pre::ListTest {
 protected:
  // A control-volume face built by hand: its two control volumes, unit
  // normal, area, centre; for a sub-face its domain and partner.
  struct Face {
    std::int32_t a, b;
    V normal;
    double area;
    V centre;
    std::int32_t domain = 0, partner = 0;
  };
  // Control volumes with centre and volume; faces 1..nedge inner, the rest
  // sub-faces; domains of the given kinds.
  void by_hand(const std::vector<std::pair<V, double>>& cvs, std::int32_t nedge, const std::vector<Face>& faces,
               const std::vector<std::int32_t>& kinds) {
    s = {.MCELL = 1, .MVRTX = 40, .MFACE = 1, .MEDGE = 40, .MSSFBC = 40};
    g = pre::GridArrays{};
    pre::allocate_grid_arrays(s, g);
    c = pre::GridCounts{};
    c.NEDGE = nedge;
    c.NCVFAC = static_cast<std::int32_t>(faces.size());
    c.NSSFBC = c.NCVFAC - nedge;
    c.NCV = static_cast<std::int32_t>(cvs.size()) - c.NSSFBC;
    c.NALLCV = static_cast<std::int32_t>(cvs.size());
    for (std::int32_t k = 1; k <= c.NALLCV; ++k) {
      pre::set_col3(g.CVCENT, k, cvs[static_cast<std::size_t>(k - 1)].first);
      g.CVVOLM(k) = cvs[static_cast<std::size_t>(k - 1)].second;
    }
    for (std::int32_t f = 1; f <= c.NCVFAC; ++f) {
      const Face& x = faces[static_cast<std::size_t>(f - 1)];
      g.LVEDGE(1, f) = x.a;
      g.LVEDGE(2, f) = x.b;
      pre::set_col3(g.SFAREA, f, x.normal);
      g.SFAREA(4, f) = x.area;
      pre::set_col3(g.SFCENT, f, x.centre);
      if (f > nedge) {
        g.LBCSSF(f - nedge) = x.domain;
        g.LCYCSF(f - nedge) = x.partner;
      }
    }
    std::vector<testing_pre::FixtureDomain> d;
    for (const std::int32_t k : kinds) d.push_back({"d", k, {}});
    install_domains(d);
  }
  V centre_of(std::int32_t cv) const { return pre::col3(g.CVCENT, cv); }
};

void expect_near(const V& a, const V& b, double tol) {
  for (int d = 0; d < 3; ++d) EXPECT_NEAR(a[d], b[d], tol) << "component " << d;
}

TEST_F(DummyCells, ByTheKindOfTheDomain) {
  // Symmetry plane z = 0 under control volume 1 at (1, 2, 3): the mirror
  // image with the same volume. Outlet: volume 0 at the sub-face centre.
  by_hand({{{{1, 2, 3}}, 2.5}, {{{9, 9, 9}}, 7.0}}, 0, {{1, 2, {{0, 0, -1}}, 1.0, {{1, 2, 0}}, 1}}, {kind_symmetric});
  pre::dc_metric(c, g, 1);
  EXPECT_EQ(centre_of(2).x, (V{{1, 2, -3}}).x);
  EXPECT_EQ(g.CVVOLM(2), 2.5);
  by_hand({{{{1, 2, 3}}, 2.5}, {{{9, 9, 9}}, 7.0}}, 0, {{1, 2, {{0, 0, -1}}, 1.0, {{1, 2, 0}}, 1}}, {kind_outlet});
  pre::dc_metric(c, g, 1);
  EXPECT_EQ(centre_of(2).x, (V{{1, 2, 0}}).x);
  EXPECT_EQ(g.CVVOLM(2), 0.0);
  // Periodic in x without rotation: each dummy is its own sub-face's
  // centre plus the partner control volume's offset from the partner
  // sub-face, with the partner's volume.
  by_hand({{{{0.5, 0.5, 0.5}}, 1.0}, {{{2.5, 0.5, 0.5}}, 2.0}, {{{0, 0, 0}}, 0.0}, {{{0, 0, 0}}, 0.0}}, 0,
          {{1, 3, {{-1, 0, 0}}, 1.0, {{0, 0.5, 0.5}}, 1, 2}, {2, 4, {{1, 0, 0}}, 1.0, {{3, 0.5, 0.5}}, -1, 1}},
          {kind_periodic});
  clear_output();
  pre::dc_metric(c, g, 1);
  EXPECT_EQ(err(), "");
  EXPECT_EQ(centre_of(3).x, (V{{-0.5, 0.5, 0.5}}).x);
  EXPECT_EQ(centre_of(4).x, (V{{3.5, 0.5, 0.5}}).x);
  EXPECT_EQ(g.CVVOLM(3), 2.0);
  EXPECT_EQ(g.CVVOLM(4), 1.0);
}

// A block whose side x = 0 is a symmetry plane and x = 2 an outlet: every
// dummy control volume of the first mirrors its control volume with the
// same volume, of the second sits on its sub-face with none, and no face
// is warned.
TEST_F(DummyCells, FullGridByKind) {
  FixtureGrid f = testing_pre::hex_block(2, 2, 2);
  f.domains[0].kind = kind_symmetric;
  f.domains[1].kind = kind_outlet;
  install(f);
  ASSERT_EQ(run_lists(), 0) << err();
  clear_output();
  int ierr = -1;
  ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(err(), "");
  int mirrored = 0, outlets = 0;
  for (std::int32_t k = 1; k <= c.NSSFBC; ++k) {
    const std::int32_t f2 = c.NEDGE + k, A = g.LVEDGE(1, f2), D = g.LVEDGE(2, f2);
    if (g.LBCSSF(k) == 1) {
      ++mirrored;
      const V a = centre_of(A);
      EXPECT_EQ(centre_of(D).x, (V{{-a[0], a[1], a[2]}}).x) << k;
      EXPECT_EQ(g.CVVOLM(D), g.CVVOLM(A));
    } else if (g.LBCSSF(k) == 2) {
      ++outlets;
      EXPECT_EQ(centre_of(D).x, pre::col3(g.SFCENT, f2).x) << k;
      EXPECT_EQ(g.CVVOLM(D), 0.0);
    }
  }
  EXPECT_EQ(mirrored, 9);
  EXPECT_EQ(outlets, 9);
}

TEST_F(DummyCells, FaceChecks) {
  const V o{{0, 0, 0}}, x{{1, 0, 0}};
  const std::vector<std::pair<V, double>> two = {{{{-1, 0, 0}}, 1.0}, {{{1, 0, 0}}, 1.0}, {{{1, 1, 1}}, 0.0}};
  struct Check {
    const char* name;
    std::vector<Face> faces;  // face 1 inner, face 2 a sub-face of control volume 1
    std::int32_t kind;
    std::string lines;
  };
  const std::string contact = rec(" Please Contact Kestrovan developer");
  const Check cases[] = {
      // One inner face at the origin passes, two do not (see below); a
      // dummy control volume at the origin passes.
      {"one inner face at the origin",
       {{1, 2, x, 1.0, o}, {1, 3, {{-1, 0, 0}}, 1.0, {{-2, 0, 0}}, 1}},
       kind_outlet,
       ""},
      {"dummy at the origin", {{1, 2, x, 1.0, {{0, 1, 0}}}, {2, 3, {{-1, 0, 0}}, 1.0, o, 1}}, kind_outlet, ""},
      {"area too small",
       {{1, 2, x, 1.0e-15, {{0, 1, 0}}}, {1, 3, {{-1, 0, 0}}, 1.0, {{-2, 0, 0}}, 1}},
       kind_outlet,
       rec(" ### ERR: CV Sub Face Area is ZERO N=", 1) + contact + "STOP stop at dc_metric\n"},
      {"pair out of order",
       {{2, 1, x, 1.0, {{0, 1, 0}}}, {1, 3, {{-1, 0, 0}}, 1.0, {{-2, 0, 0}}, 1}},
       kind_outlet,
       rec(" ### ERR: ICVB < ICVA") + rec(" Please contact Kestrovan Developer") + "STOP stop at dc_metric\n"},
      {"periodic sub-face without partner",
       {{1, 2, x, 1.0, {{0, 1, 0}}}, {1, 3, {{-1, 0, 0}}, 1.0, {{-2, 0, 0}}, 1}},
       kind_periodic,
       rec(" ### ERR: Dummy Cell coordinates are NOT defined") + contact + "STOP stop at dc_metric\n"},
      // A sub-face facing into its control volume: warned, not stopped.
      {"opposite direction",
       {{1, 2, x, 1.0, {{0, 1, 0}}}, {1, 3, {{1, 0, 0}}, 1.0, {{-2, 0, 0}}, 1}},
       kind_outlet,
       rec(" ### Warning: Opposite Dir. between Edge vector and SF vector") +
           rec(" ### ICALL=", 2, " At SF=", 2, -1.0) + rec(" ### SF between ICVA=", 1, "and ICVB=", 3)},
  };
  for (const Check& k : cases) {
    SCOPED_TRACE(k.name);
    by_hand(two, 1, k.faces, {k.kind});
    clear_output();
    const int status = stop_status([&] { pre::dc_metric(c, g, 2); });
    EXPECT_EQ(status, k.lines.find("STOP") == std::string::npos ? -1 : 1);
    EXPECT_EQ(err(), k.lines);
  }
  // Two inner faces at the origin.
  by_hand({{{{-1, 0, 0}}, 1.0}, {{{1, 0, 0}}, 1.0}, {{{1, 1, 0}}, 1.0}}, 3,
          {{1, 2, x, 1.0, o}, {1, 3, {{0.6, 0.8, 0}}, 1.0, o}, {2, 3, {{0, 1, 0}}, 1.0, {{1, 0.5, 0}}}}, {});
  clear_output();
  EXPECT_EQ(stop_status([&] { pre::dc_metric(c, g, 1); }), 1);
  EXPECT_EQ(err(), rec(" ### ERR: CV Sub Face coordinates are NOT defined") + contact + "STOP stop at dc_metric\n");
}

// A boundary patch whose merged sub-face is centred exactly on the origin
// (the block's bottom centre, coordinates chosen so that every centre is
// exact): its wall dummy lies at the origin and the stage goes on.
TEST_F(DummyCells, PatchCentredOnTheOrigin) {
  FixtureGrid f = testing_pre::hex_block(2, 2, 1);
  for (auto& p : f.points) p = {3 * p[0] - 3, 3 * p[1] - 3, 3 * p[2]};
  install(f);
  ASSERT_EQ(run_metrics(), 0) << err();
  int at_origin = 0;
  for (std::int32_t cv = c.NCV + 1; cv <= c.NALLCV; ++cv)
    if (g.CVCENT(1, cv) == 0 && g.CVCENT(2, cv) == 0 && g.CVCENT(3, cv) == 0) ++at_origin;
  EXPECT_EQ(at_origin, 1);
}

// A quarter of an annulus about the z axis (radii 1 to 2, z 0 to 1), its
// side at y = 0 periodic with its side at x = 0: vertex (r, 0, z) pairs
// with (0, r, z), the rotation by +90 degrees about z. The control file
// gives ROT = 0, 0, 1, 90 (the turn from the domain's side onto its
// partner's, as the offsets shift it) and the reader stores that rotation
// row after row. Read column by column, the matrix is the turn by -90
// degrees, which carries the partner side back: every dummy control volume
// then lies beyond its own sub-face. Read row after row, the dummies fall
// inside the domain and every periodic face is warned.
class Sector : public DummyCells {
 protected:
  static FixtureGrid quarter_annulus() {
    const double r[3] = {1, 1.5, 2};
    const double cs[4] = {1, std::cos(std::numbers::pi / 6), 0.5, 0},
                 sn[4] = {0, 0.5, std::cos(std::numbers::pi / 6), 1};
    FixtureGrid f;
    auto id = [](int i, int t, int k) { return 1 + i + 3 * (t + 4 * k); };
    for (int k = 0; k <= 1; ++k)
      for (int t = 0; t <= 3; ++t)
        for (int i = 0; i <= 2; ++i) f.points.push_back({r[i] * cs[t], r[i] * sn[t], double(k)});
    for (int t = 0; t < 3; ++t)
      for (int i = 0; i < 2; ++i)
        f.add_cell({id(i, t, 0), id(i + 1, t, 0), id(i + 1, t + 1, 0), id(i, t + 1, 0), id(i, t, 1), id(i + 1, t, 1),
                    id(i + 1, t + 1, 1), id(i, t + 1, 1)});
    testing_pre::FixtureDomain p{"a", kind_periodic, {}, {kind_unset, kind_unset, kind_unset, kind_unset}};
    for (int k = 0; k <= 1; ++k)
      for (int i = 0; i <= 2; ++i) p.block.push_back(id(i, 0, k));
    for (int k = 0; k <= 1; ++k)
      for (int i = 0; i <= 2; ++i) p.block.push_back(id(i, 3, k));
    f.domains.push_back(p);
    auto side = [&](const std::string& name, auto on) {
      testing_pre::FixtureDomain d{name, kind_unset, {}};
      for (int k = 0; k <= 1; ++k)
        for (int t = 0; t <= 3; ++t)
          for (int i = 0; i <= 2; ++i)
            if (on(i, k)) d.block.push_back(id(i, t, k));
      f.domains.push_back(d);
    };
    side("inner", [](int i, int) { return i == 0; });
    side("outer", [](int i, int) { return i == 2; });
    side("bottom", [](int, int k) { return k == 0; });
    side("top", [](int, int k) { return k == 1; });
    return f;
  }

  // The nine values the boundary reader stores for a periodic group.
  std::array<double, 9> stored_rotation(const std::string& rot) {
    control_file(" &boundary NO=1, NAME='a', NAME2='b', KIND='periodic', ROT=" + rot + " /\n");
    int ierr = -1;
    bool firewall = false;
    module_boundary::inputdata(1, 6, 6, 1, 0, false, false, firewall, 1, 2, ierr);
    EXPECT_EQ(ierr, 0) << out();
    std::array<double, 9> v{};
    for (int r = 1; r <= 9; ++r) v[static_cast<std::size_t>(r - 1)] = module_boundary::bc_value_now(r, 1);
    return v;
  }
};

TEST_F(Sector, DummiesLieBeyondTheirSubFaces) {
  const std::array<double, 9> stored = stored_rotation("0.,0.,1.,90.");
  // Row after row: (cos, -sin, 0, sin, cos, 0, 0, 0, 1) at 90 degrees.
  const double expect[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  for (int e = 0; e < 9; ++e) ASSERT_NEAR(stored[static_cast<std::size_t>(e)], expect[e], 1e-12) << e;

  for (const bool row_after_row : {false, true}) {
    SCOPED_TRACE(row_after_row ? "read row after row" : "read column by column");
    install(quarter_annulus());
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        const auto at = static_cast<std::size_t>(row_after_row ? 3 * (i - 1) + (j - 1) : 3 * (j - 1) + (i - 1));
        // Put the value that the chosen reading takes for R(i, j) where
        // set_rotmtrx reads it.
        module_boundary::bc_value_now(3 * (j - 1) + i, 1) = stored[at];
      }
    ASSERT_EQ(run_lists(), 0) << err();
    clear_output();
    int ierr = -1;
    ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr);
    ASSERT_EQ(ierr, 0) << err();
    int periodic = 0, beyond = 0;
    for (std::int32_t k = 1; k <= c.NSSFBC; ++k) {
      if (std::abs(g.LBCSSF(k)) != 1) continue;
      ++periodic;
      const std::int32_t f = c.NEDGE + k, D = g.LVEDGE(2, f);
      // Side y = 0 (domain +1) faces -y, side x = 0 faces -x.
      if ((g.LBCSSF(k) > 0 ? g.CVCENT(2, D) : g.CVCENT(1, D)) < 0) ++beyond;
    }
    EXPECT_EQ(periodic, 12);
    if (row_after_row) {
      EXPECT_EQ(beyond, 0);
      EXPECT_NE(err().find(" ### Warning: Opposite Dir."), std::string::npos);
      continue;
    }
    EXPECT_EQ(beyond, periodic);
    EXPECT_EQ(err(), "");
    // The dummy of side y = 0 is the partner turned by -90 degrees about
    // z: its offset (dx, dy, dz) from the partner sub-face arrives as
    // (dy, -dx, dz).
    for (std::int32_t k = 1; k <= c.NSSFBC; ++k) {
      if (g.LBCSSF(k) != 1) continue;
      const std::int32_t f = c.NEDGE + k, f2 = c.NEDGE + g.LCYCSF(k);
      const V off = centre_of(g.LVEDGE(1, f2)) - pre::col3(g.SFCENT, f2);
      expect_near(centre_of(g.LVEDGE(2, f)) - pre::col3(g.SFCENT, f), V{{off[1], -off[0], off[2]}}, 1e-14);
    }
  }
}

TEST_F(DummyCells, RotationCountMustBeTheDomainCount) {
  install_domains({{"a", kind_periodic, {}}, {"b", kind_unset, {}}});
  std::vector<pre::Matrix3> R(3);
  clear_output();
  EXPECT_EQ(stop_status([&] { module_boundary::set_rotmtrx(3, R); }), 1);
  EXPECT_EQ(out(), rec("### program error -1- ", "(module_boundary)    ", "(set_rotmtrx)"));
  EXPECT_EQ(err(), "STOP 999\n");
  // The periodic domain's matrix is filled, the wall's left as it was.
  R[1](2, 3) = 5.0;
  module_boundary::set_rotmtrx(2, R);
  EXPECT_EQ(R[0](1, 1), 1.0);
  EXPECT_EQ(R[0](1, 2), 0.0);
  EXPECT_EQ(R[1](2, 3), 5.0);
  EXPECT_EQ(R[1](1, 1), 0.0);
}

TEST(DcRandom, SequenceFromAFreshStart) {
  pre::DcRandom r;
  std::int64_t x = 1;
  for (int i = 0; i < 2000; ++i) {
    x = x * 1899 % 8388608;
    const double u = r.next();
    ASSERT_EQ(u, static_cast<double>(x) / 8388608.0) << i;
    ASSERT_GT(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
  pre::DcRandom fresh;
  EXPECT_EQ(fresh.next(), 1899.0 / 8388608.0);
  pre::DcRandom z;
  const std::array<double, 2> n = z.gauss();
  const double u1 = 1899.0 / 8388608.0, u2 = 1899.0 * 1899.0 / 8388608.0;
  const double rho = std::sqrt(-2.0 * std::log(u1));
  EXPECT_DOUBLE_EQ(n[0], rho * std::sin(2 * std::numbers::pi * u2));
  EXPECT_DOUBLE_EQ(n[1], rho * std::cos(2 * std::numbers::pi * u2));
}

}  // namespace
