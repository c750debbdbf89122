// The time-marching driver's records: the geometry records and face
// fluxes that main hands it, the field records it allocates when it starts,
// and the state of its time loop.
#pragma once

#include <cstdint>

#include "src_main/boundary/boundary_pairs.hpp"
#include "src_main/fields/boundary_values.hpp"
#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/face_fluxes.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/fields/second_phase.hpp"
#include "src_main/fields/solve_report.hpp"
#include "src_main/fields/work_arrays.hpp"
#include "src_main/geometry/domain_lists.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"

namespace solver {

struct StepState {
  std::int32_t istep = 0;  // step counter: START + 1 at the first step
  double time = 0.0;       // current time
  double dt = 0.0;         // time increment of the step
  int iter_done = 0;       // SIMPLE iterations completed in the step
  int monitor_cv = 0;      // the monitor control volume (0: none)
  bool first_step = true;
  bool ignition = false;       // reactions active; once on, it stays on
  bool explicit_type = false;  // momentum integration "explicit", "adamsbfh" or "rungekta"
  bool converged = false;      // the SIMPLE convergence test held
  bool steady = false;         // the steady-state test held
  bool stop = false;           // the step just done is the last
  larr1 mat_cal;               // (0:MXMAT) material m computed in this step; entry 0 false
  rarr1 thermo_p;              // (0:MXMAT) thermodynamic pressure of each material (zero-Mach flow)
  InnerResiduals res;          // what the transport steps last reported
  SteadyChanges chg;           // the relative changes of the steady-state test
};

struct Run {
  Run(Geometry& geometry, DomainLists& domains, Metrics& metrics, FaceFluxes& face_fluxes)
      : g(geometry), d(domains), m(metrics), faces(face_fluxes) {}
  Geometry& g;
  DomainLists& d;
  Metrics& m;
  FaceFluxes& faces;
  Fields f;
  SecondPhase f2;
  Properties p;
  BoundaryValues b;
  BoundaryPairs pairs;  // the partners of the paired boundary-face positions
  WorkArrays w;
  StepState s;
};

}  // namespace solver
