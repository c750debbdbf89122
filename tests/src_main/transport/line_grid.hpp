// A small solver geometry for the transport tests: rows of cubic control
// volumes of side h along x, one row per domain, the rows sharing no face.
// Row r's vertex control volumes have centres (x_r + (i - 0.5) h, 0, 0);
// its faces are the inner faces between neighbours (normal +x, weight 0.5),
// then the end faces (left -x, right +x) and, when asked, one side face per
// control volume (+y, centre h/2 above it). Each boundary face has its dummy
// control volume at the face centre. Boundary domains per row: the left
// end, the right end (both of the row's end kind: a periodic or interface
// end is paired with the other end), then the side faces (symmetric).
#pragma once

#include <vector>

#include "control/module_boundary.hpp"
#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/face_fluxes.hpp"
#include "src_main/fields/field_sizes.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/geometry/geometry.hpp"

namespace line_grid {

struct Row {
  int mat_no = 1;  // property index: a fluid's position, minus a solid's
  int n = 4;       // vertex control volumes
  bool sides = false;
  int end_kind = module_boundary::kind_unset;
};

struct LineGrid {
  solver::Geometry g;
  solver::rarr1 FACE_WEIGHT;
  solver::larr1 mat_cal;  // every domain computed
  std::vector<int> first_cv, first_face;  // per row (0-based): its first vertex control volume and face
};

// Builds the geometry and sets the boundary module's domains (NBCDOM,
// bc_kind_table rows 0 and 1, BC_SSFIDX, BC_MATIDX).
LineGrid build(const std::vector<Row>& rows, double h = 1.0);

// Field sizes of the grid with ncomp species.
solver::FieldSizes sizes(const solver::Geometry& g, int ncomp);

}  // namespace line_grid
