// The stages that the stage driver pre_main runs, in its order, with their
// argument lists. Every argument is passed by reference; arrays are passed
// whole with their declared extents (pre/grid_arrays.hpp). A stage that
// takes the error flag sets it to 1 after its own lines and a closing line
// with its name in parentheses on the error unit.
#pragma once

#include "pre/grid_arrays.hpp"
#include "pre/input/read_initial.hpp"
#include "pre/input/read_source.hpp"

using pre::iarr1;
using pre::iarr2;
using pre::rarr1;
using pre::rarr2;

// Reads the grid in the layout GDFORMAT names into cord, lacell, lvcell.
void pre_read_griddata(const int& MCELL, const int& MVRTX, const int& NCELL, const int& NVRTX,
                       rarr2& cord, iarr1& lacell, iarr2& lvcell, int& ierr);

// Faces from the cells' vertex lists; NCV := NVRTX.
void list_face(const int& MCELL, const int& MFACE, const int& MVRTX, const int& NVRTX, const int& NCELL,
               const iarr2& lvcell, int& NFACE, int& NCELB, int& NCV, iarr2& lfcell, iarr2& lvface,
               iarr2& lcface, iarr1& LVRTCV, iarr2& LCVFAC, int& ierr);

// Face pairs of the periodic boundaries; npair: the periodic pair count.
void list_facepr(const int& MFACE, const int& NFACE, const int& MVRTX, const int& NVRTX, const int& NCELL,
                 const int& MSSFBC, const iarr2& lvface, const iarr2& lcface, iarr2& lbface, iarr2& listpr,
                 int& npair, int& ierr);

// Boundary domain of every boundary face. No error flag.
void list_facebc(const int& MFACE, const int& NFACE, const int& MVRTX, const int& NVRTX, const int& NCELL,
                 const int& MCELL, const iarr2& lvface, const iarr2& lcface, const iarr1& lacell,
                 iarr2& lbface);

// Splits the grid along interfaces and material boundaries.
void list_facein(const int& MCELL, const int& MFACE, const int& MEDGE, const int& MVRTX, const int& NCELL,
                 const int& NVRTX, const iarr1& lacell, const iarr2& lvcell, int& NFACE, int& NCELB,
                 int& NCV, iarr2& lfcell, iarr2& lvface, iarr2& lcface, iarr2& lbface, iarr2& LVEDGE,
                 iarr2& LEFACE, iarr1& LVRTCV, iarr2& LCVFAC, int& ierr);

// Edges of all faces.
void LIST_EDGE(const int& MCELL, const int& MFACE, const int& MEDGE, const int& MVRTX, const int& NCELL,
               const int& NVRTX, const int& NFACE, const int& NCV, const iarr2& lvcell, const iarr2& lfcell,
               const iarr2& lvface, const iarr2& lcface, const iarr1& LVRTCV, const iarr2& LCVFAC, int& NEDGE,
               iarr2& LVEDGE, iarr2& LEFACE, int& ierr);

// Boundary conditions on exactly the boundary and fluid-solid faces.
void list_facechk(const int& MFACE, const int& MCELL, const int& NFACE, const int& NCELL, const int& MVRTX,
                  const int& NVRTX, const iarr2& lvface, const iarr2& lcface, const iarr2& lbface,
                  const iarr1& lacell, int& ierr);

// Condition codes of each boundary face against the cell behind it.
void bc_check(const int& MFACE, const int& MCELL, const int& NFACE, const int& MVRTX, const int& NVRTX,
              const iarr2& lbface, const iarr2& lcface, const iarr2& lvface, const iarr1& lacell, int& ierr);

// Material numbers of the first NCELB cells against the fluid and solid groups.
void list_solid(const int& MCELL, const int& NCELL, const int& NCELB, iarr1& lacell, int& ierr);

// The fluid and solid materials in use, handed to the material module.
void list_fluid(const int& MCELL, const int& MFACE, const int& NFACE, const int& NCELL, const int& NCELB,
                const int& MVRTX, const int& NVRTX, const iarr2& lbface, const iarr2& lcface,
                const iarr1& lacell, int& ierr);

// Cell, face and control-volume metrics and the boundary sub-faces.
void metric_admin(const int& MCELL, const int& MVRTX, const int& MFACE, const int& MEDGE, const int& NCELL,
                  const int& NVRTX, const int& NFACE, const int& NEDGE, int& NSSFBC, int& NCV,
                  const int& MSSFBC, int& NCVFAC, int& NALLCV, int& IEMAX, int& NMAT, iarr2& lcface,
                  iarr2& lvface, iarr2& lbface, iarr1& lacell, rarr2& cord, rarr2& area, rarr1& volume,
                  rarr2& gface, rarr2& gcell, iarr2& LVEDGE, iarr2& LEFACE, iarr1& LVRTCV, iarr1& LBCSSF,
                  iarr1& LCYCSF, iarr2& listpr, iarr1& LMAT, rarr2& SFAREA, rarr2& SFCENT, rarr1& CVVOLM,
                  rarr2& CVCENT, const double& dump_time, const double& dt, int& ierr, const int& mode);

