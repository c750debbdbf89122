// Control volumes on every fixture grid: their volumes add up to the
// grid's, each one is closed before and after the merge, the sub-faces
// cover the boundary, inner faces point from the lower control volume to
// the higher, and no dummy control volume lies on the wrong side of its
// sub-face. Then the stage's stops and its capacity reports, a second run
// of the stage, and the moving-grid table's weight.
#include <gtest/gtest.h>

#include <functional>

#include "control/module_debug.hpp"
#include "control/module_movegrid.hpp"
#include "pre/fixture_grids.hpp"
#include "pre/metrics/metrics.hpp"

namespace {

using testing_pre::FixtureGrid;
using testing_pre::rec;

struct GridCase {
  const char* name;
  std::function<FixtureGrid()> grid;
  double volume;
  bool folds_merge;  // a fold of under 18 degrees: merged areas fall short of the boundary's
};

// The grid with every solid made a second fluid: one wall domain then fits
// every boundary face.
FixtureGrid fluids_only(FixtureGrid f) {
  for (std::int32_t& m : f.materials)
    if (m < 0) m = 2;
  return f;
}

const GridCase grid_cases[] = {
    {"one tetrahedron", testing_pre::one_tetrahedron, 1.0 / 6.0, false},
    {"two hexahedra", testing_pre::two_hexahedra, 2.0, false},
    {"pyramid and tetrahedron", testing_pre::pyramid_and_tetrahedron, 11.0 / 24.0, true},
    {"six tetrahedra", testing_pre::cube_of_six_tetrahedra, 1.0, false},
    {"3 x 2 x 2 hexahedra", [] { return testing_pre::hex_block(3, 2, 2); }, 12.0, false},
    {"periodic in x and z", [] { return testing_pre::periodic_box(3, "xz"); }, 27.0, false},
    {"two materials", [] { return testing_pre::two_materials(true, 1, 2); }, 2.0, false},
    {"fluid corner in another", [] { return fluids_only(testing_pre::corner_fluid_block()); }, 8.0, false},
    {"perturbed tetrahedra", [] { return testing_pre::perturbed_tetrahedra(3); }, 27.0, false},
    {"sheared hexahedra", [] { return testing_pre::sheared_hexahedra(3, 2, 2); }, 18.0, false},
};

class ControlVolumes : public testing_pre::ListTest {
 protected:
  // The metric stage up to the sub-faces before the merge.
  void before_merge() {
    int ierr = 0;
    pre::metric_3ds(c, g.lcface, g.lvface, g.cord, g.area, g.volume, g.gface, g.gcell, ierr);
    ASSERT_EQ(ierr, 0) << err();
    pre::metric_CV(s, c, g);
  }
};

TEST_F(ControlVolumes, CloseAndFillEveryGrid) {
  for (const GridCase& k : grid_cases) {
    SCOPED_TRACE(k.name);
    const FixtureGrid f = k.grid();
    install(f);
    ASSERT_EQ(run_lists(), 0) << err();
    const double boundary = boundary_area();
    before_merge();
    EXPECT_NEAR(control_volume_total(), k.volume, 1e-14 * k.volume);
    EXPECT_LT(worst_closure(), 1e-13);
    EXPECT_NEAR(subface_area(), boundary, 1e-14 * boundary);
    EXPECT_EQ(c.NSSFBC % 2, 0);
    for (std::int32_t e = 1; e <= c.NEDGE; ++e) {
      const pre::Vec3 along = pre::col3(g.cord, g.LVRTCV(g.LVEDGE(2, e))) - pre::col3(g.cord, g.LVRTCV(g.LVEDGE(1, e)));
      EXPECT_GT(pre::dot(pre::col3(g.SFAREA, e), along), 0.0) << e;
    }

    install(f);
    ASSERT_EQ(run_lists(), 0) << err();
    clear_output();
    int ierr = -1;
    ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr);
    ASSERT_EQ(ierr, 0) << err();
    EXPECT_EQ(err(), "");
    EXPECT_NEAR(control_volume_total(), k.volume, 1e-14 * k.volume);
    EXPECT_LT(worst_closure(), 1e-13);
    if (k.folds_merge)
      EXPECT_LT(subface_area(), boundary);
    else
      EXPECT_NEAR(subface_area(), boundary, 1e-14 * boundary);
    EXPECT_EQ(c.NALLCV, c.NCV + c.NSSFBC);
    EXPECT_EQ(c.NCVFAC, c.NEDGE + c.NSSFBC);
    for (std::int32_t cv = c.NCV + 1; cv <= c.NALLCV; ++cv) EXPECT_NE(g.LMAT(cv), 0) << cv;
  }
}

