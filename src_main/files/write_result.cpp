// The result file: the flow field of one step at every grid vertex, under
// named variables, with the time statistics of large-eddy and direct
// simulations; the converters read it.
#include <cmath>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "control/error_stop.hpp"
#include "control/module_Euler2ph.hpp"
#include "control/module_io.hpp"
#include "control/module_les.hpp"
#include "control/module_output.hpp"
#include "control/module_species.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/files/file_stages.hpp"
#include "src_main/files/output_counts.hpp"
#include "src_main/files/record_file_output.hpp"
#include "src_main/files/statis_layout.hpp"

namespace solver {

namespace {

std::string species_name(int i) { return std::string(module_species::spec_name(i).adjustl().trim()); }
std::string scalar_name(int r) { return std::string(module_scalar::sclname(r).adjustl().trim()); }

// The name of a statistic: aver_u, RMS_p, Re_uv, Re_wT, AVE_ + a species
// or scalar name, Re_u_ + a scalar name, ...
std::string stat_name(const StatQuantity& q) {
  const auto word = [](const StatOperand& o) -> std::string {
    switch (o.var) {
      case StatVar::u: return "u";
      case StatVar::v: return "v";
      case StatVar::w: return "w";
      case StatVar::p: return "p";
      case StatVar::T: return "T";
      case StatVar::Y: return species_name(o.index);
      case StatVar::s: return scalar_name(o.index);
    }
    return "";
  };
  const bool named = q.a.var == StatVar::Y || q.a.var == StatVar::s;
  if (!q.b) {
    if (q.a.var == StatVar::u) return "aver_u;Average_velocity";
    return (named ? "AVE_" : "aver_") + word(q.a);
  }
  if (q.b->var == q.a.var && q.b->index == q.a.index) return "RMS_" + word(q.a);
  if (q.b->var == StatVar::s) return "Re_" + word(q.a) + "_" + word(*q.b);
  return "Re_" + word(q.a) + word(*q.b);
}

// The variable names in record order: the five single fields, u v w, the
// species, the scalars, and the statistics the switches keep.
std::vector<std::string> result_names(int ncomp, int nrnsx, const std::vector<StatQuantity>* stats,
                                      const StatSwitches& cur) {
  std::vector<std::string> n{"pressu", "back_p", "densty", "temperature", "tur_mu", "velo_u;Velocity", "velo_v",
                             "velo_w"};
  for (int i = 1; i <= ncomp; ++i) n.push_back(species_name(i));
  for (int r = 1; r <= nrnsx; ++r) n.push_back(scalar_name(r));
  if (stats != nullptr)
    for (const StatQuantity& q : *stats)
      if (q.on(cur)) n.push_back(stat_name(q));
  return n;
}

// One record of NCV groups of ncol values, position i taking control
// volume MAT_CVINV(i): value(k, c) for c = 1..ncol.
template <class Value>
runtime::RecordBuilder by_vertex(const Geometry& g, int ncv, int ncol, Value&& value) {
  runtime::RecordBuilder b;
  for (int i = 1; i <= ncv; ++i)
    for (int c = 1; c <= ncol; ++c) b << value(g.MAT_CVINV(i), c);
  return b;
}

// The statistics records: the current switch record, then one record per
// statistic the current switches keep, from the means of "statis" (zeros
// for a mean it does not hold; the current velocity for its velocity
// means). RMS_x = sqrt|m(xx) - m(x)^2|, Re_xy = sqrt|m(xy) - m(x) m(y)| for
// two velocity components, Re_xT and Re_x_s = |m(xT) - m(x) m(T)| without
// the root. w.cv_work holds the last mean of p, T, a species or a scalar.
bool write_statistics(RecordFileOutput& out, const Geometry& g, const Fields& f, WorkArrays& w,
                      const StatSwitches& cur, const std::vector<StatQuantity>& qs, int ncomp, int nrnsx, int ncv) {
  StatisReader in;
  StatSwitches stored_sw;
  if (!in.open() || !in.switches(ncomp, nrnsx, stored_sw)) return false;
  out.write(switch_record(cur));
  std::vector<double> vel;
  try {
    vel.assign(static_cast<std::size_t>(ncv) * 3, 0.0);
  } catch (const std::bad_alloc&) {
    runtime::units::list(control::err_unit, "allocating array error in write_result");
    error_stop(1, "allocating array at write_result");
  }
  const auto mean = [&](const StatOperand& o, std::int64_t k) {
    if (!o.velocity()) return w.cv_work(k);
    return vel[static_cast<std::size_t>(static_cast<int>(o.var) * ncv + k - 1)];
  };
  std::vector<double> rec;
  for (const StatQuantity& q : qs) {
    const bool stored = q.on(stored_sw);
    if (stored) {
      if (!in.values(ncv, rec)) return false;
    } else {
      rec.assign(static_cast<std::size_t>(ncv), 0.0);
      if (!q.b && q.a.velocity())
        for (int k = 1; k <= ncv; ++k) rec[static_cast<std::size_t>(k - 1)] = q.a.at(f, k);
    }
    if (!q.b) {
      for (int k = 1; k <= ncv; ++k) {
        const double m = rec[static_cast<std::size_t>(k - 1)];
        if (q.a.velocity())
          vel[static_cast<std::size_t>(static_cast<int>(q.a.var) * ncv + k - 1)] = m;
        else
          w.cv_work(k) = m;
      }
    }
    if (!q.on(cur)) continue;
    const bool root = !q.b || !q.a.velocity() || q.b->velocity();
    out.write(by_vertex(g, ncv, 1, [&](std::int64_t k, int) {
      if (!q.b) return mean(q.a, k);
      const double d = std::fabs(rec[static_cast<std::size_t>(k - 1)] - mean(q.a, k) * mean(*q.b, k));
      return root ? std::sqrt(d) : d;
    }));
  }
  return true;
}

// First scheduled call: the RESULT name, left-adjusted and trimmed, and
// ".kestrovan".
void set_name() {
  if (result_file.unit != -1) return;
  module_io::name200 name;
  int unit = 0;
  module_io::getfil(unit, name.field(), "result");
  if (name.is_blank()) error_stop(1, "call getfil at write_result");
  result_file.unit = unit;
  result_file.name = std::string(name.adjustl().trim()) + ".kestrovan";
}

}  // namespace

// Reads: the result schedule (outchk), RESULT, the counts, EULER2PH, the
// species and scalar names, the turbulence model, NSTART and the les
// switches, MAT_CVINV, level 1 of PRESSURE, STATE_PRESSURE, DENSITY,
// TEMPERATURE, VELOCITY, MASS_FRACTION, SCALARS, cv_turbvisc, "statis".
// Writes: the result file (replacing the last one) when due or at the last
// step of a scheduled run; w.cv_work; deletes "statis" before NSTART. ierr 1
// after a failed write or an unreadable "statis".
void write_result(int istep, double time, double dt, bool last_step, const Geometry& g, const Fields& f,
                  const Properties& p, const FaceFluxes& /*faces*/, const SecondPhase& /*f2*/, WorkArrays& w,
                  int& ierr) {
  ierr = 0;
  int flag = -1;
  module_output::outchk("result ", istep, time, dt, flag);
  if (flag == -1) return;
  set_name();
  if (!last_step && flag != 1) return;

  const int ncv = module_dimension::NCV;
  const int ncomp = file_ncomp();
  const int nrnsx = file_nrnsx();
  const int nstart = module_les::stat_nstart;
  std::error_code ec;
  const bool stats = les_on() && istep > nstart && std::filesystem::exists(statis_file, ec);
  const StatSwitches cur = current_switches(ncomp, nrnsx);
  const std::vector<StatQuantity> qs = stat_quantities(ncomp, nrnsx);
  const std::vector<std::string> names = result_names(ncomp, nrnsx, stats ? &qs : nullptr, cur);

  RecordFileOutput out(result_file.name);
  runtime::RecordBuilder b;
  b << istep << time << ncv << module_dimension::NCVFAC << ncomp << nrnsx << static_cast<std::int32_t>(names.size())
    << module_Euler2ph::EULER2PH;
  out.write(b);
  for (const std::string& n : names) {
    b.clear();
    b << runtime::fstr<80>(n);
    out.write(b);
  }
  for (const rarr2* a : {&f.PRESSURE, &f.STATE_PRESSURE, &f.DENSITY, &f.TEMPERATURE})
    out.write(by_vertex(g, ncv, 1, [a](std::int64_t k, int) { return (*a)(k, 1); }));
  out.write(by_vertex(g, ncv, 1, [&p](std::int64_t k, int) { return p.cv_turbvisc(k); }));
  out.write(by_vertex(g, ncv, 3, [&f](std::int64_t k, int c) { return f.VELOCITY(k, c, 1); }));
  out.write(by_vertex(g, ncv, ncomp, [&f](std::int64_t k, int c) { return f.MASS_FRACTION(k, c, 1); }));
  if (nrnsx > 0) out.write(by_vertex(g, ncv, nrnsx, [&f](std::int64_t k, int c) { return f.SCALARS(k, c, 1); }));
  if (les_on() && istep < nstart) std::filesystem::remove(statis_file, ec);
  const bool read = !stats || write_statistics(out, g, f, w, cur, qs, ncomp, nrnsx, ncv);
  if (read && out.commit() == 0) return;
  if (read) report_output_failure(result_file.name, out.message());
  runtime::units::list(control::err_unit, "(write_result)");
  ierr = 1;
}

}  // namespace solver
