// Runs the preprocessor's own readers, the control-file pass and the stage
// driver in the preprocessor's build: a fresh working directory, fort.1 on
// unit 1, console and error output captured, every module at its start.
#pragma once

#include <string>

#include "control/harness.hpp"
#include "control/module_Euler2ph.hpp"
#include "control/module_anim.hpp"
#include "control/module_boundary.hpp"
#include "control/module_cgsolver.hpp"
#include "control/module_chemcntl.hpp"
#include "control/module_chemreac.hpp"
#include "control/module_debug.hpp"
#include "control/module_deltat.hpp"
#include "control/module_dimnsn.hpp"
#include "control/module_flags.hpp"
#include "control/module_flow_sound.hpp"
#include "control/module_gravity.hpp"
#include "control/module_hpc.hpp"
#include "control/module_io.hpp"
#include "control/module_les.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/module_movegrid.hpp"
#include "control/module_output.hpp"
#include "control/module_rans.hpp"
#include "control/module_scalar.hpp"
#include "control/module_simple.hpp"
#include "control/module_source.hpp"
#include "control/module_species.hpp"
#include "control/module_time.hpp"
#include "control/module_usersub.hpp"
#include "control/status_report.hpp"
#include "pre/dbg_dump.hpp"
#include "pre/grid_arrays.hpp"
#include "pre/input/module_hpc_input.hpp"
#include "pre/stages.hpp"

namespace testing_pre {

// Puts the global state these tests touch back to its starting values. PreTest calls it both
// before and after each test, because the modules are global and would otherwise carry values from
// one test into the next in the same process. Module state that tests change and that is not
// listed here survives between tests.
inline void reset_modules() {
  module_io::reset();
  module_model::reset();
  module_Euler2ph::reset();
  module_scalar::reset();
  module_material::reset();
  module_flags::reset();
  module_time::reset();
  module_deltat::reset();
  module_simple::reset();
  module_gravity::reset();
  module_cgsolver::reset();
  module_rans::reset();
  module_species::reset();
  module_les::reset();
  module_chemcntl::reset();
  module_chemreac::reset();
  module_boundary::reset();
  module_source::reset();
  module_movegrid::reset();
  module_output::reset();
  module_dimnsn::reset();
  module_debug::reset();
  module_usersub::reset();
  module_hpc::reset();
  module_flow_sound::reset();
  module_anim::reset();
  module_hpc_input::reset();
  // The stage table, arrays and counts are replaced by freshly constructed objects, so entries a
  // test installed, such as its own stages, do not stay behind.
  pre::stages = pre::StageTable{};
  pre::grid = pre::GridArrays{};
  pre::counts = pre::GridCounts{};
  // A memory limit set by one test must not decide whether the next one can allocate its grid.
  pre::set_grid_memory_limit(0);
  dbg_dump_iter = 0;
  dbg_dump_time = 0.0;
}

class PreTest : public testing_control::ControlTest {
 protected:
  // The base fixture goes first, then the resets, and the build and unit come last so that no
  // reset can overwrite them.
  void SetUp() override {
    ControlTest::SetUp();
    reset_modules();
    control::set_build(control::Build::pre);
    // This must match the unit that control_file below writes for.
    control::ifli = 1;
  }
  // Mirrors SetUp: the modules are reset while the base fixture is still up.
  void TearDown() override {
    reset_modules();
    ControlTest::TearDown();
  }
  // fort.1 on the preprocessor's unit 1.
  void control_file(const std::string& text) { ControlTest::control_file(text, 1); }
};

}  // namespace testing_pre
