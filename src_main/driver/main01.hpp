// The time-marching driver: sets the starting state and writes
// "wall_dist", then advances the solution step by step (properties, time
// increment, metrics, boundary values, up to ITER SIMPLE iterations) until
// the last step, the end time, a steady state or a file named "STOP", and
// calls the user output hook.
#pragma once

#include "src_main/driver/run.hpp"

namespace solver {

// ierr 0 after the last step and the hook; 1 after the failure road
// ("(main01)" on the error unit below the failed stage's own lines).
void main01(Geometry& g, DomainLists& d, Metrics& m, FaceFluxes& faces, int& ierr);

// The stages of main01, in its order (tests run them one by one).
// Every record of r from the dimension bounds, the linear systems' storage,
// and every material computed; a refused allocation ends the run through
// the error stop.
void allocate_run(Run& r);
// The starting state: the partners of the paired boundary-face positions
// (list_bcpair), starting values, the initial field, the
// thermodynamic state, the starting mass fluxes of a fresh start, the solid
// domains, the source domains and "wall_dist". False on the failure road.
bool start_up(Run& r);
// One time step, ending with the stop tests (r.s.stop) and the output
// files. False on the failure road.
bool time_step(Run& r);
// The user output hook of a normal end.
void after_loop(Run& r);

}  // namespace solver
