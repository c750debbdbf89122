#include "module_output.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "control/control_file.hpp"
#include "control/error_stop.hpp"
#include "control/nml_check.hpp"
#include "control/units.hpp"
#include "runtime/fstr.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_output {
namespace {

using runtime::units::console;
using runtime::units::list;

constexpr std::string_view modtext = "(module_output)    ";
constexpr std::array<std::string_view, nkind> file_words = {"restart", "result", "history", "force",
                                                           "anim"};
constexpr std::array<std::string_view, 4> type_words = {"inter_i", "spec_i", "inter_t", "spec_t"};
constexpr std::size_t word_width = 7;
// END of a group that does not give it.
constexpr double end_default = 2147483647.0;

// Keys of the group. FILE and END are reset before every group; the others
// only before the first, so a later group that omits them inherits them.
struct Keys {
  runtime::fstr<20> FILE;
  runtime::fstr<10> TYPE;
  double START = control::undef_d;
  double END = end_default;
  double INTER = control::undef_d;
  std::int32_t NSPEC = control::undef_i;
  std::array<double, mspec> SPEC{};

  Keys() { SPEC.fill(control::undef_d); }
};

runtime::NamelistGroup group_keys(Keys& k) {
  runtime::NamelistGroup g("OUTPUT");
  g.bind("FILE", k.FILE);
  g.bind("TYPE", k.TYPE);
  g.bind("START", k.START);
  g.bind("END", k.END);
  g.bind("INTER", k.INTER);
  g.bind("NSPEC", k.NSPEC);
  g.bind("SPEC", std::span<double>(k.SPEC));
  return g;
}

bool is_interval(int type) { return type == 1 || type == 3; }

// Reads: FILE, TYPE. Writes: the file and type codes, or the option-word
// lines of each bad one (both are reported before the group fails).
bool words_ok(const Keys& k, int eunit, int& file, int& type) {
  file = control::nml_keyword(k.FILE.view(), file_words, word_width);
  int ierr_file = 0;
  control::nml_chkchr0(eunit, "file", k.FILE.view(), file, ierr_file);
  type = control::nml_keyword(k.TYPE.view(), type_words, word_width);
  int ierr_type = 0;
  control::nml_chkchr0(eunit, "type", k.TYPE.view(), type, ierr_type);
  return ierr_file == 0 && ierr_type == 0;
}

// Reads: the file code, the group's sequence number. Writes: seq(file), or
// the lines of a kind that an earlier group already named.
bool first_for_kind(const Keys& k, int file, int count, std::array<int, nkind>& seq, int eunit) {
  int& earlier = seq[static_cast<std::size_t>(file - 1)];
  if (earlier == 0) {
    earlier = count;
    return true;
  }
  list(eunit, "### error : data error");
  list(eunit, "file = ", k.FILE.view());
  list(eunit, "this file already specified in previous line");
  list(eunit, "sequence no. of the line =", earlier);
  return false;
}

// Reads: START, END, INTER. Writes: the lines of the first failing check.
bool interval_ok(const Keys& k, int eunit) {
  if (k.START == control::undef_d) {
    list(eunit, "### error : data error");
    list(eunit, "lack of data : start");
    return false;
  }
  if (k.END < k.START) {
    list(eunit, "### error : data error");
    list(eunit, "end = ", k.END);
    list(eunit, "it must be >= start");
    return false;
  }
  if (k.INTER == control::undef_d) {
    list(eunit, "### error : data error");
    list(eunit, "lack of data : inter");
    return false;
  }
  if (k.INTER < 0.0) {
    list(eunit, "### error : data error");
    list(eunit, "inter = ", k.INTER);
    list(eunit, "it must be >= 0");
    return false;
  }
  return true;
}

// Reads: NSPEC (at most mspec, checked before), SPEC(1:NSPEC). Writes: the
// lines of the first failing check.
bool list_ok(const Keys& k, int eunit) {
  if (k.NSPEC == control::undef_i) {
    list(eunit, "### error : data error");
    list(eunit, "lack of data : nspec");
    return false;
  }
  if (k.NSPEC < 1) {
    list(eunit, "### error : data error");
    list(eunit, "nspec =", k.NSPEC);
    list(eunit, "it must be > 0");
    return false;
  }
  for (int i = 1; i <= k.NSPEC; ++i) {
    if (k.SPEC[static_cast<std::size_t>(i - 1)] != control::undef_d) continue;
    list(eunit, "### error : data error");
    list(eunit, "lack of data : spec(i)");
    list(eunit, "i =", i);
    return false;
  }
  return true;
}

// Writes: the output tables of the file code from a checked group.
void store(const Keys& k, int file, int type) {
  out_on(file) = true;
  out_type(file) = type;
  if (is_interval(type)) {
    out_start(file) = k.START;
    out_end(file) = k.END;
    out_inter(file) = k.INTER;
    return;
  }
  out_nspec(file) = k.NSPEC;
  for (int i = 1; i <= k.NSPEC; ++i) out_spec(i, file) = k.SPEC[static_cast<std::size_t>(i - 1)];
}

// Reads: one group's read status and keys. Writes: its tables, or the
// lines of its first fault (then false).
bool take_group(int status, Keys& k, int& count, std::array<int, nkind>& seq, int eunit) {
  int ierr = 0;
  // The size check comes before the read status, so it fires even for a
  // group that could otherwise be read.
  control::nml_chksiz(eunit, "mspec", mspec, k.NSPEC, "(module_output)", ierr);
  if (ierr != 0) return false;
  control::nml_errmsg0(eunit, status, "output", ierr);
  if (ierr != 0) return false;
  ++count;
  int file = 0;
  int type = 0;
  if (!words_ok(k, eunit, file, type)) return false;
  if (!first_for_kind(k, file, count, seq, eunit)) return false;
  if (is_interval(type) ? !interval_ok(k, eunit) : !list_ok(k, eunit)) return false;
  store(k, file, type);
  return true;
}

// nint: nearest whole number, halves away from zero (kept as a real, so
// that no value is out of an integer's range).
double nint(double x) { return std::round(x); }

// Interval in steps (code 1). Reads and moves out_start (the next point)
// and out_inter on the kind's first call.
int due_step_interval(int f, int istep) {
  const double step = istep;
  if (step > nint(out_end(f))) return 0;
  if (out_first(f)) {
    out_start(f) = nint(out_start(f));
    out_inter(f) = nint(std::fmax(out_inter(f), 1.0));
    if (step > out_start(f)) {
      out_start(f) += out_inter(f) * std::trunc((step - out_start(f)) / out_inter(f));
      if (out_start(f) < step) out_start(f) += out_inter(f);
    }
    out_first(f) = false;
  }
  if (step < nint(out_start(f))) return 0;
  out_start(f) = nint(out_start(f) + out_inter(f));
  return 1;
}

// Interval in physical time (code 3), with tolerance eps.
int due_time_interval(int f, double time, double eps) {
  if (time > out_end(f) + eps) return 0;
  if (out_first(f)) {
    out_inter(f) = std::fmax(out_inter(f), 0.0);
    if (out_start(f) < time && out_inter(f) > 0.0) {
      const double k = std::trunc((time - out_start(f)) / out_inter(f));
      double s = out_start(f) + k * out_inter(f);
      if (time > s) s += out_inter(f);
      out_start(f) = s;
    }
    out_first(f) = false;
  }
  if (out_start(f) - eps <= time) {
    out_start(f) += out_inter(f);
    return 1;
  }
  return 0;
}

// List schedules: a listed step (code 2) or a listed time within eps.
int due_listed(int f, int istep, double time, double eps, bool steps) {
  const int n = std::min(out_nspec(f), mspec);
  for (int i = 1; i <= n; ++i) {
    if (steps ? nint(out_spec(i, f)) == istep : std::fabs(time - out_spec(i, f)) < eps) return 1;
  }
  return 0;
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_output)    (inputdata)");
  ierr = 0;
  Keys k;
  std::array<int, nkind> seq{};
  int count = 0;
  const runtime::NamelistGroup keys = group_keys(k);
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  for (;;) {
    k.FILE = "";
    k.END = end_default;
    const int status = file.read(keys);
    if (status < 0) return;  // end of the list: no more output files
    if (!take_group(status, k, count, seq, eunit)) {
      control::nml_closing(eunit, modtext);
      ierr = 1;
      return;
    }
  }
}

