/*
 * Runs the control-file readers one after another and stops at the first that reports an error.
 * The entry point picks a unit, opens the file, puts the species and scalar counts into a
 * ReaderSwitches record and hands it to read_groups. That record links the readers: switches
 * passed to an early one go on to later ones, so the order of the calls is part of the logic.
 * Either kind of failure, opening or reading, leaves through the same helper.
 */
#include "src_main/driver/input_kstrv.hpp"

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
#include "runtime/units.hpp"
#include "src_main/driver/module_dimension.hpp"

namespace {

// Failure exit: the driver's name line from the root process.
void failure(int& ierr) {
  // Only the root prints, so a parallel run shows the line once.
  if (parallel_context::my_rank == parallel_context::root)
    runtime::units::list(control::err_unit, "(INPUT_KSTRV)");
  // Set on every process, root or not; it replaces the reader's own code, so the caller sees just
  // 0 or 1.
  ierr = 1;
}

// Reads: every group of the control file, in the fixed order, with the
// build-time species and scalar counts in sw. Writes: the readers' module
// data and sw; false at the first reader that fails.
bool read_groups(int ifli, control::ReaderSwitches& sw, int& ierr) {
  // References, not copies: if a call below changes a unit number, the calls after it use the new
  // one.
  const int& lu = control::log_unit;
  const int& eu = control::err_unit;
  using module_boundary::kind_firewall_pre;
  using module_boundary::kind_interface;
  using module_boundary::kind_unset;

  module_io::inputdata(ifli, ierr);
  if (ierr != 0) return false;
  module_io::openfiles(ierr);
  if (ierr != 0) return false;
  // Comes before the scalar, gravity and k-epsilon readers because they are passed the same
  // compressible, ke or rsm switches.
  module_model::inputdata(ifli, lu, eu, sw.compressible, sw.ke, sw.rsm, sw.NRANS, ierr);
  if (ierr != 0) return false;
  module_Euler2ph::inputdata(ifli, lu, eu, sw.two_phase, ierr);
  if (ierr != 0) return false;
  // The four ip_ positions enter here; ip_k and ip_eps go on to inputke, ip_alph1 and ip_alph2 to
  // the boundary reader.
  module_scalar::inputdata(ifli, lu, eu, sw.compressible, sw.two_phase, sw.ke, sw.rsm, sw.NRANS, sw.scalar,
                           sw.ip_alph1, sw.ip_alph2, sw.ip_k, sw.ip_eps, ierr);
  if (ierr != 0) return false;
  module_material::inputdata(ifli, lu, eu, sw.scalar, sw.two_phase, ierr);
  if (ierr != 0) return false;
  module_flags::inputdata(ifli, lu, eu, sw.scalar, ierr);
  if (ierr != 0) return false;
  module_time::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_deltat::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_simple::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_gravity::inputdata(ifli, lu, eu, sw.compressible, ierr);
  if (ierr != 0) return false;
  module_cgsolver::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_rans::inputke(ifli, lu, eu, sw.NRANS, sw.ke, sw.ip_k, sw.ip_eps, ierr);
  if (ierr != 0) return false;
  module_species::inputdata(ifli, lu, eu, sw.NCOMP, ierr);
  if (ierr != 0) return false;
  module_les::inputdata(ifli, lu, eu, sw.NRANS, sw.NCOMP, ierr);
  if (ierr != 0) return false;
  module_chemcntl::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_chemreac::inputdata(ifli, lu, eu, sw.NCOMP, sw.compressible, ierr);
  if (ierr != 0) return false;
  // Must precede the user-routine reader, which is passed has_firewall, and the sound reader,
  // which is passed the boundary tables.
  module_boundary::inputdata(ifli, lu, eu, sw.NCOMP, sw.NRANS, sw.scalar, sw.two_phase, sw.has_firewall,
                             sw.ip_alph1, sw.ip_alph2, ierr);
  if (ierr != 0) return false;
  module_source::inputdata(ifli, lu, eu, sw.NCOMP, sw.NRANS, sw.scalar, ierr);
  if (ierr != 0) return false;
  module_movegrid::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_output::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_dimnsn::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_debug::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_usersub::inputdata(ifli, lu, eu, sw.has_firewall, ierr);
  if (ierr != 0) return false;
  module_hpc::inputdata(ifli, lu, eu, parallel_context::NPE, ierr);
  if (ierr != 0) return false;
  // A run on one process skips this step and goes straight on to the sound walls.
  if (parallel_context::NPE > 1) {
    module_hpc::init_hpcfiles(parallel_context::my_rank, parallel_context::NPE, ifli, lu, eu, ierr);
    if (ierr != 0) return false;
  }
  // The solver's sound walls: the wall kind, the preprocessor's fire-wall
  // code and the interface code.
  module_flow_sound::inputdata(ifli, lu, eu, module_boundary::bc_count, module_boundary::bc_name,
                               module_boundary::bc_kind_table, {kind_unset, kind_firewall_pre, kind_interface}, ierr);
  if (ierr != 0) return false;
  module_anim::inputdata(ifli, lu, eu, sw.NRANS, sw.NCOMP, ierr);
  // The last reader's code is the result of the whole sequence, since the earlier ones have all
  // returned 0 by now.
  return ierr == 0;
}

}  // namespace

void INPUT_KSTRV(int& ierr) {
  // Each process gets its own unit number: rank 0 uses 10, rank 3 uses 13.
  control::ifli = parallel_context::my_rank + 10;
  // Keeps the unit positive; it takes effect only for a rank of -10 or below.
  if (control::ifli <= 0) control::ifli = 1;
  const int ifli = control::ifli;
  if (control::open_control_file(ifli, control::err_unit) != 0) return failure(ierr);
  control::ReaderSwitches sw;
  // Both counts are copied before the first reader runs, so they must be set by then; main calls
  // n_size_serial(0) ahead of this routine.
  sw.NCOMP = module_dimension::NCOMP;
  sw.NRANS = module_dimension::NRANS;
  if (!read_groups(ifli, sw, ierr)) return failure(ierr);
  control::close_control_file(ifli);
  ierr = 0;
}
