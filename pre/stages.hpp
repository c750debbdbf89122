// The stages that the stage driver pre_main runs, in its order. Each takes
// the driver's records (pre/grid_arrays.hpp): the sizes s, the counts c and
// the grid arrays g, const where it only reads them, plus the few values
// that are its own. Above each, the members it reads and those it sets. A
// stage with an error flag (always its last argument) sets it to 1 after
// its own lines and a closing line with its name in parentheses on the
// error unit.
#pragma once

#include "pre/grid_arrays.hpp"
#include "pre/input/read_initial.hpp"
#include "pre/input/read_source.hpp"

using pre::GridArrays;
using pre::GridCounts;
using pre::GridSizes;

// The grid in the layout GDFORMAT names. Reads s.MCELL, s.MVRTX, c.NCELL,
// c.NVRTX; sets g.cord, g.lacell, g.lvcell.
void pre_read_griddata(const GridSizes& s, const GridCounts& c, GridArrays& g, int& ierr);

// Faces from the cells' vertex lists. Reads s.MCELL, s.MFACE, s.MVRTX, c.NVRTX,
// c.NCELL, g.lvcell; sets c.NFACE, c.NIFACE, c.NCELB, c.NCV (:= NVRTX),
// g.lfcell, g.lvface, g.lcface, g.LVRTCV, g.LCVFAC.
void list_face(const GridSizes& s, GridCounts& c, GridArrays& g, int& ierr);

// Face pairs of the periodic boundaries. Reads s.MFACE, s.MVRTX, s.MSSFBC,
// c.NFACE, c.NVRTX, c.NCELL, g.lvface, g.lcface; sets c.npair_periodic,
// g.lbface, g.listpr.
void list_facepr(const GridSizes& s, GridCounts& c, GridArrays& g, int& ierr);

// Boundary domain of every boundary face, interface domains of the inner
// faces between materials. Reads s.MFACE, s.MVRTX, s.MCELL,
// c.NFACE, c.NVRTX, c.NCELL, g.lvface, g.lcface, g.lacell; sets g.lbface.
void list_facebc(const GridSizes& s, const GridCounts& c, GridArrays& g);

// Splits the inner faces of interface domains, one boundary face per
// material, and gives interface vertices a second control volume. Reads
// s.MCELL, s.MFACE, s.MVRTX, c.NCELL, c.NVRTX, g.lacell, g.lvcell; sets
// c.NFACE, c.NCELB, c.NCV, g.lfcell, g.lvface, g.lcface, g.lbface,
// g.LVRTCV, g.LCVFAC.
void list_facein(const GridSizes& s, GridCounts& c, GridArrays& g, int& ierr);

// Edges of all faces. Reads s.MCELL, s.MFACE, s.MEDGE, s.MVRTX, c.NCELL,
// c.NVRTX, c.NFACE, c.NCV, g.lvcell, g.lfcell, g.lvface, g.lcface, g.LVRTCV,
// g.LCVFAC; sets c.NEDGE, g.LVEDGE, g.LEFACE.
void LIST_EDGE(const GridSizes& s, GridCounts& c, GridArrays& g, int& ierr);

// Boundary conditions on exactly the boundary and fluid-solid faces. Reads
// c.NFACE, c.NCELL, g.lvface, g.lcface, g.lbface, g.lacell; sets g.lacell
// of the dummy cells.
void list_facechk(const GridSizes& s, const GridCounts& c, GridArrays& g, int& ierr);

// Condition codes of each boundary face against the cell behind it. Reads
// s.MFACE, s.MCELL, s.MVRTX, c.NFACE, c.NVRTX, g.lbface, g.lcface, g.lvface,
// g.lacell.
void bc_check(const GridSizes& s, const GridCounts& c, const GridArrays& g, int& ierr);

// Material numbers of the first NCELB cells against the fluid and solid
// groups. Reads s.MCELL, c.NCELL, c.NCELB; sets g.lacell (list positions).
void list_solid(const GridSizes& s, const GridCounts& c, GridArrays& g, int& ierr);

// The fluid and solid materials in use, handed to the material module.
// Reads s.MCELL, s.MFACE, s.MVRTX, c.NFACE, c.NCELL, c.NCELB, c.NVRTX,
// g.lbface, g.lcface, g.lacell.
void list_fluid(const GridSizes& s, const GridCounts& c, const GridArrays& g, int& ierr);

// Cell, face and control-volume metrics, the boundary sub-faces merged
// per facet and their dummy control volumes (pre/metrics/metrics.hpp), at
// time T of the moving-grid table; dt is checked against the table's
// smallest interval. Reads every size, c.NCELL, c.NVRTX, c.NFACE, c.NEDGE,
// c.NCV and the lists; sets c.NSSFBC, c.NCVFAC, c.NALLCV, c.IEMAX, g.cord,
// g.area, g.volume, g.gface, g.gcell, g.LVEDGE (sub-faces), g.LBCSSF,
// g.LCYCSF, g.LMAT, g.SFAREA, g.SFCENT, g.CVVOLM, g.CVCENT. pre_main passes
// dt -1.0 and mode 0; the stage runs alike in either pass and does not read
// the mode.
void metric_admin(const GridSizes& s, GridCounts& c, GridArrays& g, double T, double dt, int mode, int& ierr);

