// The set-up as start-up runs it: arrays cleared, geometry read, domain
// lists built, metrics computed; its two ways of failing.
#include "src_main/geometry/metr_kstrv.hpp"

#include "control/boundary/boundary_fixture.hpp"
#include "src_main/geometry/geometry_harness.hpp"

namespace {

using namespace testing_geometry;
using namespace geom_fixture;
using testing_control::rec;

// Runs the whole start-up set-up on a small grid of one fluid and one solid. SetUp fills the
// control data for domains and materials, sizes the arrays and writes the file geom; run then
// calls METR_KSTRV on them and hands back its error number. The sizes come from the same grid as
// the file, so the read inside run finds matching counts.
class MetrKstrv : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    const NewGeometry n = renumber(build_grid(fluid_solid_boxes(), 4));
    set_domains({inlet, outlet, wall, wall});
    set_materials({fluid(1, true)}, {solid(-1)});
    allocate(n, positions_of(n, {3, 4}));
    ASSERT_TRUE(write_geom("geom", n));
    mflux_.allocate(n.NCVFAC, 2);
    vflux_.allocate(n.NCVFAC);
  }
  int run() {
    // Starting from -1 keeps an error number that was never set from passing for 0.
    int ierr = -1;
    METR_KSTRV(g_, d_, m_, mflux_.span(), vflux_.span(), ierr);
    return ierr;
  }
  runtime::farray<double, 2> mflux_;
  runtime::farray<double, 1> vflux_;
};

TEST_F(MetrKstrv, ClearsReadsListsAndMeasures) {
  // Values other than 0 go in first, so the zeros found afterwards must come from the run.
  g_.CVVOLM_OLD.fill(3.0);
  mflux_.fill(4.0);
  vflux_.fill(5.0);
  m_.INLET_WALLDIS.fill(6.0);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(g_.MAT_NO(1), -1);
  EXPECT_EQ(d_.NFLUDX, 1);
  EXPECT_EQ(d_.MAT_OUTLET(1), 1);
  for (int i = 1; i <= g_.NALLCV; ++i) EXPECT_EQ(g_.CVVOLM_OLD(i), 0.0);
  for (const double v : mflux_.span()) EXPECT_EQ(v, 0.0);
  for (const double v : vflux_.span()) EXPECT_EQ(v, 0.0);
  for (const double v : m_.INLET_WALLDIS.span()) EXPECT_EQ(v, 0.0);
  // The solid keeps 1e25; the fluid is measured.
  EXPECT_EQ(m_.DISALL(1), 1.0e25);
  // Control volume 1 lies in the solid, which is numbered first; NCV is the last one of the fluid.
  EXPECT_LT(m_.DISALL(g_.NCV), 1.0);
  EXPECT_TRUE(m_.done);
}

TEST_F(MetrKstrv, FailuresOfTheProcessCountAndOfTheMetrics) {
  parallel_context::NPE = 0;
  EXPECT_EQ(stop_status([&] { run(); }), 15);
  EXPECT_EQ(out(), rec("    ###    ERR : CPU number = ", 0) + rec("STOP Subroutine name: METR_KSTRV"));
  EXPECT_FALSE(std::filesystem::exists("distance"));

  parallel_context::hpc_init_serial();
  clear_output();
  module_movegrid::NGRID = 2;
  // The time increment of -1.0 is above this minimum of -3.0, so the metrics return error 1
  // instead of stopping.
  module_movegrid::grid_dtmin = -3.0;
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(out(), rec("### error : data error") +
                       rec("time increment is bigger than minimum ", "time interval of grid tables") +
                       rec("time increment = ", -1.0) + rec("minimum time interval = ", -3.0) + rec("(metric_admin)") +
                       rec("(METR_KSTRV)"));
}

}  // namespace
