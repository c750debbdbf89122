// The records that main owns for the whole run: the geometry, the domain
// lists, the metrics and the face fluxes, which the geometry set-up fills
// before the time-marching driver takes them.
#pragma once

#include "src_main/fields/face_fluxes.hpp"
#include "src_main/geometry/domain_lists.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"

namespace solver {

struct GeometryRecords {
  Geometry geometry;
  DomainLists domains;
  Metrics metrics;
  FaceFluxes faces;
};

// Allocates every array from the dimension file's counts and bounds;
// storage the system refuses ends the run with a message through the error
// stop.
void allocate(GeometryRecords& a);

}  // namespace solver