TEST_F(ControlVolumes, CornerTetrahedronAndOneDomainBlockMergeCounts) {
  struct Count {
    const char* name;
    FixtureGrid grid;
    std::int32_t before, after, nallcv, ncvfac, iemax;
  };
  FixtureGrid block = testing_pre::hex_block(2, 2, 2);
  block.domains.clear();
  block.wall_everywhere();
  // A corner of the block keeps three sub-faces, an edge vertex two, a
  // side's middle one; the centre vertex has six inner faces.
  const Count cases[] = {{"corner tetrahedron", testing_pre::one_tetrahedron(), 24, 12, 16, 18, 6},
                         {"2 x 2 x 2 hexahedra", block, 192, 54, 81, 108, 6}};
  for (const Count& k : cases) {
    SCOPED_TRACE(k.name);
    install(k.grid);
    ASSERT_EQ(run_lists(), 0) << err();
    before_merge();
    EXPECT_EQ(c.NSSFBC, k.before);
    install(k.grid);
    ASSERT_EQ(run_metrics(), 0) << err();
    EXPECT_EQ(c.NSSFBC, k.after);
    EXPECT_EQ(c.NALLCV, k.nallcv);
    EXPECT_EQ(c.NCVFAC, k.ncvfac);
    EXPECT_EQ(c.IEMAX, k.iemax);
  }
}

TEST_F(ControlVolumes, NoBoundaryDomainLeavesNoSubFace) {
  install(testing_pre::hex_block(2, 1, 1));
  ASSERT_EQ(run_lists(), 0) << err();
  for (std::int32_t f = 1; f <= c.NFACE; ++f) g.lbface(1, f) = g.lbface(2, f) = 0;
  int ierr = -1;
  ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr);
  EXPECT_EQ(ierr, 0) << err();
  EXPECT_EQ(c.NSSFBC, 0);
  EXPECT_EQ(c.NCVFAC, c.NEDGE);
  EXPECT_EQ(c.NALLCV, c.NCV);
  EXPECT_NEAR(control_volume_total(), 2.0, 1e-15);
}

// The per-CPU pass runs the stage again on arrays the first run filled:
// the slots are reused, the progress lines come again, the results repeat.
TEST_F(ControlVolumes, SecondRunRepeatsTheFirst) {
  install(testing_pre::periodic_box(2, "x"));
  ASSERT_EQ(run_lists(), 0) << err();
  const std::string lines = rec("    ###    LIST CELL ...", 1) + rec("    ###    LIST CELL ...", 2) +
                            rec("    ###    METRIC_CV ...") + rec("    ###    dc_metric (SSF)...") +
                            rec("    ###    MERGE_SSF ...") + rec("    ###    dc_metric (After merge SSF)...");
  int ierr = -1;
  clear_output();
  ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr);
  ASSERT_EQ(ierr, 0) << err();
  EXPECT_EQ(out(), lines);
  const pre::GridCounts first = c;
  const std::vector<double> sfarea(g.SFAREA.span().begin(), g.SFAREA.span().end()),
      cvcent(g.CVCENT.span().begin(), g.CVCENT.span().end());
  clear_output();
  ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr);
  ASSERT_EQ(ierr, 0) << err();
  EXPECT_EQ(out(), lines);
  EXPECT_EQ(c.NSSFBC, first.NSSFBC);
  EXPECT_EQ(c.IEMAX, first.IEMAX);
  EXPECT_EQ(std::vector<double>(g.SFAREA.span().begin(), g.SFAREA.span().end()), sfarea);
  EXPECT_EQ(std::vector<double>(g.CVCENT.span().begin(), g.CVCENT.span().end()), cvcent);
}

