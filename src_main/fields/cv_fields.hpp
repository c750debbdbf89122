// The control-volume fields of the run. Each runs over all control volumes
// 1..NALLCV (the dummies NCV+1..NALLCV of the boundary sub-faces included)
// and holds two time levels: level 1 the current values, level 2 those of
// the previous step (main01 copies level 1 into level 2 at the start of
// every step). The transport steps know each field by the name given after
// it, and its level 2 by that name with "_old".
#pragma once

#include "src_main/fields/field_sizes.hpp"

namespace solver {

struct Fields {
  rarr2 PRESSURE;        // (MXALLCV, 2) pressure: cv_pressure
  rarr2 STATE_PRESSURE;  // (MXALLCV, 2) the pressure of the equation of state and the properties: cv_back_p
  rarr2 DENSITY;         // (MXALLCV, 2) cv_density
  rarr2 TEMPERATURE;     // (MXALLCV, 2) cv_temperature
  rarr2 ENTHALPY;        // (MXALLCV, 2) specific enthalpy: cv_enthalpy
  rarr3 VELOCITY;        // (MXALLCV, 3, 2) components at a stride of MXALLCV: cv_velocity
  rarr3 MASS_FRACTION;   // (MXALLCV, MXCOMP, 2) species 1..NCOMP: cv_massfrac
  rarr3 SCALARS;         // (MXALLCV, MXRANS, 2) transported scalars 1..NRANS (k, epsilon, the user's): cv_turb
  // (MXCV, 3, 2) explicit momentum terms of the multi-level time schemes,
  // one 3-vector per vertex control volume; kept by the restart file
  rarr3 cv_mom_hist;
};

void allocate(const FieldSizes& s, Fields& f);

}  // namespace solver
