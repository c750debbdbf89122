// The metric administration: face weights, wall and boundary-face
// distances, and the inlet faces' distance to the nearest wall. The first
// call does the work; on a fixed grid (fewer than two moving-grid rows) the
// later calls do nothing.
#pragma once

#include <span>

#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"

// Reads: g; the moving-grid table's row count and minimum interval;
// inlet_profile and the boundary kinds; what wall_distance reads.
// Sets: m (FACE_WEIGHT(f) = dB / (dA + dB + 1e-25) with dA, dB the distances
// of the centres of LVEDGE(1,f) and LVEDGE(2,f) from the face centre;
// INLET_WALLDIS(j) = |(SFCENT(I) - SFCENT(W)) . n(W)| with W the first of
// the nearest wall faces to inlet face I by centre distance, when
// inlet_profile is not 0; 0 elsewhere; the wall distances of wall_distance);
// FACE_VFLUX = 0 on the first call. ierr 1 when dt exceeds the moving-grid
// table's minimum interval (its lines on the error unit), else 0. The
// current time takes no part.
void metric_admin(const solver::Geometry& g, solver::Metrics& m, std::span<double> FACE_VFLUX, double time,
                  double dt, int& ierr);