TEST_F(ControlVolumes, MaterialStops) {
  struct Stop {
    const char* name;
    std::function<void(FixtureGrid&)> change_grid;
    std::function<void(pre::GridArrays&)> change_lists;
    std::string lines;
  };
  const Stop cases[] = {
      // A cell without material stops the stage before any metric.
      {"cell without material", [](FixtureGrid&) {}, [](pre::GridArrays& a) { a.lacell(2) = 0; },
       rec(" ### ERR: NOT defined material number: ", 2) + rec(" ### ERR: some cell NOT defined material Number") +
           rec(" ### ERR: NOT defined material : ", 1) + "STOP metric_admin\n"},
      // A vertex no cell uses has no material (tested first) and no volume.
      {"unused vertex",
       [](FixtureGrid& f) {
         f.points.push_back({5, 5, 5});
       },
       [](pre::GridArrays&) {},
       rec(" ### ERR: NOT defined material numberICV :", 13) + rec(" ### ERR: some cell NOT defined material Number") +
           rec(" ### ERR: NOT defined material cell no.: ", 1) + "STOP metric_CV-1-CELL\n"},
  };
  for (const Stop& k : cases) {
    SCOPED_TRACE(k.name);
    FixtureGrid f = testing_pre::two_hexahedra();
    k.change_grid(f);
    f.domains.clear();
    f.wall_everywhere();
    install(f);
    ASSERT_EQ(run_lists(), 0) << err();
    k.change_lists(g);
    clear_output();
    int ierr = 0;
    EXPECT_EQ(stop_status([&] { ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr); }), 1);
    EXPECT_EQ(err(), k.lines);
  }
}

// Lists the earlier stages never leave: a periodic face whose partner lies
// in another domain, a face between two dummy cells.
TEST_F(ControlVolumes, BrokenListsStop) {
  install(testing_pre::periodic_box(2, "x"));
  ASSERT_EQ(run_lists(), 0) << err();
  std::int32_t f = 1;
  while (g.lbface(1, f) != 1 || g.lbface(2, f) == 0) ++f;
  const std::int32_t p = g.lbface(2, f);
  g.lbface(1, p) = 2;
  clear_output();
  int ierr = 0;
  EXPECT_EQ(stop_status([&] { ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr); }), 1);
  EXPECT_EQ(err(), rec("### error : IS & ISP is not periodic pair", f, p) + rec("### error : BC no.=", 2, 1) +
                       "STOP in metric_CV\n");

  install(testing_pre::two_hexahedra());
  ASSERT_EQ(run_lists(), 0) << err();
  const std::int32_t last = c.NFACE;
  g.lcface(1, last) = c.NCELB;
  clear_output();
  EXPECT_EQ(stop_status([&] { ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr); }), 1);
  EXPECT_EQ(err(), rec("### error : Two Cells are Dumy Cell on face ", last));
}

// An inner face between two materials (which the interface split leaves
// none of): it is reported once for each of its edges and the stage goes
// on.
TEST_F(ControlVolumes, FaceBetweenMaterialsIsReported) {
  install(testing_pre::two_hexahedra());
  ASSERT_EQ(run_lists(), 0) << err();
  std::int32_t between = 0;
  for (std::int32_t f = 1; f <= c.NFACE; ++f) {
    if (g.lcface(2, f) <= c.NCELL) between = f;
    if (g.lcface(1, f) == 2 && g.lcface(2, f) > c.NCELL) g.lacell(g.lcface(2, f)) = 2;
  }
  g.lacell(2) = 2;
  clear_output();
  int ierr = -1;
  ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr);
  ASSERT_EQ(ierr, 0);
  const std::string report =
      rec("### error : two Cells No. Different on face ", between) + rec("IC1, IC2, IMAT1, IMAT2 ", 1, 2, 1, 2);
  EXPECT_EQ(err(), report + report + report + report);
}