// Touch-inlet face pairs (parallel road only). Reads c.NIFACE, c.NFACE,
// g.lbface, g.gface; sets g.lbface (row 2) and c.npair_touch.
void list_pair(const GridSizes& s, GridCounts& c, GridArrays& g);

// Touch-inlet and fluid-solid interface sub-face pairs. Reads s.MSSFBC,
// s.MEDGE, s.MVRTX, c.NSSFBC, c.NEDGE, g.LVEDGE, g.LMAT, g.LBCSSF, g.SFCENT;
// sets g.LCYCSF.
void list_touch_inlet(const GridSizes& s, const GridCounts& c, GridArrays& g);

// Boundary sub-faces per boundary kind. Reads s.MSSFBC, c.NSSFBC, g.LBCSSF;
// sets c.NBCINL, c.NBCWAL, c.NBCOUT, c.NBCCYC, c.NBCSYM, c.NBCTCI.
void count_bc_faces(const GridSizes& s, GridCounts& c, const GridArrays& g);

// The wall distance of every control volume, asking first over an existing
// "distance"; computed := 1 when it is computed, and the distances are then
// held for list_output_geom, which writes "distance" in the geometry's
// order. Reads s.MVRTX, s.MSSFBC, s.MEDGE, c.NCV, c.NBCWAL,
// c.NSSFBC, c.NEDGE, g.LMAT, g.LBCSSF, g.SFCENT, g.CVCENT, g.SFAREA.
void list_wall_distance(const GridSizes& s, const GridCounts& c, const GridArrays& g, int mode, int& computed);

// Puts the control volumes and faces in material order and writes "geom",
// "MAT_CVG" and, when wall_computed is 1, "distance" in that order (mode 0,
// the serial pass). Reads c.NCV, c.NALLCV, c.NEDGE, c.NSSFBC, c.NCVFAC and
// the lists and metrics of g, which keep their numbering; sets c.NCVIN and
// c.NMAT.
void list_output_geom(const GridSizes& s, GridCounts& c, GridArrays& g, int mode, int wall_computed);

// The dimension file of the 21 counts of c (c.NVRTX to c.NBCTOT): mode 0
// "dimen.h_serial", -1 "dimen.h_hpc", k > 0 that CPU's "dimen.parm".
void write_dimen(const GridCounts& c, int NCPU, int mode);

// Partitions the grid and writes every CPU's files; overwrites every count
// and array with those of the CPUs.
void part(const GridSizes& s, GridCounts& c, GridArrays& g, double dump_time, int& ierr);

// Each count of write_dimen but NBCTOT replaced by its largest value over
// the CPUs that part recorded; sets c.NBCTOT the same way.
void hpc_dimen_max(GridCounts& c);

namespace pre {

// The stages pre_main calls. Each entry starts as the stage itself; tests
// put stand-ins in their place to follow the driver's road.
struct StageTable {
  decltype(&::pre_read_griddata) pre_read_griddata = &::pre_read_griddata;
  decltype(&::list_face) list_face = &::list_face;
  decltype(&::list_facepr) list_facepr = &::list_facepr;
  decltype(&::list_facebc) list_facebc = &::list_facebc;
  decltype(&::list_facein) list_facein = &::list_facein;
  decltype(&::LIST_EDGE) LIST_EDGE = &::LIST_EDGE;
  decltype(&::list_facechk) list_facechk = &::list_facechk;
  decltype(&::bc_check) bc_check = &::bc_check;
  decltype(&::list_solid) list_solid = &::list_solid;
  decltype(&::list_fluid) list_fluid = &::list_fluid;
  decltype(&::metric_admin) metric_admin = &::metric_admin;
  decltype(&::list_pair) list_pair = &::list_pair;
  decltype(&::list_touch_inlet) list_touch_inlet = &::list_touch_inlet;
  decltype(&::count_bc_faces) count_bc_faces = &::count_bc_faces;
  decltype(&::read_initial) read_initial = &::read_initial;
  decltype(&::read_source) read_source = &::read_source;
  decltype(&::list_wall_distance) list_wall_distance = &::list_wall_distance;
  decltype(&::list_output_geom) list_output_geom = &::list_output_geom;
  decltype(&::write_dimen) write_dimen = &::write_dimen;
  decltype(&::part) part = &::part;
  decltype(&::hpc_dimen_max) hpc_dimen_max = &::hpc_dimen_max;
};

inline StageTable stages;

}  // namespace pre
