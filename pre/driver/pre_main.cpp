#include "pre/driver/pre_main.hpp"

#include <string_view>

#include "control/module_hpc.hpp"
#include "control/module_io.hpp"
#include "control/module_time.hpp"
#include "control/units.hpp"
#include "pre/dbg_dump.hpp"
#include "pre/driver/banner.hpp"
#include "pre/stages.hpp"
#include "runtime/units.hpp"

namespace {

using pre::stages;

void stage_line(std::string_view text) { runtime::units::list(control::log_unit, text); }
void rule() { runtime::units::write(control::log_unit, pre::rule_line()); }

// Failure road: the driver's line after the stage's own lines.
void failed(int& ierr) {
  runtime::units::list(control::err_unit, "(pre_main)");
  ierr = 1;
}

// The arrays allocated, the serial banner written, every element 0, and the
// counts those the control-file pass gave, every other one 0.
void set_up(const GridSizes& s, const GridCounts& given) {
  pre::allocate_grid_arrays(s, pre::grid);
  const int lu = control::log_unit;
  runtime::units::write(lu, "");
  runtime::units::write(lu, "");
  rule();
  runtime::units::write(lu, pre::title_line(" LIST SERIAL CPU MESH "));
  rule();
  stage_line("    ###    Initialing... Please wait.");
  pre::clear_grid_arrays(pre::grid);
  GridCounts& c = pre::counts;
  c = GridCounts{};
  c.NCELL = given.NCELL;
  c.NVRTX = given.NVRTX;
  c.NCOMP = given.NCOMP;
  c.NRANS = given.NRANS;
}

// The grid read and scaled by GDSCALE, even when its input failed.
bool grid_input(const GridSizes& s, int& ierr) {
  stages.pre_read_griddata(s, pre::counts, pre::grid, ierr);
  for (double& x : pre::grid.cord.span()) x *= module_io::GDSCALE;
  return ierr == 0;
}

// The faces, edges and boundary lists, their checks and the metrics.
bool list_stages(const GridSizes& s, int& ierr) {
  GridArrays& g = pre::grid;
  GridCounts& c = pre::counts;
  stage_line("    ###    LIST FACE ... ");
  stages.list_face(s, c, g, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    LIST FACEPR ...");
  stages.list_facepr(s, c, g, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    LIST FACEBC ...");
  stages.list_facebc(s, c, g);
  stage_line("    ###    LIST FACEIN ...");
  stages.list_facein(s, c, g, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    LIST EDGE ...");
  stages.LIST_EDGE(s, c, g, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    LIST FACECHK ...");
  stages.list_facechk(s, c, g, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    BC CHECK ...");
  stages.bc_check(s, c, g, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    LIST SOLID ...");
  stages.list_solid(s, c, g, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    LIST FLUID ...");
  stages.list_fluid(s, c, g, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    MAKE METRIC ......");
  const double dt = -1.0;
  const int mode = 0;
  stages.metric_admin(s, c, g, dbg_dump_time, dt, mode, ierr);
  return ierr == 0;
}

// The touch-inlet pairs (parallel road only) and the boundary sub-face
// counts per kind.
void pair_stages(const GridSizes& s) {
  GridArrays& g = pre::grid;
  GridCounts& c = pre::counts;
  if (module_hpc::ncpu > 1) {
    stage_line("    ###    LIST PAIR ......");
    stages.list_pair(s, c, g);
  }
  stage_line("    ###    LIST TOUCH_INLET ...");
  stage_line("    ###    LIST FLUID/SOLID INTERFACE ...");
  stages.list_touch_inlet(s, c, g);
  stages.count_bc_faces(s, c, g);
}

// The initial groups and the source file checked.
bool start_checks(const GridSizes& s, int& ierr) {
  stage_line("    ###    READ_INITIAL...");
  stages.read_initial(pre::counts, module_time::START, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    READ_SOURCE...");
  stages.read_source(s, pre::counts, ierr);
  return ierr == 0;
}

// The wall distance, the geometry files and the serial dimension file
// written; NBCTOT is 0 in that file.
void serial_output(const GridSizes& s) {
  GridArrays& g = pre::grid;
  GridCounts& c = pre::counts;
  const int mode = 0;
  int wall_computed = 0;
  stages.list_wall_distance(s, c, g, mode, wall_computed);
  stages.list_output_geom(s, c, g, mode, wall_computed);
  rule();
  GridCounts serial = c;
  serial.NBCTOT = 0;
  stages.write_dimen(serial, module_hpc::ncpu, mode);
}

// The partitioning, then the dimension file of the largest CPU with the
// serial NMAT: part overwrites the counts with a CPU's.
bool parallel_road(const GridSizes& s, int& ierr) {
  GridArrays& g = pre::grid;
  GridCounts& c = pre::counts;
  const int nmat_serial = c.NMAT;
  rule();
  runtime::units::write(control::log_unit, pre::title_line(" LIST HPC    CPU MESH "));
  stages.part(s, c, g, dbg_dump_time, ierr);
  if (ierr != 0) return false;
  stages.hpc_dimen_max(c);
  rule();
  GridCounts largest = c;
  largest.NMAT = nmat_serial;
  const int mode = -1;
  stages.write_dimen(largest, module_hpc::ncpu, mode);
  return true;
}

}  // namespace

void pre_main(const GridSizes& s, const GridCounts& c, int& ierr) {
  set_up(s, c);
  ierr = 0;
  if (!grid_input(s, ierr) || !list_stages(s, ierr)) return failed(ierr);
  pair_stages(s);
  if (!start_checks(s, ierr)) return failed(ierr);
  serial_output(s);
  if (module_hpc::ncpu < 2) {
    ierr = 0;
    return;
  }
  if (!parallel_road(s, ierr)) return failed(ierr);
  ierr = 0;
}
