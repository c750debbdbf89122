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

// Switches handed from reader to reader.
struct PassSwitches {
  bool compressible = false;
  bool ke = false;
  bool rsm = false;
  bool two_phase = false;
  bool scalar = false;
  int ipalph1 = 0, ipalph2 = 0, ipk = 0, ipe = 0;
};

}  // namespace

void pre_namelist_admin(pre::GridSizes& s, pre::GridCounts& c, int& ierr) {
  int& NCOMP = c.NCOMP;
  int& NRANS = c.NRANS;
  control::ifli = pre_ifli;
  const int ifli = control::ifli;
  if (control::open_control_file(ifli, control::err_unit) != 0) failed(ierr);
  PassSwitches sw;
  // The units may move with the files group: every later call reads them anew.
  const auto lu = [] { return control::log_unit; };
  const auto eu = [] { return control::err_unit; };
  const auto check = [&ierr] {
    if (ierr != 0) failed(ierr);
  };

  module_io::inputdata(ifli, ierr);  // 1: files
  check();
  module_io::openfiles(ierr);  // 2
  check();
  module_model::inputdata(ifli, lu(), eu(), sw.compressible, sw.ke, sw.rsm, NRANS, ierr);  // 3: model
  check();
  nml_sizes(ifli, lu(), eu(), s, c, ierr);  // 4: sizes
  check();
  module_Euler2ph::inputdata(ifli, lu(), eu(), sw.two_phase, ierr);  // 5: Eul2ph
  check();
  int nrans_out = NRANS;
  module_scalar::inputdata(ifli, lu(), eu(), sw.compressible, sw.scalar, sw.two_phase, sw.ke, sw.rsm, NRANS,
                           nrans_out, sw.ipalph1, sw.ipalph2, sw.ipk, sw.ipe, ierr);  // 6: scalar
  NRANS = nrans_out;
  check();
  module_material::inputdata(ifli, lu(), eu(), sw.scalar, sw.two_phase, ierr);  // 7: fluid, solid
  check();
  module_flags::inputdata(ifli, lu(), eu(), sw.scalar, ierr);  // 8: flags
  check();
  module_time::inputdata(ifli, lu(), eu(), ierr);  // 9: time
  check();
  module_deltat::inputdata(ifli, lu(), eu(), ierr);  // 10: deltat
  check();
  module_simple::inputdata(ifli, lu(), eu(), ierr);  // 11: simple
  check();
  module_gravity::inputdata(ifli, lu(), eu(), sw.compressible, ierr);  // 12: gravity
  check();
  module_cgsolver::inputdata(ifli, lu(), eu(), ierr);  // 13: cgsolver
  check();
  module_rans::inputke(ifli, lu(), eu(), NRANS, sw.ke, sw.ipk, sw.ipe, ierr);  // 14: kemodel
  check();
  module_species::inputdata(ifli, lu(), eu(), NCOMP, ierr);  // 15: species
  check();
  module_les::inputdata(ifli, lu(), eu(), NRANS, NCOMP, ierr);  // 16: les
  check();
  module_chemcntl::inputdata(ifli, lu(), eu(), ierr);  // 17: chemcntl
  check();
  module_chemreac::inputdata(ifli, lu(), eu(), NCOMP, sw.compressible, ierr);  // 18: chemreac
  check();
  module_boundary::inputdata(ifli, lu(), eu(), NCOMP, NRANS, sw.scalar, sw.two_phase, ierr);  // 19: boundary
  check();
  module_source::inputdata(ifli, lu(), eu(), NCOMP, NRANS, sw.scalar, ierr);  // 20: source
  check();
  module_movegrid::inputdata(ifli, lu(), eu(), ierr);  // 21: movegrid
  check();
  module_output::inputdata(ifli, lu(), eu(), ierr);  // 22: output
  check();
  module_dimnsn::inputdata(ifli, lu(), eu(), ierr);  // 23: dimension
  check();
  module_debug::inputdata(ifli, lu(), eu(), ierr);  // 24: debug
  check();
  module_usersub::inputdata(ifli, lu(), eu(), ierr);  // 25: usrsub
  check();
  module_hpc::inputdata(ifli, lu(), eu(), ierr);  // 26: hpc
  check();
  // A wall keeps the kind code -999999 in the kind table.
  module_flow_sound::inputdata(ifli, lu(), eu(), module_boundary::bc_count, module_boundary::bc_name,
                               module_boundary::bc_kind_table, -999999, ierr);  // 27: sound
  check();
  module_anim::inputdata(ifli, lu(), eu(), NRANS, NCOMP, ierr);  // 28: animation
  check();
}
