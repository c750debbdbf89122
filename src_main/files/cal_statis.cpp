// The time statistics of large-eddy and direct simulations in "statis".
#include <filesystem>
#include <vector>

#include "control/error_stop.hpp"
#include "control/module_les.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/files/file_stages.hpp"
#include "src_main/files/output_counts.hpp"
#include "src_main/files/record_file_output.hpp"
#include "src_main/files/statis_layout.hpp"

namespace solver {

namespace {

void remove_file(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(name, ec);
}

[[noreturn]] void stop_statis() { error_stop(1, "cal_statis"); }

void commit(RecordFileOutput& out) {
  if (out.commit() == 0) return;
  if (out.rename_failed()) {
    runtime::units::list(runtime::units::console, "  ### ERR: rename function in cal_statis");
    return;
  }
  report_output_failure(statis_file, out.message());
  stop_statis();
}

// Start of averaging: the current switches; each mean of a single quantity
// holds its current field, each mean of a product zeros.
void start_statis(const Fields& f, const StatSwitches& cur, const std::vector<StatQuantity>& qs, int ncv) {
  remove_file(statis_file);
  remove_file(std::string(statis_file) + ".tmp");
  RecordFileOutput out(statis_file);
  out.write(switch_record(cur));
  runtime::RecordBuilder b;
  for (const StatQuantity& q : qs) {
    if (!q.on(cur)) continue;
    b.clear();
    for (int k = 1; k <= ncv; ++k) b << (q.b ? 0.0 : q.a.at(f, k));
    out.write(b);
  }
  commit(out);
}

}  // namespace

// Reads: the turbulence model, NSTART and the switches of the les group,
// level 1 of VELOCITY, PRESSURE, TEMPERATURE, MASS_FRACTION, SCALARS at
// control volumes 1..NCV, "statis". Writes: "statis" (through
// "statis.tmp"), deleted outside averaging.
// With n = istep - NSTART: m_new = ((n - 1) m_old + x) / n, x the current
// value or product; a mean the file does not hold starts from the current
// velocity (m(u), m(v), m(w)) or from 0.
void cal_statis(int istep, const Fields& f, WorkArrays& /*w*/) {
  const int nstart = module_les::stat_nstart;
  if (!les_on() || istep < nstart) {
    remove_file(statis_file);
    return;
  }
  const int ncv = module_dimension::NCV;
  const int ncomp = file_ncomp();
  const int nrnsx = file_nrnsx();
  const StatSwitches cur = current_switches(ncomp, nrnsx);
  const std::vector<StatQuantity> qs = stat_quantities(ncomp, nrnsx);
  if (istep == nstart) return start_statis(f, cur, qs, ncv);

  const double n = static_cast<double>(istep) - static_cast<double>(nstart);
  std::error_code ec;
  if (!std::filesystem::exists(statis_file, ec)) {
    runtime::units::list(control::err_unit, "   ### ERR: Statise file NOT existing");
    runtime::units::list(control::err_unit, "   ### Set [NSTART] > ", istep);
    stop_statis();
  }
  RecordFileOutput out(statis_file);
  {
    StatisReader in;
    StatSwitches old_sw;
    if (!in.open() || !in.switches(ncomp, nrnsx, old_sw)) stop_statis();
    out.write(switch_record(cur));
    std::vector<double> old;
    runtime::RecordBuilder b;
    for (const StatQuantity& q : qs) {
      const bool stored = q.on(old_sw);
      if (stored && !in.values(ncv, old)) stop_statis();
      if (!q.on(cur)) continue;
      const bool from_velocity = !q.b && q.a.velocity();
      b.clear();
      for (int k = 1; k <= ncv; ++k) {
        const double x = q.a.at(f, k) * (q.b ? q.b->at(f, k) : 1.0);
        const double m = stored ? old[static_cast<std::size_t>(k - 1)] : from_velocity ? x : 0.0;
        b << ((n - 1.0) * m + x) / n;
      }
      out.write(b);
    }
  }
  commit(out);
}

}  // namespace solver
