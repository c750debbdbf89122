#include "pre_main.hpp"

#include <string_view>

#include "control/module_hpc.hpp"
#include "control/module_io.hpp"
#include "control/module_time.hpp"
#include "control/units.hpp"
#include "pre/dbg_dump.hpp"
#include "pre/driver/banner.hpp"
#include "pre/grid_arrays.hpp"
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

// Steps 1 to 3: the arrays, the serial banner, every element and count 0.
void set_up(const pre::GridSizes& sizes) {
  pre::allocate_grid_arrays(sizes, pre::grid);
  const int lu = control::log_unit;
  runtime::units::write(lu, "");
  runtime::units::write(lu, "");
  rule();
  runtime::units::write(lu, pre::title_line(" LIST SERIAL CPU MESH "));
  rule();
  stage_line("    ###    Initialing... Please wait.");
  pre::clear_grid_arrays(pre::grid);
  pre::counts = pre::GridCounts{};
}

// Steps 4 to 6: the grid, scaled by GDSCALE even when its input failed.
bool grid_input(const int& MCELL, const int& MVRTX, const int& NCELL, const int& NVRTX, int& ierr) {
  pre::GridArrays& g = pre::grid;
  stages.pre_read_griddata(MCELL, MVRTX, NCELL, NVRTX, g.cord, g.lacell, g.lvcell, ierr);
  for (double& x : g.cord.span()) x *= module_io::GDSCALE;
  return ierr == 0;
}

