#include <string>

#include "control/module_hpc.hpp"
#include "control/units.hpp"
#include "pre/driver/banner.hpp"
#include "pre/input/module_hpc_input.hpp"
#include "pre/partition/hpc_names.hpp"
#include "pre/partition/module_partition.hpp"
#include "pre/partition/partition_stages.hpp"
#include "pre/stages.hpp"
#include "runtime/units.hpp"

namespace {

using runtime::units::write;

void separator() { write(control::log_unit, "  " + pre::rule_line()); }
void title(int unit, const char* text) {
  write(unit, "");
  write(unit, text);
}

// The hpc_cntl group read and its file names checked.
bool read_hpc_control() {
  int ierr = 0;
  module_hpc_input::inputdata(control::ifli, control::log_unit, control::err_unit, module_hpc::ncpu, ierr);
  return ierr == 0 && module_partition::check_hpc_names(module_hpc_input::npe);
}

}  // namespace

// Reads every count and grid array of the serial pass and the hpc_cntl
// group; sets the partitioning stage's module data and writes the graph,
// partition, work and comm files, then runs the per-CPU stages. ierr 1
// after "(part)" when the group or a per-CPU stage fails.
void part(const GridSizes& s, GridCounts& c, GridArrays& g, double dump_time, int& ierr) {
  ierr = 0;
  if (module_hpc::ncpu == 1) return;
  module_partition::reset();
  const int lu = control::log_unit, console = runtime::units::console;
  separator();
  title(console, "    ###    READ HPC CONTROL FILE ...");
  if (!read_hpc_control()) {
    runtime::units::list(control::err_unit, "(part)");
    ierr = 1;
    return;
  }
  separator();
  title(console, "    ###    SERIAL CPU GRID/BC FILE ...");
  DATA(c.NCELL, c.NVRTX, g.lvcell);
  separator();
  title(lu, "    ###    PARTITIONING DOMAIN ...");
  PARASET(s.MEDGE, c.NEDGE, g.LVEDGE);
  separator();
  title(lu, "    ###    MAKE CYCLIC BOUNDARY CONNECTIVITY ...");
  if (module_partition::NBVCYC >= 1 || module_partition::NBVTCI >= 1)
    make_cyclic_conn(c.NFACE, c.npair_periodic, c.npair_touch, g.lbface, g.lcface, g.lvface);
  separator();
  title(lu, "    ###    MAKE SHORT DISTANCE CELL CONNECTIVITY ...");
  runtime::units::list(lu);
  separator();
  title(lu, "    ###    MAKE COMMUNICATION AND WRITE DOWN ...");
  COMM(s.MCELL, g.lvcell);
  part_cpu_stages(s, c, g, dump_time, ierr);
  if (ierr != 0) {
    runtime::units::list(control::err_unit, "(part)");
    ierr = 1;
  }
}
