// The compatibility step of the pressure correction.
#pragma once

#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/fields/work_arrays.hpp"
#include "src_main/geometry/domain_lists.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

// Incompressible and zero-Mach flow. Reads: MAT_PFLAG, MAT_NOOUTLET,
// CVVOLM, cv_sound2 (c^2), flow_type, dt. For every computed fluid with
// MAT_PFLAG 1: ratio = sum b / sum V / (c^2 + 1e-25) over its control
// volumes, b -= ratio V / (c^2 + 1e-25), so that its right-hand side sums
// to 0; prs_refflag = -1 and prs_refcv = its first control volume (both 0
// for the other domains); a zero-Mach fluid without outlet (MAT_NOOUTLET
// 1) takes the surplus as STATE_PRESSURE += dt ratio and drho = dt ratio /
// (c^2 + 1e-25). A fluid with static-pressure faces is not closed and is
// left alone (no reference either).
void prs_compat(double dt, const Geometry& g, const DomainLists& d, const larr1& mat_cal, const Properties& p,
                Fields& f, rarr1& b, rarr1& drho, WorkArrays& w);

}  // namespace solver
