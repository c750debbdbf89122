#include "input_kstrv.hpp"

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
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/module_dimension.hpp"

namespace {

// Switches and positions handed from one reader to later ones.
struct Passed {
  bool compressible = false;
  bool ke = false;
  bool rsm = false;
  bool two_phase = false;
  bool scalar = false;
  int nrans = 0;
  int ip_alph1 = 0;
  int ip_alph2 = 0;
  int ip_k = 0;
  int ip_eps = 0;
  bool has_firewall = false;
};

// Failure exit: the driver's name line from the root process.
void failure(int& ierr) {
  if (parallel_context::my_rank == parallel_context::root)
    runtime::units::list(control::err_unit, "(INPUT_KSTRV)");
  ierr = 1;
}

// Reads: every group of the control file, in the fixed order.
// Writes: the readers' module data; false at the first reader that fails.
bool read_groups(int ifli, Passed& p, int& ierr) {
  const int& lu = control::log_unit;
  const int& eu = control::err_unit;
  const int nransno = module_dimension::NRANS;
  const int ncomp = module_dimension::NCOMP;

  module_io::inputdata(ifli, ierr);
  if (ierr != 0) return false;
  module_io::openfiles(ierr);
  if (ierr != 0) return false;
  module_model::inputdata(ifli, lu, eu, p.compressible, p.ke, p.rsm, ierr);
  if (ierr != 0) return false;
  module_Euler2ph::inputdata(ifli, lu, eu, p.two_phase, ierr);
  if (ierr != 0) return false;
  module_scalar::inputdata(ifli, lu, eu, p.compressible, p.scalar, p.two_phase, p.ke, p.rsm, nransno, p.nrans,
                           p.ip_alph1, p.ip_alph2, p.ip_k, p.ip_eps, ierr);
  if (ierr != 0) return false;
  module_material::inputdata(ifli, lu, eu, p.scalar, p.two_phase, ierr);
  if (ierr != 0) return false;
  module_flags::inputdata(ifli, lu, eu, p.scalar, ierr);
  if (ierr != 0) return false;
  module_time::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_deltat::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_simple::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_gravity::inputdata(ifli, lu, eu, p.compressible, ierr);
  if (ierr != 0) return false;
  module_cgsolver::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_rans::inputke(ifli, lu, eu, nransno, p.ke, p.ip_k, p.ip_eps, ierr);
  if (ierr != 0) return false;
  module_species::inputdata(ifli, lu, eu, ncomp, ierr);
  if (ierr != 0) return false;
  module_les::inputdata(ifli, lu, eu, nransno, ncomp, ierr);
  if (ierr != 0) return false;
  module_chemcntl::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_chemreac::inputdata(ifli, lu, eu, ncomp, p.compressible, ierr);
  if (ierr != 0) return false;
  module_boundary::inputdata(ifli, lu, eu, ncomp, nransno, p.scalar, p.two_phase, p.has_firewall, p.ip_alph1,
                             p.ip_alph2, ierr);
  if (ierr != 0) return false;
  module_source::inputdata(ifli, lu, eu, ncomp, nransno, p.scalar, ierr);
  if (ierr != 0) return false;
  module_movegrid::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_output::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_dimnsn::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_debug::inputdata(ifli, lu, eu, ierr);
  if (ierr != 0) return false;
  module_usersub::inputdata(ifli, lu, eu, p.has_firewall, ierr);
  if (ierr != 0) return false;
  module_hpc::inputdata(ifli, lu, eu, parallel_context::NPE, ierr);
  if (ierr != 0) return false;
  if (parallel_context::NPE > 1) {
    module_hpc::init_hpcfiles(parallel_context::my_rank, parallel_context::NPE, ifli, lu, eu, ierr);
    if (ierr != 0) return false;
  }
  module_flow_sound::inputdata(ifli, lu, eu, module_boundary::bc_count, module_boundary::bc_name,
                               module_boundary::bc_kind_table, -999999, -7, -3, ierr);
  if (ierr != 0) return false;
  module_anim::inputdata(ifli, lu, eu, nransno, ncomp, ierr);
  return ierr == 0;
}

}  // namespace

void INPUT_KSTRV(int& ierr) {
  control::ifli = parallel_context::my_rank + 10;
  if (control::ifli <= 0) control::ifli = 1;
  const int ifli = control::ifli;
  if (control::open_control_file(ifli, control::err_unit) != 0) return failure(ierr);
  Passed passed;
  if (!read_groups(ifli, passed, ierr)) return failure(ierr);
  control::close_control_file(ifli);
  ierr = 0;
}
