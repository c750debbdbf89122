/*
 * Runs the reading of the control file as one straight chain: the file is opened, then one group
 * reader after another gets the same unit, and a test of ierr after each call ends the program at
 * the first fault. What early groups decide for later ones travels in a local ReaderSwitches, so a
 * call that fills a switch or count must stay ahead of the calls that take it. The sizes go
 * straight into the caller's s and c, while NRANS is copied into the switches at the start and
 * back into c at the end.
 */
#include "pre/input/pre_namelist_admin.hpp"

#include "control/control_file.hpp"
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
#include "control/reader_switches.hpp"
#include "control/units.hpp"
#include "pre/input/nml_sizes.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

// The control-file unit of the preprocessor.
constexpr int pre_ifli = 1;

// The end of a failed pass: its line, then a stop with its text. The stop
// exits with status 1, as every failure does.
[[noreturn]] void failed(int& ierr) {
  runtime::units::list(control::err_unit, "(pre_namelist_admin)");
  ierr = 1;
  runtime::stop_text("at pre_namelist_admin", 1);
}

}  // namespace

void pre_namelist_admin(pre::GridSizes& s, pre::GridCounts& c, int& ierr) {
  // Stored in control as well as used here, because read_groups in read_initial.cpp later finds
  // the control file through control::ifli.
  control::ifli = pre_ifli;
  const int ifli = control::ifli;
  // The open reports through its return value, not through ierr; failed sets ierr itself.
  if (control::open_control_file(ifli, control::err_unit) != 0) failed(ierr);
  control::ReaderSwitches sw;
  // The readers work on sw.NRANS, so it has to start from the caller's count before the model
  // group is read.
  sw.NRANS = c.NRANS;
  // The units may move with the files group: every later call reads them anew.
  const auto lu = [] { return control::log_unit; };
  const auto eu = [] { return control::err_unit; };
  // Holds ierr by reference, so one lambda tests the result of whichever reader ran last. As
  // failed does not return, no reader starts after a fault.
  const auto check = [&ierr] {
    if (ierr != 0) failed(ierr);
  };
  using module_boundary::kind_unset;

  // The files group and openfiles come before the first call that asks lu() or eu() for a unit, so
  // the later readers already write to the units in force after them.
  module_io::inputdata(ifli, ierr);
  check();
  module_io::openfiles(ierr);
  check();
  module_model::inputdata(ifli, lu(), eu(), sw.compressible, sw.ke, sw.rsm, sw.NRANS, ierr);
  check();
  nml_sizes(ifli, lu(), eu(), s, c, ierr);
  check();
  // nml_sizes fills c but not sw, so the count must be copied before the species, LES, reaction,
  // boundary, source and animation readers take sw.NCOMP.
  sw.NCOMP = c.NCOMP;
  module_Euler2ph::inputdata(ifli, lu(), eu(), sw.two_phase, ierr);
  check();
  module_scalar::inputdata(ifli, lu(), eu(), sw.compressible, sw.two_phase, sw.ke, sw.rsm, sw.NRANS, sw.scalar,
                           sw.ip_alph1, sw.ip_alph2, sw.ip_k, sw.ip_eps, ierr);
  check();
  module_material::inputdata(ifli, lu(), eu(), sw.scalar, sw.two_phase, ierr);
  check();
  module_flags::inputdata(ifli, lu(), eu(), sw.scalar, ierr);
  check();
  module_time::inputdata(ifli, lu(), eu(), ierr);
  check();
  module_deltat::inputdata(ifli, lu(), eu(), ierr);
  check();
  module_simple::inputdata(ifli, lu(), eu(), ierr);
  check();
  module_gravity::inputdata(ifli, lu(), eu(), sw.compressible, ierr);
  check();
  module_cgsolver::inputdata(ifli, lu(), eu(), ierr);
  check();
  module_rans::inputke(ifli, lu(), eu(), sw.NRANS, sw.ke, sw.ip_k, sw.ip_eps, ierr);
  check();
  module_species::inputdata(ifli, lu(), eu(), sw.NCOMP, ierr);
  check();
  module_les::inputdata(ifli, lu(), eu(), sw.NRANS, sw.NCOMP, ierr);
  check();
  module_chemcntl::inputdata(ifli, lu(), eu(), ierr);
  check();
  module_chemreac::inputdata(ifli, lu(), eu(), sw.NCOMP, sw.compressible, ierr);
  check();
  module_boundary::inputdata(ifli, lu(), eu(), sw.NCOMP, sw.NRANS, sw.scalar, sw.two_phase, sw.has_firewall,
                             sw.ip_alph1, sw.ip_alph2, ierr);
  check();
  module_source::inputdata(ifli, lu(), eu(), sw.NCOMP, sw.NRANS, sw.scalar, ierr);
  check();
  module_movegrid::inputdata(ifli, lu(), eu(), ierr);
  check();
  module_output::inputdata(ifli, lu(), eu(), ierr);
  check();
  module_dimnsn::inputdata(ifli, lu(), eu(), ierr);
  check();
  module_debug::inputdata(ifli, lu(), eu(), ierr);
  check();
  module_usersub::inputdata(ifli, lu(), eu(), sw.has_firewall, ierr);
  check();
  module_hpc::inputdata(ifli, lu(), eu(), parallel_context::NPE, ierr);
  check();
  // The preprocessor's boundary table keeps kind_unset for a wall only.
  module_flow_sound::inputdata(ifli, lu(), eu(), module_boundary::bc_count, module_boundary::bc_name,
                               module_boundary::bc_kind_table, {kind_unset}, ierr);
  check();
  module_anim::inputdata(ifli, lu(), eu(), sw.NRANS, sw.NCOMP, ierr);
  check();
  // Copied back after the last reader that takes sw.NRANS; an earlier fault has already stopped
  // the program, so the caller never goes on with a count from a half-read file.
  c.NRANS = sw.NRANS;
}
