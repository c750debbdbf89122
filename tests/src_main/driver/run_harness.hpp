// Runs the time-marching driver the way kestrovan does, on the bundled
// cavity in a fresh working directory: the control file (with the lines a
// case replaces), the sizes, the geometry set-up, then main01's stages one
// by one. Every module starts from its program-start state.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control/boundary/boundary_fixture.hpp"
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
#include "control/parallel_context.hpp"
#include "src_main/driver/geometry_records.hpp"
#include "src_main/driver/input_kstrv.hpp"
#include "src_main/driver/main01.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/driver/utl_random.hpp"
#include "src_main/files/file_stages.hpp"
#include "src_main/geometry/find_index.hpp"
#include "src_main/geometry/list_fluid.hpp"
#include "src_main/geometry/metr_kstrv.hpp"

namespace testing_driver {

inline void reset_solver_modules() {
  module_io::reset();
  module_model::reset();
  module_Euler2ph::reset();
  module_scalar::reset();
  module_material::reset();
  module_material::strdata_counter = 0;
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
  module_dimension::reset();
  reset_find_index();
  solver::reset_utl_random();
  solver::reset_file_writers();
  parallel_context::hpc_init_serial();
}

// Path of the bundled example.
inline std::filesystem::path cavity_dir() { return std::filesystem::path(KSTRV_FIXTURES) / ".." / ".." / "examples" / "cavity"; }

class CavityRun : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    reset_solver_modules();
    clear_output();
  }
  void TearDown() override {
    run_.reset();
    reset_solver_modules();
    ControlTest::TearDown();
  }

  // The cavity's files, its control file with each (text, replacement)
  // made (every text must be there), its dimension file with those of
  // dimen_edits; then the set-up of kestrovan up to main01, the allocation and
  // the start-up. Returns start_up's answer.
  bool start(const std::vector<std::pair<std::string, std::string>>& edits,
             const std::vector<std::pair<std::string, std::string>>& dimen_edits = {}) {
    write_grid(dimen_edits);
    write_file("fort.1", edited(read_file((cavity_dir() / "fort.1").string()), edits));
    module_dimension::n_size_serial(0);
    int ierr = 0;
    INPUT_KSTRV(ierr);
    EXPECT_EQ(ierr, 0);
    module_dimension::n_size_serial(1);
    solver::allocate(a_);
    METR_KSTRV(a_.geometry, a_.domains, a_.metrics, a_.faces.FACE_MFLUX.span(), a_.faces.FACE_VFLUX.span(), ierr);
    EXPECT_EQ(ierr, 0);
    run_ = std::make_unique<solver::Run>(a_.geometry, a_.domains, a_.metrics, a_.faces);
    solver::allocate_run(*run_);
    return solver::start_up(*run_);
  }
  // "geom" and "dimen.h_serial" (with dimen_edits made): the cavity's grid
  // as the tests' geometry writer makes it.
  virtual void write_grid(const std::vector<std::pair<std::string, std::string>>& dimen_edits) {
    const std::filesystem::path fixture = std::filesystem::path(KSTRV_FIXTURES) / "cavity";
    std::filesystem::copy_file(fixture / "geom", "geom");
    write_file("dimen.h_serial", edited(read_file((fixture / "dimen.h_serial").string()), dimen_edits));
  }
  static std::string edited(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
    for (const auto& [from, to] : edits) {
      const std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
  }

  // Steps until the driver stops (at most `limit`); the step numbers run.
  std::vector<int> march(int limit = 1000) {
    std::vector<int> steps;
    while (static_cast<int>(steps.size()) < limit) {
      EXPECT_TRUE(solver::time_step(*run_));
      steps.push_back(run_->s.istep);
      if (run_->s.stop) break;
    }
    return steps;
  }
  solver::Run& run() { return *run_; }

  solver::GeometryRecords a_;
  std::unique_ptr<solver::Run> run_;
};

}  // namespace testing_driver
