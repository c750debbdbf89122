// The solver's geometry set-up at start-up: the geometry file, the domain
// lists and the metrics.
#pragma once

#include <span>

#include "src_main/geometry/domain_lists.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"

// Reads: NPE; "geom" and what read_geom, list_fluid and metric_admin read.
// Sets: every element of g, d and m, FACE_MFLUX and FACE_VFLUX (cleared,
// then filled by the stages). A process count below 1 or a failure of
// read_geom or list_fluid ends the run through the error stop; ierr 1 when
// metric_admin failed ("(METR_KSTRV)" on the error unit), else 0.
void METR_KSTRV(solver::Geometry& g, solver::DomainLists& d, solver::Metrics& m, std::span<double> FACE_MFLUX,
                std::span<double> FACE_VFLUX, int& ierr);
