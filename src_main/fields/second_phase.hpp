// The second phase of a two-phase run (EULER2PH = 1), laid out as the
// first phase's fields with two time levels. Without the two-phase model
// every extent is 1 and nothing touches these arrays.
#pragma once

#include "src_main/fields/field_sizes.hpp"

namespace solver {

struct SecondPhase {
  rarr3 VELOCITY2;       // (MXALLCV2, 3, 2) cv_velocity2
  rarr3 MASS_FRACTION2;  // (MXALLCV2, MXCOMP, 2) cv_massfrac2
  rarr2 FACE_MFLUX2;     // (MXCVFAC2, 2) face_massflux2
  rarr2 TEMPERATURE2;    // (MXALLCV2, 2) cv_temperature2
  rarr2 DENSITY2;        // (MXALLCV2, 2) cv_density2
  rarr3 cv_mom_hist2;    // (MXCV2, 3, 2)
};

void allocate(const FieldSizes& s, SecondPhase& f);

}  // namespace solver
