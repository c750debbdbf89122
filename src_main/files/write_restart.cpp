// The restart file: the state a continued run starts from.
#include <string>

#include "control/module_Euler2ph.hpp"
#include "control/module_io.hpp"
#include "control/module_output.hpp"
#include "control/parallel_context.hpp"
#include "control/units.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"
#include "src_main/files/file_stages.hpp"
#include "src_main/files/output_counts.hpp"
#include "src_main/files/record_columns.hpp"
#include "src_main/files/record_file_output.hpp"

namespace solver {

namespace {

using runtime::units::list;

// Longest file name the files group holds.
constexpr std::size_t name_width = 200;

bool fail(std::initializer_list<std::string> lines, int& ierr) {
  for (const std::string& l : lines) list(control::err_unit, l);
  list(control::err_unit, "(write_restart)");
  ierr = 1;
  return false;
}

// First scheduled call: the RESTART name, left-adjusted, as the base name.
bool set_name(int& ierr) {
  if (restart_file.unit != -1) return true;
  module_io::name200 name;
  int unit = 0;
  module_io::getfil(unit, name.field(), "restart");
  if (name.is_blank()) return fail({"### error : data error", "lack of restart file"}, ierr);
  restart_file.unit = unit;
  restart_file.base = std::string(name.adjustl().trim());
  restart_file.name = restart_file.base;
  return true;
}

// Interval schedules name each file after its step (base_500), with as many
// digits as the step needs; listed schedules reuse the base name.
bool step_name(int istep, int& ierr) {
  const int type = module_output::out_type(1);
  if (type != 1 && type != 3) return true;
  restart_file.name = restart_file.base + "_" + std::to_string(istep);
  if (restart_file.name.size() <= name_width) return true;
  return fail({"### error : data error", "RESTART = " + restart_file.base,
               "with the step suffix _" + std::to_string(istep) + " the restart file name is longer than " +
                   std::to_string(name_width) + " characters"},
              ierr);
}

void log_box(int istep, double time) {
  if (parallel_context::my_rank != parallel_context::root) return;
  using runtime::units::write;
  const std::string rule = "  |" + std::string(108, '*') + "|";
  const int lu = control::log_unit;
  write(lu, "");
  write(lu, rule);
  write(lu, "  |" + std::string(10, ' ') + " output restart file, iter=(" + runtime::fmt::I(istep, 10) + "), time=(" +
                runtime::fmt::PE(time, 12, 5, 1) + ")|");
  write(lu, rule);
}

}  // namespace

// Reads: the restart schedule (outchk, out_type), RESTART, the counts,
// EULER2PH, level 1 of STATE_PRESSURE, PRESSURE, ENTHALPY, MASS_FRACTION,
// VELOCITY, SCALARS, FACE_MFLUX, both levels of cv_mom_hist, and the
// second phase's. Writes: the restart file when due or at the last step of
// a scheduled run, and the log box; ierr 1 after a missing or too long
// name or a failed write.
void write_restart(int istep, double time, double dt, bool last_step, const Fields& f, const FaceFluxes& faces,
                   const SecondPhase& f2, int& ierr) {
  ierr = 0;
  int flag = -1;
  module_output::outchk("restart", istep, time, dt, flag);
  if (flag == -1 || !set_name(ierr)) return;
  if (!last_step && flag != 1) return;
  if (!step_name(istep, ierr)) return;

  using namespace module_dimension;
  const int ncomp = file_ncomp();
  const int nrnsx = file_nrnsx();
  const std::int32_t ieul2ph = module_Euler2ph::EULER2PH;
  RecordFileOutput out(restart_file.name);
  runtime::RecordBuilder b;
  const auto record = [&](auto&& fill) {
    b.clear();
    fill();
    out.write(b);
  };
  record([&] { b << NALLCV << NCV << ncomp << nrnsx << NCVFAC; });
  record([&] { b << istep << ieul2ph << time; });
  for (const rarr2* a : {&f.STATE_PRESSURE, &f.PRESSURE, &f.ENTHALPY}) record([&] { put_column(b, *a, NALLCV, 1); });
  record([&] { put_columns(b, f.MASS_FRACTION, NALLCV, ncomp, 1); });
  record([&] { put_columns(b, f.VELOCITY, NALLCV, 3, 1); });
  if (nrnsx > 0) record([&] { put_columns(b, f.SCALARS, NALLCV, nrnsx, 1); });
  record([&] { put_column(b, faces.FACE_MFLUX, NCVFAC, 1); });
  const auto history = [&](const rarr3& h) {
    record([&] {
      put_columns(b, h, NCV, 3, 1);
      put_columns(b, h, NCV, 3, 2);
    });
  };
  history(f.cv_mom_hist);
  if (ieul2ph == 1) {
    record([&] { put_column(b, f2.TEMPERATURE2, NALLCV, 1); });
    record([&] { put_columns(b, f2.MASS_FRACTION2, NALLCV, ncomp, 1); });
    record([&] { put_columns(b, f2.VELOCITY2, NALLCV, 3, 1); });
    record([&] { put_column(b, f2.FACE_MFLUX2, NCVFAC, 1); });
    history(f2.cv_mom_hist2);
  }
  if (out.commit() != 0) {
    report_output_failure(restart_file.name, out.message());
    fail({}, ierr);
    return;
  }
  log_box(istep, time);
}

}  // namespace solver