// Step 7: the list, check and metric stages.
bool list_stages(const int& MCELL, const int& MVRTX, const int& MFACE, const int& MEDGE, const int& MSSFBC,
                 const int& NCELL, const int& NVRTX, int& ierr) {
  pre::GridArrays& g = pre::grid;
  pre::GridCounts& c = pre::counts;
  stage_line("    ###    LIST FACE ... ");
  stages.list_face(MCELL, MFACE, MVRTX, NVRTX, NCELL, g.lvcell, c.NFACE, c.NCELB, c.NCV, g.lfcell, g.lvface,
                   g.lcface, g.LVRTCV, g.LCVFAC, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    LIST FACEPR ...");
  stages.list_facepr(MFACE, c.NFACE, MVRTX, NVRTX, NCELL, MSSFBC, g.lvface, g.lcface, g.lbface, g.listpr,
                     c.npair_periodic, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    LIST FACEBC ...");
  stages.list_facebc(MFACE, c.NFACE, MVRTX, NVRTX, NCELL, MCELL, g.lvface, g.lcface, g.lacell, g.lbface);
  stage_line("    ###    LIST FACEIN ...");
  stages.list_facein(MCELL, MFACE, MEDGE, MVRTX, NCELL, NVRTX, g.lacell, g.lvcell, c.NFACE, c.NCELB, c.NCV,
                     g.lfcell, g.lvface, g.lcface, g.lbface, g.LVEDGE, g.LEFACE, g.LVRTCV, g.LCVFAC, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    LIST EDGE ...");
  stages.LIST_EDGE(MCELL, MFACE, MEDGE, MVRTX, NCELL, NVRTX, c.NFACE, c.NCV, g.lvcell, g.lfcell, g.lvface,
                   g.lcface, g.LVRTCV, g.LCVFAC, c.NEDGE, g.LVEDGE, g.LEFACE, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    LIST FACECHK ...");
  stages.list_facechk(MFACE, MCELL, c.NFACE, NCELL, MVRTX, NVRTX, g.lvface, g.lcface, g.lbface, g.lacell, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    BC CHECK ...");
  stages.bc_check(MFACE, MCELL, c.NFACE, MVRTX, NVRTX, g.lbface, g.lcface, g.lvface, g.lacell, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    LIST SOLID ...");
  stages.list_solid(MCELL, NCELL, c.NCELB, g.lacell, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    LIST FLUID ...");
  stages.list_fluid(MCELL, MFACE, c.NFACE, NCELL, c.NCELB, MVRTX, NVRTX, g.lbface, g.lcface, g.lacell, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    MAKE METRIC ......");
  const double dt = -1.0;
  const int mode = 0;
  stages.metric_admin(MCELL, MVRTX, MFACE, MEDGE, NCELL, NVRTX, c.NFACE, c.NEDGE, c.NSSFBC, c.NCV, MSSFBC,
                      c.NCVFAC, c.NALLCV, c.IEMAX, c.NMAT, g.lcface, g.lvface, g.lbface, g.lacell, g.cord,
                      g.area, g.volume, g.gface, g.gcell, g.LVEDGE, g.LEFACE, g.LVRTCV, g.LBCSSF, g.LCYCSF,
                      g.listpr, g.LMAT, g.SFAREA, g.SFCENT, g.CVVOLM, g.CVCENT, dbg_dump_time, dt, ierr, mode);
  return ierr == 0;
}

// Steps 8 and 9: pairs (parallel road only) and boundary sub-face counts.
void pair_stages(const int& MCELL, const int& MVRTX, const int& MFACE, const int& MEDGE, const int& MSSFBC,
                 const int& NCELL) {
  pre::GridArrays& g = pre::grid;
  pre::GridCounts& c = pre::counts;
  if (module_hpc::ncpu > 1) {
    stage_line("    ###    LIST PAIR ......");
    stages.list_pair(NCELL, c.NFACE, MCELL, MFACE, g.lbface, g.gface, c.npair_touch);
  }
  stage_line("    ###    LIST TOUCH_INLET ...");
  stage_line("    ###    LIST FLUID/SOLID INTERFACE ...");
  stages.list_touch_inlet(MSSFBC, c.NSSFBC, MEDGE, c.NEDGE, MVRTX, g.LVEDGE, g.LMAT, g.LBCSSF, g.SFCENT,
                          g.LCYCSF);
  stages.count_bc_faces(MSSFBC, c.NSSFBC, g.LBCSSF, c.NBCINL, c.NBCWAL, c.NBCOUT, c.NBCCYC, c.NBCSYM, c.NBCTCI);
}

// Steps 10 and 11: the initial values and the source file.
bool start_checks(const int& MCELL, const int& NCELL, const int& NCOMP, const int& NRANS, int& ierr) {
  pre::GridCounts& c = pre::counts;
  stage_line("    ###    READ_INITIAL...");
  stages.read_initial(c.NCV, c.NALLCV, c.NCVFAC, NCOMP, NRANS, module_time::START, ierr);
  if (ierr != 0) return false;
  stage_line("    ###    READ_SOURCE...");
  stages.read_source(MCELL, NCELL, ierr);
  return ierr == 0;
}

// Steps 12 and 13: wall distance, geometry files and the serial dimension file.
void serial_output(const int& MCELL, const int& MVRTX, const int& MFACE, const int& MEDGE, const int& MSSFBC,
                   const int& NCELL, const int& NVRTX, const int& NCOMP, const int& NRANS) {
  pre::GridArrays& g = pre::grid;
  pre::GridCounts& c = pre::counts;
  const int mode = 0;
  int wall_computed = 0;
  stages.list_wall_distance(mode, wall_computed, c.NCV, c.NBCWAL, c.NSSFBC, c.NEDGE, MVRTX, MSSFBC, MEDGE, g.LMAT,
                            g.LBCSSF, g.SFCENT, g.CVCENT, g.SFAREA);
  stages.list_output_geom(mode, wall_computed, MCELL, MVRTX, MFACE, MEDGE, MSSFBC, c.NBCWAL, c.NCV, NVRTX, NCELL,
                          c.NMAT, c.NCVFAC, c.NALLCV, c.NEDGE, c.NSSFBC, c.NCVIN, g.LMAT, g.LVEDGE, g.LVRTCV,
                          g.LBCSSF, g.LCYCSF, g.SFAREA, g.SFCENT, g.CVVOLM, g.CVCENT);
  rule();
  const int nbctot = 0;
  stages.write_dimen(NVRTX, NCELL, c.NCELB, c.NFACE, c.NEDGE, c.NBCINL, c.NBCWAL, c.NBCCYC, c.NBCOUT, c.NBCSYM,
                     c.NBCTCI, c.NCVIN, c.NCV, c.NALLCV, c.NCVFAC, c.NSSFBC, NCOMP, NRANS, c.NMAT, c.IEMAX, nbctot,
                     module_hpc::ncpu, mode);
}

// Steps 15 to 17: the partitioning, then the dimension file of the largest
// CPU. part overwrites the counts (the sizes' copies too) with a CPU's.
bool parallel_road(const int& MCELL, const int& MVRTX, const int& MFACE, const int& MEDGE, const int& MSSFBC,
                   const int& NCELL, const int& NVRTX, const int& NCOMP, const int& NRANS, int& ierr) {
  pre::GridArrays& g = pre::grid;
  pre::GridCounts& c = pre::counts;
  const int nmat_serial = c.NMAT;
  rule();
  runtime::units::write(control::log_unit, pre::title_line(" LIST HPC    CPU MESH "));
  int ncell = NCELL, nvrtx = NVRTX, ncomp = NCOMP, nrans = NRANS;
  stages.part(MCELL, MVRTX, MFACE, MEDGE, MSSFBC, ncell, c.NCELB, nvrtx, c.NFACE, c.NEDGE, c.NSSFBC, ncomp, nrans,
              c.NMAT, c.NCV, c.NCVFAC, c.NALLCV, c.npair_periodic, c.npair_touch, c.IEMAX, g.lvcell, g.lfcell,
              g.lvface, g.lcface, g.LVRTCV, g.LCVFAC, g.lbface, g.listpr, g.LVEDGE, g.LEFACE, g.lacell, g.LBCSSF,
              g.LCYCSF, g.LMAT, g.cord, g.area, g.volume, g.gface, g.gcell, g.SFAREA, g.SFCENT, g.CVVOLM,
              g.CVCENT, dbg_dump_time, ierr);
  if (ierr != 0) return false;
  stages.hpc_dimen_max(nvrtx, ncell, c.NCELB, c.NFACE, c.NEDGE, c.NBCINL, c.NBCWAL, c.NBCCYC, c.NBCOUT, c.NBCSYM,
                       c.NBCTCI, c.NCVIN, c.NCV, c.NALLCV, c.NCVFAC, c.NSSFBC, ncomp, nrans, c.NMAT, c.IEMAX,
                       c.NBCTOT);
  rule();
  const int mode = -1;
  stages.write_dimen(nvrtx, ncell, c.NCELB, c.NFACE, c.NEDGE, c.NBCINL, c.NBCWAL, c.NBCCYC, c.NBCOUT, c.NBCSYM,
                     c.NBCTCI, c.NCVIN, c.NCV, c.NALLCV, c.NCVFAC, c.NSSFBC, ncomp, nrans, nmat_serial, c.IEMAX,
                     c.NBCTOT, module_hpc::ncpu, mode);
  return true;
}

}  // namespace

void pre_main(const int& MCELL, const int& MVRTX, const int& MFACE, const int& MEDGE, const int& MSSFBC,
              const int& NCELL, const int& NVRTX, const int& NCOMP, const int& NRANS, int& ierr) {
  set_up({MCELL, MVRTX, MFACE, MEDGE, MSSFBC});
  ierr = 0;
  if (!grid_input(MCELL, MVRTX, NCELL, NVRTX, ierr) ||
      !list_stages(MCELL, MVRTX, MFACE, MEDGE, MSSFBC, NCELL, NVRTX, ierr))
    return failed(ierr);
  pair_stages(MCELL, MVRTX, MFACE, MEDGE, MSSFBC, NCELL);
  if (!start_checks(MCELL, NCELL, NCOMP, NRANS, ierr)) return failed(ierr);
  serial_output(MCELL, MVRTX, MFACE, MEDGE, MSSFBC, NCELL, NVRTX, NCOMP, NRANS);
  if (module_hpc::ncpu < 2) {
    ierr = 0;
    return;
  }
  if (!parallel_road(MCELL, MVRTX, MFACE, MEDGE, MSSFBC, NCELL, NVRTX, NCOMP, NRANS, ierr)) return failed(ierr);
  ierr = 0;
}
