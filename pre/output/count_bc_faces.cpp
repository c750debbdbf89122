#include "control/module_boundary.hpp"
#include "pre/stages.hpp"

// Reads c.NSSFBC, g.LBCSSF, rows 0 and 1 of the kind table; sets c.NBCINL,
// c.NBCWAL, c.NBCOUT, c.NBCCYC, c.NBCSYM, c.NBCTCI.
// Each sub-face of a domain t > 0, tested in this order: kind -4 an inlet;
// velocity kind 1 or 3 a wall; kind -5, -1, -2, -6 an outlet, periodic,
// symmetric or touch-inlet sub-face; any other is not counted.
void count_bc_faces(const GridSizes&, GridCounts& c, const GridArrays& g) {
  using namespace module_boundary;
  c.NBCINL = c.NBCWAL = c.NBCOUT = c.NBCCYC = c.NBCSYM = c.NBCTCI = 0;
  for (std::int32_t i = 1; i <= c.NSSFBC; ++i) {
    const std::int32_t t = g.LBCSSF(i);
    if (t < 1 || t > NBCDOM) continue;
    const std::int32_t kind = bc_kind_table(0, t), vel = bc_kind_table(1, t);
    if (kind == kind_inlet)
      ++c.NBCINL;
    else if (vel == 1 || vel == 3)
      ++c.NBCWAL;
    else if (kind == kind_outlet)
      ++c.NBCOUT;
    else if (kind == kind_periodic)
      ++c.NBCCYC;
    else if (kind == kind_symmetric)
      ++c.NBCSYM;
    else if (kind == kind_touchinlet)
      ++c.NBCTCI;
  }
}
