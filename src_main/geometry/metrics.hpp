// What metric_admin derives from the geometry besides the plain metrics:
// the face weights, the wall distances and the boundary-face distances,
// with the state that makes only the first call work on a fixed grid.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

struct Metrics {
  rarr1 FACE_WEIGHT;    // (MXCVFAC) interpolation weight of LVEDGE(1,f) at face f
  // (MXALLCV) distance of each control volume to the plane of its nearest
  // wall face: 1e25 where not computed; the dummy control volumes hold 0
  rarr1 DISALL;
  iarr1 WALL_NEAREST;   // (MXCV) boundary-face position of the nearest wall face; 0 = none
  rarr1 BC_DISTANCE;    // (MXSSFBC) per position: distance along the normal from face to its control volume's centre
  rarr1 INLET_WALLDIS;  // (MXSSFBC) per inlet position: distance from its centre to the nearest wall face's plane

  bool done = false;       // set after the first call on a fixed grid: later calls do nothing
  bool first_call = true;  // FACE_VFLUX is cleared on the first call only
};

// Allocates the arrays from the bounds; every element 0, the state as at start.
void allocate_metrics(const GeometrySizes& s, Metrics& m);

}  // namespace solver
