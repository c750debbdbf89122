// The domain lists of the fluid/solid fixture under the flow types and
// reaction models that change them, shown as a dump; the monitor point;
// the failures of the lists.
#include "src_main/geometry/list_fluid.hpp"

#include <sstream>

#include "control/boundary/boundary_fixture.hpp"
#include "control/table_alloc.hpp"
#include "src_main/geometry/find_index.hpp"
#include "src_main/geometry/geometry_harness.hpp"
#include "src_main/geometry/read_geom.hpp"

namespace {

using namespace testing_geometry;
using namespace geom_fixture;
using testing_control::rec;

// The domain lists as text, one line per array.
std::string dump(const solver::Geometry& g, const solver::DomainLists& d) {
  // MAT_INDEX and the two relaxation rows come from module_material and not from the arguments, so
  // they show what the module holds at the call. An empty range prints the name and equals sign
  // alone.
  std::ostringstream s;
  const auto row = [&](const char* name, int lo, int hi, auto value) {
    s << name << " =";
    for (int i = lo; i <= hi; ++i) s << ' ' << value(i);
    s << '\n';
  };
  row("MAT_NO", 0, g.NMAT, [&](int i) { return g.MAT_NO(i); });
  row("MAT_INDEX", 1, module_material::nmat_all, [](int i) { return module_material::mat_all(i).geom_index; });
  row("MAT_FLUDX", 1, d.NFLUDX, [&](int i) { return d.MAT_FLUDX(i); });
  row("MAT_SLIDX", 1, d.NSLIDX, [&](int i) { return d.MAT_SLIDX(i); });
  row("MAT_OUTLET", 0, module_material::nflud, [&](int i) { return d.MAT_OUTLET(i); });
  row("MAT_PFLAG", 0, g.NMAT, [&](int i) { return d.MAT_PFLAG(i); });
  row("MAT_NOOUTLET", 0, g.NMAT, [&](int i) { return d.MAT_NOOUTLET(i); });
  row("MAT_POISSON_START", 1, g.NMAT, [&](int i) { return d.MAT_POISSON_START(i); });
  row("MAT_UNRELAX_P", 1, g.NMAT, [](int i) { return module_material::mat_all(i).relax_p; });
  row("MAT_UNRELAX_T", 1, g.NMAT, [](int i) { return module_material::mat_all(i).relax_t; });
  return s.str();
}

class ListFluid : public GeometryTest {
 protected:
  // The fluid/solid fixture: fluid 1 (1 inlet, 2 outlet, 3 walls), solid
  // -1 (4 walls); the fluid's group first in the control file.
  void read(const std::vector<Domain>& domains = {inlet, outlet, wall, wall}) {
    // The geometry puts solid -1 at position 1 and fluid 1 at position 2, the reverse of the
    // control-file order, so a mix-up of the two numberings changes the lists.
    const NewGeometry n = renumber(build_grid(fluid_solid_boxes(), 4));
    set_domains(domains);
    auto f = fluid(1, false, 3);
    f.unrelax_p = 0.7;
    f.unrelax_t = 0.8;
    auto s = solid(-1, 5);
    s.unrelax_t = 0.6;
    set_materials({f}, {s});
    allocate(n, positions_of(n, {3, 4}));
    // A failed ASSERT_TRUE leaves read() only; the calling test goes on.
    ASSERT_TRUE(write_geom("geom", n));
    read_geom(g_);
  }
};

TEST_F(ListFluid, DumpShowsTheListsOfEachFlowAndReaction) {
  struct Run {
    const char* name;
    int flow_type;
    bool fire;
    bool steady;
    std::string dump;
  };
  // These rows are alike in all runs. MAT_INDEX 2 1 says that control group 1, the fluid, is
  // position 2 of the geometry.
  const std::string head = "MAT_NO = 0 -1 1\nMAT_INDEX = 2 1\nMAT_FLUDX = 2\nMAT_SLIDX = 1\nMAT_OUTLET = 0 1\n";
  const std::string tail = "MAT_POISSON_START = 5 3\n";
  const std::string relax_1 = "MAT_UNRELAX_P = 1 1\nMAT_UNRELAX_T = 1 1\n";
  // The MAT_PFLAG entry that varies is the last, the fluid's: 0 for the compressible run with an
  // outlet and the zero-Mach run with fire, 1 for the two runs of flow type 0.
  const Run runs[] = {
      {"compressible with an outlet", 2, false, false, head + "MAT_PFLAG = 1 0 0\nMAT_NOOUTLET = 1 0 0\n" + tail + relax_1},
      {"incompressible", 0, false, false, head + "MAT_PFLAG = 1 0 1\nMAT_NOOUTLET = 1 0 0\n" + tail + relax_1},
      {"zero-Mach with a fire reaction", 1, true, false, head + "MAT_PFLAG = 1 0 0\nMAT_NOOUTLET = 1 0 0\n" + tail + relax_1},
      {"steady", 0, false, true,
       head + "MAT_PFLAG = 1 0 1\nMAT_NOOUTLET = 1 0 0\n" + tail + "MAT_UNRELAX_P = 1 0.7\nMAT_UNRELAX_T = 0.6 0.8\n"},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    // Settings of the previous run, such as the fire reaction, must not carry over, and the
    // material store has to be fresh.
    reset_modules();
    read();
    module_model::flow_type = r.flow_type;
    module_time::steady_stop = r.steady;
    if (r.fire) {
      // The fire model stands second, so a check of the first reaction alone would miss it.
      module_chemreac::nneq = 2;
      module_chemreac::reac_model.allocate(2);
      module_chemreac::reac_model(1) = module_chemreac::model_overall;
      module_chemreac::reac_model(2) = module_chemreac::model_fire;
    }
    list_fluid(g_, d_);
    EXPECT_EQ(dump(g_, d_), r.dump);
    EXPECT_EQ(out(), "");
  }
}

TEST_F(ListFluid, InletAndOutletFacesAreMarkedAndAFluidWithoutOutletIsNamed) {
  read({inlet, inlet, wall, wall});
  module_model::flow_type = 2;
  list_fluid(g_, d_);
  int inlets = 0;
  for (int f = 1; f <= g_.NCVFAC; ++f) {
    EXPECT_TRUE(d_.FACE_INOUT(f) == 0 || d_.FACE_INOUT(f) == 3) << f;
    inlets += d_.FACE_INOUT(f) == 3;
  }
  // BC_SSFIDX is cumulative, so entry 2 counts the faces of both domains: 9 on x- and 9 on x+, 18
  // in all.
  EXPECT_EQ(inlets, module_boundary::BC_SSFIDX(2));  // every face of domains 1 and 2
  // MAT_OUTLET goes by fluid group, here 1; the next two go by geometry position, here 2.
  EXPECT_EQ(d_.MAT_OUTLET(1), 0);
  EXPECT_EQ(d_.MAT_NOOUTLET(2), 1);
  EXPECT_EQ(d_.MAT_PFLAG(2), 1);  // compressible without an outlet
}

TEST_F(ListFluid, OutletFacesAreMarkedOne) {
  read();
  list_fluid(g_, d_);
  // Positions 10 to 18 are the outlet and 1 to 9 the inlet; LBC_SSF turns a position into a face
  // number.
  for (int j = module_boundary::BC_SSFIDX(1) + 1; j <= module_boundary::BC_SSFIDX(2); ++j)
    EXPECT_EQ(d_.FACE_INOUT(g_.LBC_SSF(j)), 1);
  for (int j = 1; j <= module_boundary::BC_SSFIDX(1); ++j) EXPECT_EQ(d_.FACE_INOUT(g_.LBC_SSF(j)), 3);
}

TEST_F(ListFluid, MonitorPointIsRenumberedOrWarnedOnce) {
  read();
  // Old number 5 is a fluid vertex; the solid's 12 control volumes come first.
  module_hpc::monitor_cv = 5;
  EXPECT_EQ(find_index(g_), 17);
  EXPECT_EQ(g_.MAT_CV(17), 5);
  module_hpc::monitor_cv = g_.NCV + 1;  // a dummy's number: no inner control volume
  EXPECT_EQ(find_index(g_), 0);
  // The second call returns 0 again but adds no text, so the output below holds the warning once.
  EXPECT_EQ(find_index(g_), 0);
  EXPECT_EQ(out(), rec("### warning : MONITOR names no inner control volume, MONITOR =", g_.NCV + 1) +
                       rec("the monitor values are shown as 0"));
}

TEST_F(ListFluid, FailuresEndTheRun) {
  read();
  // A material numbered 0 belongs to neither list.
  g_.MAT_NO(1) = 0;
  EXPECT_EQ(stop_status([&] { list_fluid(g_, d_); }), 15);
  // The numbers in the message are one fluid, no solid and two materials: 1 + 0 is not 2.
  EXPECT_EQ(out(), rec("### error: NFLUDX-NSLIDX is not", 1, 0, 2) + rec("STOP Subroutine name: list_fluid"));

  // Storage refused to the material store.
  g_.MAT_NO(1) = -1;
  clear_output();
  control::table_limit = 0;
  EXPECT_EQ(stop_status([&] { list_fluid(g_, d_); }), 15);
  // The limit is global and must be restored before other tables are allocated.
  control::table_limit = control::table_limit_default;
  EXPECT_EQ(out(), rec("### error : allocation failed") + rec("(module_material) ", "(strdata)") + rec("(list_fluid)") +
                       rec("STOP Subroutine name: list_fluid"));

  // The store runs once per run.
  clear_output();
  // The refused call above already counted as the first use of the store, so this one is the
  // second, as the 1, 2 in the message shows.
  EXPECT_EQ(stop_status([&] { list_fluid(g_, d_); }), 15);
  EXPECT_EQ(out(), rec("### program error -1- ", "(module_material) (strdata)", "(modutl_chkset)") +
                       rec("id,jset,iset=", "=", 1, 2) + rec("STOP Subroutine name: modutl_setnow"));
}

}  // namespace
