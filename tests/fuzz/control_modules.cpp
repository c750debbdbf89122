/*
 * Clears the state the control modules keep between calls by walking one fixed list of their reset
 * functions. The namelist target calls it for each input, before it writes the control file and
 * starts the pass, so that no value read from one input is still set for the next.
 */
#include "control_modules.hpp"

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
#include "pre/input/module_hpc_input.hpp"

namespace fuzz {

void reset_control_modules() {
  // The calls run in the order written. A module that the pass changes has to be added here by
  // hand, with its include; otherwise its values carry over and a failure may not reproduce from
  // its input alone.
  for (void (*reset)() :
       {module_io::reset, module_model::reset, module_Euler2ph::reset, module_scalar::reset, module_material::reset,
        module_flags::reset, module_time::reset, module_deltat::reset, module_simple::reset, module_gravity::reset,
        module_cgsolver::reset, module_rans::reset, module_species::reset, module_les::reset,
        module_chemcntl::reset, module_chemreac::reset, module_boundary::reset, module_source::reset,
        module_movegrid::reset, module_output::reset, module_dimnsn::reset, module_debug::reset,
        module_usersub::reset, module_hpc::reset, module_flow_sound::reset, module_anim::reset,
        module_hpc_input::reset})
    reset();
}

}  // namespace fuzz
