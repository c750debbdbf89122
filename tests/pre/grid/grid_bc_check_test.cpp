// The grid boundary check: names to regions, each region once, the domain
// vertex lists, and periodic pairing, whose spatial index is compared with
// the pairwise search on random small grids.
#include <gtest/gtest.h>

#include <random>

#include "grid_fixture.hpp"
#include "pre/grid/grid_bc_check.hpp"
#include "pre/grid/grid_bc_periodic.hpp"

namespace {

using module_boundary::kind_inlet;
using module_boundary::kind_interface;
using module_boundary::kind_periodic;
using module_boundary::kind_touchinlet;
using testing_pre::Domain;
using testing_pre::GridTest;
using testing_pre::rec;

const std::string me = "(pre_read_griddata)";

class BcCheck : public GridTest {
 protected:
  // Regions of the given names, each with the given faces.
  static void regions(const std::vector<std::pair<std::string, std::vector<std::array<int, 4>>>>& rs) {
    std::vector<pre::name80> names;
    std::vector<std::int32_t> nface;
    for (const auto& [n, f] : rs) {
      names.emplace_back(n);
      nface.push_back(static_cast<std::int32_t>(f.size()));
    }
    pre::allocate_regions(names, nface, -1);
    for (int r = 1; r <= static_cast<int>(rs.size()); ++r)
      for (int j = 1; j <= static_cast<int>(rs[static_cast<std::size_t>(r - 1)].second.size()); ++j)
        for (int k = 1; k <= 4; ++k)
          pre::bnd_face(k, j, r) = rs[static_cast<std::size_t>(r - 1)].second[static_cast<std::size_t>(j - 1)]
                                     [static_cast<std::size_t>(k - 1)];
  }
  void points(const std::vector<std::array<double, 3>>& p) {
    sizes(1, static_cast<int>(p.size()));
    for (int v = 1; v <= NVRTX; ++v)
      for (int d = 1; d <= 3; ++d) cord(d, v) = p[static_cast<std::size_t>(v - 1)][static_cast<std::size_t>(d - 1)];
  }
  int check() { return pre::check_grid_bc(host()); }
  static std::vector<std::int32_t> list(const pre::iarr1& a) { return {a.span().begin(), a.span().end()}; }
};

TEST_F(BcCheck, NamesToRegions) {
  points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}});
  struct Case {
    std::string what;
    std::vector<Domain> domains;
    std::string err;
  } cases[] = {
      {"blanks around names do not count", {{"  A "}, {"B"}, {"C  "}}, ""},
      {"fewer regions than domains", {{"A"}, {"B"}, {"C"}, {"D"}},
       rec(me, "Number of boundary region is not matched", 3, 4)},
      {"a region twice", {{"A"}, {"B"}, {"B"}},
       rec("(pre_read_griddata) Boundary [", " B", "] is defined twice.")},
      {"case counts; the first region designated by none",
       {{"a"}, {"b"}, {"C"}},
       rec("(pre_read_griddata)Boundary name: [", "A", "] is NOT defined in fort.1 file.") +
           rec("** may be wrong charactor codes(CR<->CR+LF..etc), wrong mode(ASCII/Binary) on FTP transfer, or "
               "wrong file.")},
      {"a touchinlet may name a region again", {{"A", kind_touchinlet, "B"}, {"B"}, {"C"}}, ""},
      {"a NAME2 that designates no region", {{"A", kind_interface, "X"}, {"B"}, {"C"}},
       rec("(pre_read_griddata)Boundary name: [", "X", "] is NOT found in the grid file.")},
      {"a NAME that designates no region", {{"A", kind_interface, " B"}, {"C"}, {"Q"}},
       rec("(pre_read_griddata)Boundary name: [", "Q", "] is NOT found in the grid file.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_output();
    regions({{"A", {{1, 2, 3, -1}}}, {" B", {{2, 3, 4, -1}}}, {"C", {{5, 1, 2, -1}}}});
    set_domains(c.domains);
    EXPECT_EQ(check(), c.err.empty() ? 0 : 1);
    EXPECT_EQ(err(), c.err);
  }
}

TEST_F(BcCheck, DomainVertexLists) {
  points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}});
  regions({{"in", {{4, 2, 1, -1}, {2, 4, 3, -1}}}, {"x", {{6, 5, 2, -1}}}, {"y", {{5, 6, 3, 1}}}, {"w", {{1, 2, 3, -1}}}});
  set_domains({{"in", kind_inlet}, {"x", kind_interface, "y"}, {"w", kind_touchinlet, "in"}});
  ASSERT_EQ(check(), 0) << err();
  // The inlet: its region ascending; the interface: both regions ascending;
  // the touchinlet: its NAME region only.
  EXPECT_EQ(list(pre::bnd_domain_vidx), (std::vector<std::int32_t>{0, 4, 11, 14}));
  EXPECT_EQ(list(pre::bnd_domain_vrtx), (std::vector<std::int32_t>{1, 2, 3, 4, 2, 5, 6, 1, 3, 5, 6, 1, 2, 3}));
  EXPECT_EQ(list(pre::bnd_domain_sidx), (std::vector<std::int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(pre::bnd_domain_side.size(), 0);
  EXPECT_EQ(pre::bnd_domain_region(3, 2), 1);
  const module_boundary::DomainLists l = pre::domain_lists();
  EXPECT_EQ(&l.bnd_domain_vrtx, &pre::bnd_domain_vrtx);
}

// Two sides of a periodic pair: side "a" at 0 along the axis with the
// given cross coordinates, side "b" at 5 along it with its own.
class Periodic : public BcCheck {
 protected:
  int pair(const std::vector<std::array<double, 2>>& a, const std::vector<std::array<double, 2>>& b, char axis,
           std::array<double, 3> off) {
    const int along = axis == 'y' || axis == 'Y' ? 1 : axis == 'z' || axis == 'Z' ? 2 : 0;
    const auto place = [&](double at, const std::array<double, 2>& q) {
      std::array<double, 3> v{};
      v[static_cast<std::size_t>(along)] = at;
      v[along == 0 ? 1u : 0u] = q[0];
      v[along == 2 ? 1u : 2u] = q[1];
      return v;
    };
    std::vector<std::array<double, 3>> p;
    std::vector<std::array<int, 4>> fa, fb;
    for (const auto& q : a) p.push_back(place(0.0, q));
    for (const auto& q : b) p.push_back(place(5.0, q));
    points(p);
    for (int i = 1; i <= static_cast<int>(a.size()); ++i) fa.push_back({i, -1, -1, -1});
    for (int i = 1; i <= static_cast<int>(b.size()); ++i) fb.push_back({static_cast<int>(a.size()) + i, -1, -1, -1});
    regions({{"a", fa}, {"b", fb}});
    Domain d{"a", kind_periodic, "b", axis};
    std::copy(off.begin(), off.end(), d.offset);
    set_domains({d});
    clear_output();
    return check();
  }
};

TEST_F(Periodic, PartnersInTheOrderOfTheFirstSide) {
  // Side b is side a shifted by (1, 2) in (y, z), listed in another order.
  ASSERT_EQ(pair({{0, 0}, {3, 0}, {0, 4}}, {{4, 2}, {1, 2}, {1, 6}}, 'X', {0, 1, 2}), 0) << err();
  EXPECT_EQ(list(pre::bnd_domain_vrtx), (std::vector<std::int32_t>{1, 2, 3, 5, 4, 6}));
  EXPECT_EQ(list(pre::bnd_domain_vidx), (std::vector<std::int32_t>{0, 6}));
  // Displaced along the axis itself (x differs by 5): still pairs; the
  // axis letter may be lower case.
  ASSERT_EQ(pair({{0, 0}, {3, 0}}, {{3, 0}, {0, 0}}, 'x', {0, 0, 0}), 0) << err();
  EXPECT_EQ(list(pre::bnd_domain_vrtx), (std::vector<std::int32_t>{1, 2, 4, 3}));
}

TEST_F(Periodic, Faults) {
  EXPECT_EQ(pair({{0, 0}, {1, 0}}, {{0, 0}}, 'q', {0, 0, 0}), 1);
  EXPECT_EQ(err(), rec(me, "Number of periodic boundary vertex is not matched.", 2, 1));
  EXPECT_EQ(pair({{0, 0}}, {{0, 0}}, 'q', {0, 0, 0}), 1);
  EXPECT_EQ(err(), rec("(pre_read_griddata)Periodic axis setting is wrong.", "q"));
  EXPECT_EQ(pair({{0, 0}, {1, 0}}, {{0, 0}, {7, 0}}, 'x', {0, 0, 0}), 1);
  EXPECT_EQ(err(), rec(me, "Periodic boundary mapping error (no vertex)."));
  // Two vertices of side a at one place take the same partner.
  EXPECT_EQ(pair({{0, 0}, {0, 0}, {1, 1}}, {{0, 0}, {1, 1}, {2, 2}}, 'x', {0, 0, 0}), 1);
  EXPECT_EQ(err(), rec(me, "Periodic boundary mapping error (duplicated vertex)."));
  // Side a spans 0 to 10 in both cross coordinates (D2 = 200): a partner
  // 1.0E-6 away passes the relative test, then fails the absolute one.
  for (const auto& [axis, text] : {std::pair{'Y', "(y-axis check)."}, std::pair{'z', "(z-axis check)."},
                                   std::pair{'X', "(x-axis check)."}}) {
    EXPECT_EQ(pair({{0, 0}, {10, 10}}, {{0, 1.0e-6}, {10, 10}}, axis, {0, 0, 0}), 1) << axis;
    EXPECT_EQ(err(), rec(me, std::string("Periodic boundary mapping error ") + text)) << axis;
  }
}

// The pairwise search in the order the check describes.
std::vector<std::int64_t> pairwise(const std::vector<pre::CrossPoint>& s1, const std::vector<pre::CrossPoint>& s2,
                                   double offa, double offb, double tol) {
  std::vector<std::int64_t> out(s1.size(), -1);
  for (std::size_t i = 0; i < s1.size(); ++i)
    for (std::size_t j = 0; j < s2.size(); ++j)
      if (pre::periodic_dist2(s1[i], s2[j], offa, offb) < tol) {
        out[i] = static_cast<std::int64_t>(j);
        break;
      }
  return out;
}

TEST(PeriodicIndex, SelectsWhatThePairwiseSearchSelects) {
  std::mt19937_64 gen(20240611);
  for (int round = 0; round < 400; ++round) {
    // Points on a coarse lattice (many exact ties and duplicates), some
    // moved by a little less, exactly or a little more than the tolerance.
    std::uniform_int_distribution<int> n_of(0, 40), lattice(-4, 4), pick(0, 5);
    const double step = std::ldexp(1.0, std::uniform_int_distribution<int>(-30, 20)(gen));
    const double offa = lattice(gen) * step, offb = lattice(gen) * step;
    const double tol = (round % 7 == 0 ? 0.0 : std::ldexp(1.0, std::uniform_int_distribution<int>(-70, 3)(gen))) * step * step;
    std::vector<pre::CrossPoint> s1(static_cast<std::size_t>(n_of(gen))), s2(static_cast<std::size_t>(n_of(gen)));
    for (auto& p : s1) p = {lattice(gen) * step, lattice(gen) * step};
    for (auto& q : s2) {
      const pre::CrossPoint& p = s1.empty() ? pre::CrossPoint{} : s1[static_cast<std::size_t>(gen() % s1.size())];
      const double near[] = {0.0, std::sqrt(tol), std::sqrt(tol) * (1 - 1e-15), std::sqrt(tol) * (1 + 1e-15),
                             std::sqrt(tol / 2), 3.0 * step};
      q = {p.a + offa + near[pick(gen)], p.b + offb + (gen() % 2 ? near[pick(gen)] : 0.0)};
      if (gen() % 5 == 0) q = {lattice(gen) * step, lattice(gen) * step};
    }
    ASSERT_EQ(pre::periodic_partners(s1, s2, offa, offb, tol), pairwise(s1, s2, offa, offb, tol)) << "round " << round;
  }
}

TEST(PeriodicIndex, PointsThatAreNotFinite) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<pre::CrossPoint> s1 = {{0, 0}, {nan, 0}, {1, 1}, {inf, 0}};
  const std::vector<pre::CrossPoint> s2 = {{nan, nan}, {inf, 0}, {1, 1}, {0, 0}};
  for (double tol : {1e-3, inf, 0.0, nan})
    EXPECT_EQ(pre::periodic_partners(s1, s2, 0, 0, tol), pairwise(s1, s2, 0, 0, tol)) << tol;
}

}  // namespace
