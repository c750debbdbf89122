// The geometry input: the geometry file "geom" in the layout the
// preprocessor writes, checked against the dimension counts as it is read,
// and the map from control-file materials to geometry materials.
#pragma once

#include "src_main/geometry/geometry.hpp"

// Reads: "geom"; g.NCV, g.NALLCV, g.NCVFAC, g.NSSFBC, g.NMAT; the boundary
// module's NBCDOM; the material module's fluid and solid groups.
// Sets: every array of g; the boundary module's BC_SSFIDX and BC_MATIDX;
// mat_all(i).geom_index = MAT_INDEX(i), the last position j whose material
// refers to a group with the IMAT_U of control-file material i (m > 0 the
// m-th fluid group, m < 0 the (-m)-th solid group).
// Every failure ends the run through the error stop: a missing, short or
// damaged file, a count or index outside the dimension counts (code 1,
// "read_geom"); a control file with another number of materials (code 2).
void read_geom(solver::Geometry& g);
