// Runs the solver's geometry stages the way start-up does: module data of
// the control file set directly, "geom" (and "distance") written by the
// test-side writer into a fresh working directory, console input supplied.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "control/harness.hpp"
#include "control/module_boundary.hpp"
#include "control/module_chemreac.hpp"
#include "control/module_hpc.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/module_movegrid.hpp"
#include "control/module_time.hpp"
#include "control/parallel_context.hpp"
#include "runtime/console.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/geometry/find_index.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/list_fluid.hpp"
#include "src_main/geometry/metrics.hpp"
#include "src_main/geometry/geom_fixture.hpp"

namespace testing_geometry {

using geom_fixture::NewGeometry;

// A boundary domain: its kind code (row 0) and velocity kind (row 1).
struct Domain {
  int kind = module_boundary::kind_unset;
  int vel = module_boundary::kind_unset;
};
// Walls set only the velocity kind and leave row 0 unset; openings and symmetric sides do the
// reverse.
inline constexpr Domain wall{module_boundary::kind_unset, 1};
inline constexpr Domain log_wall{module_boundary::kind_unset, 3};
inline constexpr Domain slip_wall{module_boundary::kind_unset, 2};
inline constexpr Domain inlet{module_boundary::kind_inlet, module_boundary::kind_unset};
inline constexpr Domain outlet{module_boundary::kind_outlet, module_boundary::kind_unset};
inline constexpr Domain symmetric{module_boundary::kind_symmetric, module_boundary::kind_unset};

// Base of the geometry tests. A test calls set_domains() and set_materials(), then allocate(),
// writes its files and runs the stage, with g_, d_ and m_ to hold the results. The module data is
// global, so it is reset before and after each test.
class GeometryTest : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    reset_modules();
    runtime::console::set_input_stream(&answers_);
  }
  void TearDown() override {
    // Detached first, because the console was given a pointer to answers_, which dies with the
    // fixture.
    runtime::console::set_input_stream(nullptr);
    reset_modules();
    ControlTest::TearDown();
  }
  // A test that runs the stages more than once calls this in between, since a second list_fluid()
  // without a reset stops the run.
  static void reset_modules() {
    module_boundary::reset();
    module_material::reset();
    module_dimension::reset();
    module_model::reset();
    module_time::reset();
    module_movegrid::reset();
    module_hpc::reset();
    module_chemreac::reset();
    module_material::strdata_counter = 0;
    reset_find_index();
    parallel_context::hpc_init_serial();
  }

  // The boundary module's domains, as the boundary reader leaves them.
  static void set_domains(const std::vector<Domain>& d) {
    using namespace module_boundary;
    const int n = static_cast<int>(d.size());
    bc_count = n;
    counter = 1;  // the reader has run
    // Rows 0 to 4 by domains 1 to n. Only rows 0 and 1 get values from the test; the others stay
    // unset.
    bc_kind_table.allocate(runtime::bounds(0, 4), runtime::bounds(n));
    bc_kind_table.fill(kind_unset);
    for (int b = 1; b <= n; ++b) {
      bc_kind_table(0, b) = d[static_cast<std::size_t>(b - 1)].kind;
      bc_kind_table(1, b) = d[static_cast<std::size_t>(b - 1)].vel;
    }
    // These two get their size here but no values.
    bc_face_idx.allocate(runtime::bounds(0, n));
    bc_face_idx2.allocate(runtime::bounds(0, n), runtime::bounds(2));
  }
  // The material module's groups, as the material reader leaves them.
  static void set_materials(const std::vector<module_material::FluidRow>& fluids,
                            const std::vector<module_material::SolidRow>& solids) {
    using namespace module_material;
    nflud = static_cast<int>(fluids.size());
    nsold = static_cast<int>(solids.size());
    nmat_all = nflud + nsold;
    fluid_mat.allocate(runtime::bounds(nflud));
    solid_mat.allocate(runtime::bounds(nsold));
    mat_all.allocate(runtime::bounds(nmat_all));
    // Fluids come first and solids after them, whatever their numbers: fluid 1 and solid -1 give
    // mat_all(1) = 1 and mat_all(2) = -1, the reverse of the geometry's ascending order.
    for (int i = 1; i <= nflud; ++i) mat_all(i).imat_u = (fluid_mat(i) = fluids[static_cast<std::size_t>(i - 1)]).imat_u;
    for (int i = 1; i <= nsold; ++i)
      mat_all(nflud + i).imat_u = (solid_mat(i) = solids[static_cast<std::size_t>(i - 1)]).imat_u;
  }
  static module_material::FluidRow fluid(int imat, bool walldist = false, int poisson = 0) {
    module_material::FluidRow r;
    r.imat_u = imat;
    r.calc_walldist = walldist;
    r.poisson_start = poisson;
    return r;
  }
  static module_material::SolidRow solid(int imat, int poisson = 0) {
    module_material::SolidRow r;
    r.imat_u = imat;
    r.poisson_start = poisson;
    return r;
  }

  // The dimension counts of the geometry and its wall positions.
  static solver::GeometrySizes sizes(const NewGeometry& n, int nbcwal) {
    using namespace module_dimension;
    // Both names of each count get the same value. nbcwal comes from the caller, since the
    // geometry does not say which domains are walls.
    NCV = NCV_L = n.NCV;
    NALLCV = NALLCV_L = n.NALLCV;
    NCVFAC = NCVFAC_L = n.NCVFAC;
    NSSFBC = NSSFBC_L = n.NSSFBC;
    NMAT = NMAT_L = n.NMAT;
    NBCWAL = NBCWAL_L = nbcwal;
    // Maximum sizes are at least 1, the rule dimen_text() follows for its MX values.
    const auto mx = [](int v) { return std::max(v, 1); };
    return {n.NCV, n.NALLCV, n.NCVFAC, n.NSSFBC, n.NMAT, mx(n.NCV), mx(n.NALLCV), mx(n.NCVFAC), mx(n.NSSFBC), mx(n.NMAT)};
  }
  // Fresh arrays for the geometry.
  void allocate(const NewGeometry& n, int nbcwal) {
    // sizes() also sets module_dimension, so the counts are in place before the arrays are made.
    const solver::GeometrySizes s = sizes(n, nbcwal);
    solver::allocate_geometry(s, g_);
    solver::allocate_metrics(s, m_);
  }

  // str() replaces the text, and clear() drops the end-of-file state left by earlier reading; with
  // that state kept, reading the new answers would fail.
  void answer(const std::string& text) { answers_.str(text); answers_.clear(); }

  solver::Geometry g_;
  solver::DomainLists d_;
  solver::Metrics m_;
  std::istringstream answers_;
};

}  // namespace testing_geometry