void outchk(std::string_view fnam, int istep, double time, double dt, int& flag) {
  control::modutl_chkset('>', 1, counter, "(module_output)    (outchk)");
  flag = -1;
  const int f = control::nml_keyword(fnam, file_words, word_width);
  if (f <= 0) {
    list(console, "### program error -1- ", modtext, "(outchk)");
    list(console, "fnam = ", fnam);
    error_stop(1, "module_output/outchk");
  }
  if (!out_on(f)) return;
  const int type = out_type(f);
  const bool steps = type == 1 || type == 2;
  const double eps = steps ? 0.0 : 0.1 * dt;
  if (!steps && !(eps > 0.0)) {
    list(console, "### program error -2- ", modtext, "(outchk)");
    list(console, "eps = ", eps);
    error_stop(1, "module_output/outchk");
  }
  if (type == 1)
    flag = due_step_interval(f, istep);
  else if (type == 3)
    flag = due_time_interval(f, time, eps);
  else
    flag = due_listed(f, istep, time, eps, type == 2);
}

void reset() {
  out_on.fill(false);
  out_type.fill(0);
  out_start.fill(0.0);
  out_end.fill(0.0);
  out_inter.fill(0.0);
  out_nspec.fill(0);
  out_spec.fill(0.0);
  out_first.fill(true);
  counter = 0;
}

}  // namespace module_output
