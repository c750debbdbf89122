// The file stages that main01 calls: the check of the output settings,
// the initial field and the source domains at start-up; at the end of every
// step the time statistics, the restart file and the result file, the
// writers on the output schedule of the output groups
// (module_output::outchk) and always at the last step of a scheduled kind.
// Each finds its file's name through module_io::getfil.
#pragma once

#include <string>

#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/face_fluxes.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/fields/second_phase.hpp"
#include "src_main/fields/work_arrays.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"

namespace solver {

// Refuses what the output files cannot hold: a two-phase run (EULER2PH =
// 1), and in a large-eddy or direct simulation a fluctuation or
// correlation whose mean is not kept. ierr 1 after
// "(chk_output_settings)".
void chk_output_settings(int& ierr);
// The initial field at level 1: by START and the usrsub switch INITIAL a
// fresh start from the initial groups (START -1), a user start through
// usr_initial (START 0 and INITIAL "yes"), or the initial file, an earlier
// run's restart file of step START; then the final steps. Reads CVVOLM,
// CVCENT, MAT_CV, DISALL and the boundary domains of the computed
// materials (mat_cal). START in/out: 0 after a fresh or user start (main01
// hands a copy and numbers its steps from the control file's START); time
// out, 0 or the file's. ierr 1 after "(read_initial)".
void read_initial(int& START, double& time, const Geometry& g, const Metrics& m, const larr1& mat_cal, Fields& f,
                  FaceFluxes& faces, SecondPhase& f2, int& ierr);
// The source domains' file (files key SOURCE), checked and handed to the
// source groups (module_source::strdomain); with SOURCE_UVW "yes" only the
// user source routine's announcement. Sets ierr to 0 on entry, 1 after
// "(read_source)".
void read_source(int NCV, int& ierr);
// The time statistics of a large-eddy or direct simulation in "statis",
// from step NSTART on; "statis" is deleted before NSTART and in every other
// run. Failures stop the run.
void cal_statis(int istep, const Fields& f, WorkArrays& w);
// The restart file when due, or at the last step when the kind is
// scheduled. Clears ierr; 1 after a reported failure.
void write_restart(int istep, double time, double dt, bool last_step, const Fields& f, const FaceFluxes& faces,
                   const SecondPhase& f2, int& ierr);
// The result file by the same rules, in the grid's vertex order through
// MAT_CVINV (cv_of_vertex); w.cv_work is scratch. A blank RESULT stops the
// run; ierr 1 after a failed write.
void write_result(int istep, double time, double dt, bool last_step, const Geometry& g, const Fields& f,
                  const Properties& p, const FaceFluxes& faces, const SecondPhase& f2, WorkArrays& w, int& ierr);

// What each writer keeps for the run: the unit (-1 until its first
// scheduled call), the base name and the current file name.
struct OutputFileState {
  int unit = -1;
  std::string base;
  std::string name;
};
inline OutputFileState restart_file;
inline OutputFileState result_file;
// The initial file's unit (-1 until the first file start asks the file
// table) and its 200-character name, kept for the run.
struct InitialFileState {
  int unit = -1;
  std::string name;
};
inline InitialFileState initial_file;
// Back to the state at program start (tests).
inline void reset_file_writers() {
  restart_file = {};
  result_file = {};
  initial_file = {};
}

}  // namespace solver
