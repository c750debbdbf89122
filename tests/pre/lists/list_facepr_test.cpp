// Periodic face pairs: boxes periodic in one and in three directions, the
// side-count stop, a face without partner, a fourth partner, a face two
// periodic domains claim, the per-CPU forms, and the image index against
// the direct search of every side-B face on random small grids.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <random>

#include "pre/fixture_grids.hpp"

namespace {

using module_boundary::kind_periodic;
using testing_pre::FixtureDomain;
using testing_pre::FixtureGrid;
using testing_pre::ListTest;
using testing_pre::rec;

class PeriodicPairs : public ListTest {
 protected:
  int pairs(pre::Pass pass = pre::Pass::serial) {
    int ierr = -1;
    pre::list_facepr(s, c, g, pass, ierr);
    return ierr;
  }
  // The vertices of face f shifted by `by` (a side-A face's image).
  std::vector<std::int32_t> shifted(std::int32_t f, std::int32_t by) const {
    std::vector<std::int32_t> v = face_vertices(f);
    for (std::int32_t& x : v) x += by;
    return v;
  }
};

TEST_F(PeriodicPairs, WithoutPeriodicDomainsNothingIsPaired) {
  install(testing_pre::hex_block(1, 1, 1));
  ASSERT_EQ(run_lists(face), 0);
  g.lbface.fill(7);
  clear_output();
  EXPECT_EQ(pairs(), 0);
  EXPECT_EQ(c.npair_periodic, 0);
  for (const std::int32_t x : g.lbface.span()) EXPECT_EQ(x, 0);
  for (const std::int32_t x : g.listpr.span()) EXPECT_EQ(x, 0);
  EXPECT_EQ(out() + err(), "");
}

TEST_F(PeriodicPairs, BoxPeriodicInOneDirection) {
  install(testing_pre::periodic_box(2, "y"));  // domains: xmin, xmax, y, zmin, zmax
  ASSERT_EQ(run_lists(face), 0);
  clear_output();
  ASSERT_EQ(pairs(), 0) << err();
  EXPECT_EQ(err(), rec("    ###    FACE-A NO.=", 4, " Face-B No.=", 4) + rec("    ###    NO. OF PERIDIC PAIRS ", 4));
  EXPECT_EQ(c.npair_periodic, 4);
  int side_a = 0;
  for (std::int32_t f = 1; f <= c.NFACE; ++f) {
    if (g.lbface(1, f) != 3) continue;
    ++side_a;
    const std::int32_t p = g.lbface(2, f);
    EXPECT_EQ(g.lbface(1, p), -3);
    EXPECT_EQ(g.lbface(2, p), f);
    EXPECT_TRUE(same_cycle(face_vertices(p), shifted(f, 6), true)) << f;
  }
  EXPECT_EQ(side_a, 4);
  for (std::int32_t v = 1; v <= c.NVRTX; ++v) {
    const double y = g.cord(2, v);
    EXPECT_EQ(g.listpr(0, v), y == 0 || y == 2 ? 1 : 0) << v;
    if (y == 0) {
      EXPECT_EQ(g.listpr(1, v), v + 6);
    }
  }
  // The later stages keep the pairs and find every face a domain.
  ASSERT_EQ(run_lists(), 0) << err();
  EXPECT_EQ(list_faults(), std::vector<std::string>{});
}

TEST_F(PeriodicPairs, OneCellPeriodicInThreeDirections) {
  install(testing_pre::periodic_box(1, "xyz"));
  ASSERT_EQ(run_lists(face), 0);
  ASSERT_EQ(pairs(), 0) << err();
  EXPECT_EQ(c.npair_periodic, 3);
  EXPECT_EQ((std::array{g.listpr(0, 1), g.listpr(1, 1), g.listpr(2, 1), g.listpr(3, 1)}), (std::array{3, 2, 3, 5}));
  EXPECT_EQ(g.listpr(0, 8), 3);
  for (std::int32_t f = 1; f <= 6; ++f) EXPECT_NE(g.lbface(1, f), 0) << f;
  EXPECT_EQ(run_lists(), 0) << err();
}

// Vertex (i, j, k) of a 1 x 2 x 1 block.
std::int32_t v121(int i, int j, int k) { return 1 + i + 2 * (j + 3 * k); }

TEST_F(PeriodicPairs, SidesOfUnequalFaceCountsStopTheProgram) {
  // Side A holds one face, side B (with a second partner of the origin) two.
  FixtureGrid f = testing_pre::hex_block(1, 2, 1);
  f.domains = {{"x",
                kind_periodic,
                {v121(0, 0, 0), v121(0, 1, 0), v121(0, 0, 1), v121(0, 1, 1), v121(0, 2, 0), v121(0, 0, 0),
                 v121(1, 0, 0), v121(1, 1, 0), v121(1, 0, 1), v121(1, 1, 1), v121(1, 2, 0), v121(1, 2, 1)}}};
  install(f);
  ASSERT_EQ(run_lists(face), 0);
  clear_output();
  EXPECT_EQ(stop_status([&] { pairs(); }), 1);
  EXPECT_EQ(err(), rec(" ### error : periodic BC face No. of A & B not equal= ", 1, 2) + "STOP list_facepr\n");
  clear_output();
  EXPECT_EQ(stop_status([&] { pairs(pre::Pass::per_cpu); }), 1);
  EXPECT_EQ(err(), rec("### error : periodic BC face No. of A & B not equal= ", 1, 2, "at BC No. ", 10));
}

TEST_F(PeriodicPairs, SideAFaceWithoutPartner) {
  // Side B's vertices given in an order that maps no side-B face onto
  // side A's face.
  FixtureGrid f = testing_pre::hex_block(1, 1, 1);
  f.domains = {{"x", kind_periodic, {1, 3, 5, 7, 2, 4, 8, 6}}};
  install(f);
  ASSERT_EQ(run_lists(face), 0);
  for (const pre::Pass pass : {pre::Pass::serial, pre::Pass::per_cpu}) {
    const bool serial = pass == pre::Pass::serial;
    clear_output();
    EXPECT_EQ(pairs(pass), 1);
    EXPECT_EQ(err(), (serial ? rec("    ###    FACE-A NO.=", 1, " Face-B No.=", 1)
                             : rec("    ###    FACE-A NO.=", 1, " FACE-B NO.=", 1, "AT BC NO. ", 10)) +
                         rec(serial ? " ### error : data error" : "### error : data error") +
                         rec("the face in periodic boundary has ", "no couterpart face") +
                         rec("vertices of the face =", 1, 5, 7, 3) + rec("cell no. who has the face =", 1) +
                         rec("boundary condition no. =", 1) + rec(serial ? "(list_facepr)" : "(list_facepr_hpc)"));
  }
}

TEST_F(PeriodicPairs, AFourthPartnerIsADataError) {
  FixtureGrid f = testing_pre::hex_block(1, 1, 1);
  f.domains = {{"x", kind_periodic, {1, 1, 1, 1, 2, 4, 6, 8}}};
  install(f);
  ASSERT_EQ(run_lists(face), 0);
  clear_output();
  EXPECT_EQ(pairs(), 1);
  EXPECT_EQ(err(), rec(" ### error : data error") + rec("no. of periodic partners of vertex", 1, "=", 4) +
                       rec("it must be <=", 3) + rec("boundary condition no. =", 1) + rec("(list_facepr)"));
}

TEST_F(PeriodicPairs, AFaceTwoPeriodicDomainsClaimIsReported) {
  // A second domain over the same sides would take over the first one's
  // pairs; the face keeps its first domain and the conflict is reported.
  FixtureGrid f = testing_pre::periodic_box(1, "x");
  FixtureDomain again = f.domains[0];
  again.name = "  x again";
  f.domains.push_back(again);
  install(f);
  ASSERT_EQ(run_lists(face), 0);
  clear_output();
  EXPECT_EQ(pairs(), 1);
  EXPECT_EQ(err(),
            rec("    ###    FACE-A NO.=", 1, " Face-B No.=", 1) + rec("    ###    NO. OF PERIDIC PAIRS ", 1) +
                rec(" ### error : data error") + rec("the face in periodic boundary belongs to ", "two boundaries") +
                rec("boundary name = [", "x", "] and [", "x again", "]") + rec("vertices of the face =", 1, 5, 7, 3) +
                rec("cell no. who has the face =", 1) + rec("(list_facepr)"));
  EXPECT_EQ(g.lbface(1, 1), 1);
}

// The direct search: for each periodic domain in order, the partners of
// its block added to every vertex, the side faces gathered, and each
// side-A face tried against every side-B face in order with each of that
// face's images (every choice of one partner per corner).
std::vector<std::int32_t> direct_search(const pre::GridCounts& c, const pre::GridArrays& g) {
  std::vector<std::int32_t> lb(2 * static_cast<std::size_t>(c.NFACE) + 2, 0);
  std::vector<std::vector<std::int32_t>> partners(static_cast<std::size_t>(c.NVRTX) + 1);
  for (std::int64_t t = 1; t <= module_boundary::NBCDOM; ++t) {
    if (module_boundary::bc_kind_table(0, t) != kind_periodic) continue;
    const std::int32_t from = pre::bnd_domain_vidx(t - 1), to = pre::bnd_domain_vidx(t), h = (to - from) / 2;
    std::set<std::int32_t> a_side = {0}, b_side = {0};
    for (std::int32_t i = 1; i <= h; ++i) {
      const std::int32_t a = pre::bnd_domain_vrtx(from + i), b = pre::bnd_domain_vrtx(from + h + i);
      a_side.insert(a);
      b_side.insert(b);
      partners[static_cast<std::size_t>(a)].push_back(b);
      partners[static_cast<std::size_t>(b)].push_back(a);
    }
    std::vector<std::int32_t> fa, fb;
    for (std::int32_t f = 1; f <= c.NFACE; ++f) {
      if (g.lcface(2, f) <= c.NCELL) continue;
      bool on_a = true, on_b = true;
      for (int k = 1; k <= 4; ++k) {
        on_a = on_a && a_side.count(g.lvface(k, f));
        on_b = on_b && b_side.count(g.lvface(k, f));
      }
      if (on_a)
        fa.push_back(f);
      else if (on_b)
        fb.push_back(f);
    }
    for (const std::int32_t a : fa)
      for (const std::int32_t b : fb) {
        const pre::Face4 bv = pre::face_of(g.lvface, b);
        const int n = pre::corners(bv);
        bool found = false;
        std::function<void(int, pre::Face4)> images = [&](int i, pre::Face4 img) {
          if (found) return;
          if (i == n) {
            found = pre::match_face_vertices(pre::face_of(g.lvface, a), img, -1) == 1;
            return;
          }
          for (const std::int32_t p : partners[static_cast<std::size_t>(bv[static_cast<std::size_t>(i)])]) {
            img[static_cast<std::size_t>(i)] = p;
            images(i + 1, img);
          }
        };
        images(0, pre::Face4{0, 0, 0, 0});
        if (!found) continue;
        lb[2 * static_cast<std::size_t>(a)] = static_cast<std::int32_t>(t);
        lb[2 * static_cast<std::size_t>(a) + 1] = b;
        lb[2 * static_cast<std::size_t>(b)] = static_cast<std::int32_t>(-t);
        lb[2 * static_cast<std::size_t>(b) + 1] = a;
        break;
      }
  }
  return lb;
}

TEST_F(PeriodicPairs, ImageIndexFindsWhatTheDirectSearchFinds) {
  std::mt19937 rng(15);
  for (int round = 0; round < 40; ++round) {
    const int n = 1 + static_cast<int>(rng() % 3);
    std::string axes;
    for (const char a : std::string("xyz"))
      if (rng() % 2) axes += a;
    if (axes.empty()) axes = "z";
    FixtureGrid f = testing_pre::periodic_box(n, axes);
    // Vertices and cells renumbered at random, domains in random order.
    std::vector<std::int32_t> to(f.points.size());
    std::iota(to.begin(), to.end(), 1);
    std::shuffle(to.begin(), to.end(), rng);
    std::vector<std::array<double, 3>> points(f.points.size());
    for (std::size_t i = 0; i < to.size(); ++i) points[static_cast<std::size_t>(to[i] - 1)] = f.points[i];
    f.points = points;
    for (auto& cell : f.cells)
      for (std::int32_t& v : cell) v = to[static_cast<std::size_t>(v - 1)];
    for (auto& d : f.domains)
      for (std::int32_t& v : d.block) v = to[static_cast<std::size_t>(v - 1)];
    std::shuffle(f.cells.begin(), f.cells.end(), rng);
    std::shuffle(f.domains.begin(), f.domains.end(), rng);
    SCOPED_TRACE("round " + std::to_string(round) + ": " + std::to_string(n) + " cells a side, periodic " + axes);
    install(f);
    ASSERT_EQ(run_lists(face), 0);
    ASSERT_EQ(pairs(), 0) << err();
    const std::vector<std::int32_t> want = direct_search(c, g);
    for (std::int32_t k = 1; k <= c.NFACE; ++k) {
      EXPECT_EQ(g.lbface(1, k), want[2 * static_cast<std::size_t>(k)]) << k;
      EXPECT_EQ(g.lbface(2, k), want[2 * static_cast<std::size_t>(k) + 1]) << k;
    }
  }
}

}  // namespace