// Touch-inlet face pairs (parallel road only); npair: the touch-inlet pair count.
void list_pair(const int& NCELL, const int& NFACE, const int& MCELL, const int& MFACE, const iarr2& lbface,
               const rarr2& gface, int& npair);

// Touch-inlet and fluid-solid interface sub-face pairs.
void list_touch_inlet(const int& MSSFBC, const int& NSSFBC, const int& MEDGE, const int& NEDGE,
                      const int& MVRTX, const iarr2& LVEDGE, const iarr1& LMAT, const iarr1& LBCSSF,
                      const rarr2& SFCENT, iarr1& LCYCSF);

// Boundary sub-faces per boundary kind.
void count_bc_faces(const int& MSSFBC, const int& NSSFBC, const iarr1& LBCSSF, int& NBCINL, int& NBCWAL,
                    int& NBCOUT, int& NBCCYC, int& NBCSYM, int& NBCTCI);

// The wall distance of every control volume ("distance"); computed := 1
// when it is computed.
void list_wall_distance(const int& mode, int& computed, const int& NCV, const int& NBCWAL, const int& NSSFBC,
                        const int& NEDGE, const int& MVRTX, const int& MSSFBC, const int& MEDGE,
                        const iarr1& LMAT, const iarr1& LBCSSF, const rarr2& SFCENT, const rarr2& CVCENT,
                        const rarr2& SFAREA);

// Sorts by material and writes the geometry files.
void list_output_geom(const int& mode, const int& wall_computed, const int& MCELL, const int& MVRTX,
                      const int& MFACE, const int& MEDGE, const int& MSSFBC, const int& NBCWAL, const int& NCV,
                      const int& NVRTX, const int& NCELL, const int& NMAT, const int& NCVFAC,
                      const int& NALLCV, const int& NEDGE, const int& NSSFBC, int& NCVIN, iarr1& LMAT,
                      iarr2& LVEDGE, iarr1& LVRTCV, iarr1& LBCSSF, iarr1& LCYCSF, rarr2& SFAREA,
                      rarr2& SFCENT, rarr1& CVVOLM, rarr2& CVCENT);

// The dimension file: mode 0 "dimen.h_serial", -1 "dimen.h_hpc", k > 0
// that CPU's "dimen.parm".
void write_dimen(const int& NVRTX, const int& NCELL, const int& NCELB, const int& NFACE, const int& NEDGE,
                 const int& NBCINL, const int& NBCWAL, const int& NBCCYC, const int& NBCOUT, const int& NBCSYM,
                 const int& NBCTCI, const int& NCVIN, const int& NCV, const int& NALLCV, const int& NCVFAC,
                 const int& NSSFBC, const int& NCOMP, const int& NRANS, const int& NMAT, const int& IEMAX,
                 const int& NBCTOT, const int& NCPU, const int& mode);

// Partitions the grid and writes every CPU's files; overwrites the counts
// and arrays with those of the CPUs.
void part(const int& MCELL, const int& MVRTX, const int& MFACE, const int& MEDGE, const int& MSSFBC,
          int& NCELL, int& NCELB, int& NVRTX, int& NFACE, int& NEDGE, int& NSSFBC, int& NCOMP, int& NRANS,
          int& NMAT, int& NCV, int& NCVFAC, int& NALLCV, int& npair_periodic, int& npair_touch, int& IEMAX,
          iarr2& lvcell, iarr2& lfcell, iarr2& lvface, iarr2& lcface, iarr1& LVRTCV, iarr2& LCVFAC,
          iarr2& lbface, iarr2& listpr, iarr2& LVEDGE, iarr2& LEFACE, iarr1& lacell, iarr1& LBCSSF,
          iarr1& LCYCSF, iarr1& LMAT, rarr2& cord, rarr2& area, rarr1& volume, rarr2& gface, rarr2& gcell,
          rarr2& SFAREA, rarr2& SFCENT, rarr1& CVVOLM, rarr2& CVCENT, const double& dump_time, int& ierr);

// Each count replaced by its largest value over the CPUs that part recorded.
void hpc_dimen_max(int& NVRTX, int& NCELL, int& NCELB, int& NFACE, int& NEDGE, int& NBCINL, int& NBCWAL,
                   int& NBCCYC, int& NBCOUT, int& NBCSYM, int& NBCTCI, int& NCVIN, int& NCV, int& NALLCV,
                   int& NCVFAC, int& NSSFBC, int& NCOMP, int& NRANS, int& NMAT, int& IEMAX, int& NBCTOT);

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
