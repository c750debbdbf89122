/*
 * Sizes the geometry and metrics from one set of counts and the face fluxes from the field sizes;
 * a bad_alloc from any of them ends the run.
 */
#include "src_main/driver/geometry_records.hpp"

#include <new>

#include "control/error_stop.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"

namespace solver {

void allocate(GeometryRecords& a) {
  const GeometrySizes s = geometry_sizes();
  try {
    allocate_geometry(s, a.geometry);
    allocate_metrics(s, a.metrics);
    allocate(field_sizes(), a.faces);
  } catch (const std::bad_alloc&) {
    runtime::units::list(control::err_unit, "### error : allocation failed of the geometry arrays");
    error_stop(1, "KESTROVAN");
  }
}

}  // namespace solver
