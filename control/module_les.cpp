#include "module_les.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/error_stop.hpp"
#include "control/nml_check.hpp"
#include "runtime/namelist.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_les {
namespace {

using runtime::units::list;
using table = std::array<std::int32_t, mkey>;

constexpr std::string_view modtext = "(module_les)    ";

// The keys of the group as read.
struct Keys {
  double CS = 0.1;
  std::int32_t NSTART = 1000;
  std::int32_t UVW_AVE_RMS_RE = 1;
  std::int32_t AVERAGE_P = 0;
  std::int32_t AVERAGE_T = 0;
  table AVERAGE_COMP{};
  table AVERAGE_RANS{};
  std::int32_t RMS_T = 0;
  std::int32_t RMS_P = 0;
  table RMS_COMP{};
  table RMS_RANS{};
  std::int32_t RE_UVW_T = 0;
  table RE_UVW_RANS{};
};

runtime::NamelistGroup group_keys(Keys& k) {
  runtime::NamelistGroup g("LES");
  g.bind("CS", k.CS);
  g.bind("NSTART", k.NSTART);
  g.bind("UVW_AVE_RMS_RE", k.UVW_AVE_RMS_RE);
  g.bind("AVERAGE_P", k.AVERAGE_P);
  g.bind("AVERAGE_T", k.AVERAGE_T);
  g.bind("AVERAGE_COMP", std::span<std::int32_t>(k.AVERAGE_COMP));
  g.bind("AVERAGE_RANS", std::span<std::int32_t>(k.AVERAGE_RANS));
  g.bind("RMS_T", k.RMS_T);
  g.bind("RMS_P", k.RMS_P);
  g.bind("RMS_COMP", std::span<std::int32_t>(k.RMS_COMP));
  g.bind("RMS_RANS", std::span<std::int32_t>(k.RMS_RANS));
  g.bind("RE_UVW_T", k.RE_UVW_T);
  g.bind("RE_UVW_RANS", std::span<std::int32_t>(k.RE_UVW_RANS));
  return g;
}

// Writes: the five tables, sized by the counts (none below 0) and all 0, and
// the switches at their start values.
void allocate_tables(int nransno, int ncomp) {
  const std::int64_t nc = std::max(ncomp, 0);
  const std::int64_t nr = std::max(nransno, 0);
  stat_ave_comp.allocate(runtime::bounds(nc));
  stat_rms_comp.allocate(runtime::bounds(nc));
  stat_ave_rans.allocate(runtime::bounds(nr));
  stat_rms_rans.allocate(runtime::bounds(nr));
  stat_re_rans.allocate(runtime::bounds(nr));
  stat_uvw = 1;
  stat_ave_p = 0;
  stat_ave_t = 0;
  stat_rms_t = 0;
  stat_rms_p = 0;
  stat_re_t = 0;
}

// Copies the first entries of a key into a table; a table longer than the
// key keeps 0 beyond the key's last position.
void copy_key(const table& key, runtime::farray<std::int32_t, 1>& t) {
  const std::int64_t n = std::min<std::int64_t>(t.extent(1), mkey);
  for (std::int64_t k = 1; k <= n; ++k) t(k) = key[static_cast<std::size_t>(k - 1)];
}

// Reads: the checked keys. Writes: every module value of the group.
void store(const Keys& k) {
  les_cs = k.CS;
  stat_nstart = k.NSTART;
  stat_uvw = k.UVW_AVE_RMS_RE;
  stat_ave_p = k.AVERAGE_P;
  stat_ave_t = k.AVERAGE_T;
  stat_rms_p = k.RMS_P;
  stat_rms_t = k.RMS_T;
  stat_re_t = k.RE_UVW_T;
  copy_key(k.AVERAGE_COMP, stat_ave_comp);
  copy_key(k.RMS_COMP, stat_rms_comp);
  copy_key(k.AVERAGE_RANS, stat_ave_rans);
  copy_key(k.RMS_RANS, stat_rms_rans);
  copy_key(k.RE_UVW_RANS, stat_re_rans);
}

// Ends the run after a switch-rule fault: the error stop in the solver, a
// plain stop with the same text in the preprocessor.
[[noreturn]] void stop_run() {
  if (control::pre_build()) runtime::stop_text("module_les", 1);
  error_stop(1, "module_les");
}

// Reads: the stored switches and RE_UVW_T, UVW_AVE_RMS_RE. Writes: the lines
// of a velocity correlation asked for without the velocity statistics, and
// then ends the run.
void check_switch_rules(const Keys& k, int eunit) {
  if (k.RE_UVW_T == 1 && k.UVW_AVE_RMS_RE == 0) {
    list(eunit, "### error : data error");
    list(eunit, "### reset [iuvw_ave_rms_re=1] in fort.1 while ", "[iuvwt_re=1]");
    stop_run();
  }
  for (std::int64_t i = 1; i <= stat_re_rans.extent(1); ++i) {
    if (stat_re_rans(i) == 1 && stat_uvw == 0) {
      list(eunit, "### error : data error");
      list(eunit, "### reset [iuvw_ave_rms_re=1] in fort.1 while ", "[iuvw_rans_re(i)=1]");
      stop_run();
    }
  }
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int nransno, int ncomp, int& ierr) {
  allocate_tables(nransno, ncomp);
  control::modutl_chkset('=', 1, counter, "(module_les)    (inputdata)");
  Keys k;
  k.CS = les_cs;
  ierr = 0;

  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  const int status = file.read(group_keys(k));
  if (status < 0) return;  // no group: the start values stay
  control::nml_errmsg0(eunit, status, "les", ierr);
  if (ierr == 0 && !(k.CS > 0.0)) {
    list(eunit, "### error : data error");
    list(eunit, "cs = ", k.CS);
    list(eunit, "it must be > 0");
    ierr = 1;
  }
  if (ierr != 0) {
    control::nml_closing(eunit, modtext);
    ierr = 1;
    return;
  }
  store(k);
  check_switch_rules(k, eunit);
}

void reset() {
  les_cs = 0.1;
  stat_nstart = 1000;
  stat_uvw = 1;
  stat_ave_p = 0;
  stat_ave_t = 0;
  stat_rms_t = 0;
  stat_rms_p = 0;
  stat_re_t = 0;
  for (auto* t : {&stat_ave_comp, &stat_rms_comp, &stat_ave_rans, &stat_rms_rans, &stat_re_rans})
    t->deallocate();
  counter = 0;
}

}  // namespace module_les
