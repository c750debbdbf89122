/*
 * Sizes the geometry and metrics arrays from the MX bounds; the counts are only copied and do not
 * affect the allocation.
 */
#include "src_main/geometry/geometry.hpp"

#include "src_main/geometry/metrics.hpp"

namespace solver {

using runtime::bounds;

void allocate_geometry(const GeometrySizes& s, Geometry& g) {
  g.NCV = s.NCV;
  g.NALLCV = s.NALLCV;
  g.NCVFAC = s.NCVFAC;
  g.NSSFBC = s.NSSFBC;
  g.NMAT = s.NMAT;
  // Entry 0 is needed because a block starts after the end of the one before: material 1 begins at
  // MAT_NCVIDX(0) + 1 = 1.
  for (iarr1* a : {&g.MAT_NO, &g.MAT_CVIDX, &g.MAT_NCVIDX, &g.MAT_DCIDX, &g.MAT_CFIDX})
    a->allocate(bounds(0, s.MXMAT));
  for (iarr1* a : {&g.MAT_CV, &g.MAT_CVINV, &g.LVRTCV}) a->allocate(s.MXALLCV);
  g.CVVOLM.allocate(s.MXALLCV);
  g.CVVOLM_OLD.allocate(s.MXALLCV);
  g.CVCENT.allocate(3, s.MXALLCV);
  g.LVEDGE.allocate(2, s.MXCVFAC);
  g.SFAREA.allocate(4, s.MXCVFAC);
  g.SFCENT.allocate(3, s.MXCVFAC);
  g.LBC_SSF.allocate(s.MXSSFBC);
  g.LCYCSF.allocate(s.MXSSFBC);
}

void allocate_metrics(const GeometrySizes& s, Metrics& m) {
  m.FACE_WEIGHT.allocate(s.MXCVFAC);
  m.DISALL.allocate(s.MXALLCV);
  m.WALL_NEAREST.allocate(s.MXCV);
  m.BC_DISTANCE.allocate(s.MXSSFBC);
  m.INLET_WALLDIS.allocate(s.MXSSFBC);
  // Set along with the new arrays, so that no state from earlier ones carries over.
  m.done = false;
  m.first_call = true;
}

}  // namespace solver