// Capacities short of what the pass needs (246 faces, 219 control
// volumes, 192 sub-faces on the 2 x 2 x 2 block before the merge): the
// first short one is reported with the full count, and nothing is written
// past the arrays; an edge list already longer than MEDGE is one of them.
TEST_F(ControlVolumes, CapacitiesAreCheckedFirst) {
  struct Short {
    const char* name;
    pre::GridSizes sizes;
    std::string lines;
  };
  const pre::GridSizes room{.MCELL = 60, .MVRTX = 219, .MFACE = 60, .MEDGE = 246, .MSSFBC = 192};
  auto with = [&](auto change) {
    pre::GridSizes x = room;
    change(x);
    return x;
  };
  const Short cases[] = {
      {"medge", with([](pre::GridSizes& x) { x.MEDGE = 245; }),
       rec("### error : medge= ", 245, " is not large enough") + rec("Please make [medge] > or = ", 246)},
      {"medge below the edges", with([](pre::GridSizes& x) { x.MEDGE = 50; }),
       rec("### error : medge= ", 50, " is not large enough") + rec("Please make [medge] > or = ", 246)},
      {"mvrtx", with([](pre::GridSizes& x) { x.MVRTX = 218; }),
       rec("### error : mvrtx= ", 218, " is not large enough") + rec("Please make [mvrtx] > or = ", 219)},
      {"mssfbc", with([](pre::GridSizes& x) { x.MSSFBC = 191; }),
       rec("### error : mssfbc= ", 191, " is not large enough") + rec("Please make [mssfbc] > or = ", 192)},
  };
  for (const Short& k : cases) {
    SCOPED_TRACE(k.name);
    install(testing_pre::hex_block(2, 2, 2), k.sizes);
    ASSERT_EQ(run_lists(), 0) << err();
    clear_output();
    int ierr = 0;
    EXPECT_EQ(stop_status([&] { ::metric_admin(s, c, g, 0.0, -1.0, 0, ierr); }), 1);
    EXPECT_EQ(err(), k.lines);
  }
  install(testing_pre::hex_block(2, 2, 2), room);
  EXPECT_EQ(run_metrics(), 0) << err();
}

TEST_F(ControlVolumes, TimeIncrementAboveTheTableInterval) {
  install(testing_pre::one_tetrahedron());
  ASSERT_EQ(run_lists(), 0) << err();
  module_movegrid::grid_dtmin = 0.5;
  clear_output();
  int ierr = 0;
  ::metric_admin(s, c, g, 0.0, 0.75, 0, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(err(), rec("### error : data error") +
                       rec("time increment is bigger than minimum ", "time interval of grid tables") +
                       rec("time increment = ", 0.75) + rec("minimum time interval = ", 0.5) + rec("(metric_admin)"));
  EXPECT_EQ(out(), "");
}

TEST_F(ControlVolumes, DebugSwitchThreeDumpsTheRealArrays) {
  install(testing_pre::one_tetrahedron());
  module_debug::debug_switch(3) = 1;
  ASSERT_EQ(run_metrics(), 0) << err();
  std::size_t at = 0;
  // Each slot's cell and face metrics, then the stage's arrays.
  for (const char* label :
       {"area/metric_3ds", "volume/metric_3ds", "gface/metric_3ds", "gcell/metric_3ds", "area/metric_3ds",
        "volume/metric_3ds", "gface/metric_3ds", "gcell/metric_3ds", "cord/metric_admin", "area/metric_admin",
        "volume/metric_admin", "gface/metric_admin", "gcell/metric_admin"}) {
    at = out().find(label, at);
    ASSERT_NE(at, std::string::npos) << label;
    ++at;
  }
}

TEST_F(ControlVolumes, MovingGridTableWeight) {
  struct Row {
    const char* name;
    std::int32_t ngrid;
    std::array<double, 4> time;
    double T;
    std::int32_t i0;
    double w;
  };
  // Cyclic: rows at 0, 1, 2 and the cycle's end at 4. Not cyclic: the
  // reader's marker -1 after the rows.
  const Row rows[] = {
      {"no table", 1, {0, -1, 0, 0}, 0.0, 1, 0.0},
      {"cyclic, first interval", 3, {0, 1, 2, 4}, 0.5, 1, 0.5},
      {"cyclic, last interval", 3, {0, 1, 2, 4}, 3.0, 3, 0.5},
      {"cyclic, folded from above", 3, {0, 1, 2, 4}, 5.5, 2, 0.5},
      {"cyclic, folded from below", 3, {0, 1, 2, 4}, -1.0, 3, 0.5},
      {"not cyclic, inside", 3, {0, 1, 2, -1}, 1.5, 2, 0.5},
      {"not cyclic, after the last row", 3, {0, 1, 2, -1}, 5.0, 2, 1.0},
      {"not cyclic, before the first row", 3, {0, 1, 2, -1}, -3.0, 1, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    module_movegrid::NGRID = r.ngrid;
    for (int i = 0; i < 4; ++i) module_movegrid::TIME(i + 1) = r.time[static_cast<std::size_t>(i)];
    const pre::TableWeight tw = pre::grid_table_weight(r.T);
    EXPECT_EQ(tw.i0, r.i0);
    EXPECT_DOUBLE_EQ(tw.w, r.w);
  }
}

}  // namespace
