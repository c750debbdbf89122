// The file stages that main01 calls: the initial field and the source
// domains at start-up; at the end of every step the time statistics, the
// restart file and the result file, each on the output schedule of the
// output groups (outchk).
//
// Stages not built yet do nothing and leave ierr as it is (the README's
// limits name them).
#pragma once

#include <string_view>

#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/face_fluxes.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/fields/second_phase.hpp"
#include "src_main/fields/work_arrays.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"

namespace solver {

// The initial field: the control-file initial values, the initial file (an
// earlier run's restart file) or the user routine, into every field, the
// face fluxes and the second phase; reads CVVOLM, CVCENT, MAT_CV, DISALL.
// START in/out (main01 hands a copy and numbers its steps from the control
// file's START); time out, the time at which the run starts. ierr 1 after
// "(read_initial)".
void read_initial(int& START, double& time, const Geometry& g, const Metrics& m, const larr1& mat_cal, Fields& f,
                  FaceFluxes& faces, SecondPhase& f2, int& ierr);
// The source domains' file, or the user source routine's announcement.
// Sets ierr to 0 on entry, 1 on a reported failure.
void read_source(int NCV, int& ierr);
// Accumulates the time statistics of step istep (its own schedule decides
// whether anything is done); w.cv_work is scratch. Failures stop the run.
void cal_statis(int istep, const Fields& f, WorkArrays& w);
// The restart file when outchk says it is due, or at the last step when
// the kind is scheduled. Clears ierr; 1 after a reported failure.
void write_restart(int istep, double time, double dt, bool last_step, const Fields& f, const FaceFluxes& faces,
                   const SecondPhase& f2, int& ierr);
// The result file by the same rules, in the grid's vertex order through
// MAT_CVINV; w.cv_work is scratch. ierr 1 after a reported failure.
void write_result(int istep, double time, double dt, bool last_step, const Geometry& g, const Fields& f,
                  const Properties& p, const FaceFluxes& faces, const SecondPhase& f2, WorkArrays& w, int& ierr);
// The output schedule of file word fnam ("restart", "result ") at step
// istep, time and dt: flag -1 not scheduled, 0 not due, 1 due.
void outchk(std::string_view fnam, int istep, double time, double dt, int& flag);

}  // namespace solver
