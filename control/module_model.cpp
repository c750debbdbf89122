#include "module_model.hpp"

#include <string_view>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/error_stop.hpp"
#include "control/nml_check.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_model {
namespace {

using runtime::units::list;

constexpr std::string_view modtext = "(module_model)    ";

// Codes are the word's position less 1.
constexpr std::string_view flow_words[] = {"incompressible", "zero-Mach", "compressible"};
constexpr std::size_t flow_width = 14;
constexpr std::string_view turb_words[] = {"no", "KE", "SLES", "DLES", "LLES", "DNS", "RSM"};
constexpr std::size_t turb_width = 4;
constexpr std::int32_t turb_ke = 1;
constexpr std::int32_t turb_rsm = 6;

// Writes: the keys' values before the read.
void set_defaults() {
  FLOW = "";
  TRBMDL = "";
  cal_tys = 1;
  cal_t = 1;
  cal_reac = 1;
}

// Keys of the group in the group's order; PREF and CELLREF exist only in
// the preprocessor's build.
runtime::NamelistGroup group_keys() {
  runtime::NamelistGroup g("MODEL");
  g.bind("FLOW", FLOW);
  g.bind("TRBMDL", TRBMDL);
  if (control::pre_build()) {
    g.bind("PREF", PREF);
    g.bind("CELLREF", CELLREF);
  }
  g.bind("CAL_TYS", cal_tys);
  g.bind("CAL_T", cal_t);
  g.bind("CAL_REAC", cal_reac);
  return g;
}

// Reads: FLOW and TRBMDL. Writes: flow_type, turb_model, or the word reports
// of both keys. Returns false when either word is refused.
bool match_words(int eunit) {
  const int flow_code = control::nml_keyword(FLOW.view(), flow_words, flow_width);
  const int turb_code = control::nml_keyword(TRBMDL.view(), turb_words, turb_width);
  int flow_err = 0;
  int turb_err = 0;
  control::nml_chkchr0(eunit, "flow", FLOW.view(), flow_code, flow_err);
  control::nml_chkchr0(eunit, "trbmdl", TRBMDL.view(), turb_code, turb_err);
  if (flow_err != 0 || turb_err != 0) return false;
  flow_type = flow_code - 1;
  turb_model = turb_code - 1;
  return true;
}

// Reads: turb_model. Writes: the three switches returned to the driver, and
// in the preprocessor's build nrans and ke_or_rsm.
void set_switches(bool& compressible, bool& ke, bool& rsm, int& nrans) {
  compressible = flow_type != 0;
  ke = turb_model == turb_ke;
  rsm = turb_model == turb_rsm;
  if (!control::pre_build()) return;
  if (ke) nrans = 2;
  if (rsm) nrans = 7;
  ke_or_rsm = ke || rsm;
}

bool zero_or_one(std::int32_t v) { return v == 0 || v == 1; }

// Reads: cal_tys, cal_t, cal_reac. Writes: the line of the first key that is
// neither 0 nor 1, then ends the run (the solver's build). The preprocessor's
// build tests CAL_TYS only and returns false after its line.
bool check_switch_keys(int eunit) {
  if (control::pre_build()) {
    if (zero_or_one(cal_tys)) return true;
    list(eunit, "    ### EER: [cal_tys] MUST be 1 or 0 ");
    return false;
  }
  struct Key {
    std::int32_t value;
    std::string_view line;
  };
  const Key keys[] = {{cal_tys, "    ### EER: [cal_tys] MUST be 1 or 0 "},
                      {cal_t, "    ### EER: [cal_t] MUST be 1 or 0 "},
                      {cal_reac, "    ### EER: [cal_reac] MUST be 1 or 0 "}};
  for (const Key& k : keys) {
    if (zero_or_one(k.value)) continue;
    list(eunit, k.line);
    error_stop(1, "module_model");
  }
  return true;
}

// Reads: cal_tys, cal_t, cal_reac. Writes: t_on, reac_on, tys_on.
void derive_equations() {
  reac_on = cal_reac == 1;
  t_on = cal_t == 1 || cal_reac == 1;
  tys_on = t_on ? 1 : cal_tys;
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, bool& compressible, bool& ke, bool& rsm, int& nrans,
               int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_model)    (inputdata)");
  ierr = 0;
  set_defaults();
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  control::nml_errmsg0(eunit, file.read(group_keys()), "model", ierr);
  if (ierr != 0 || !match_words(eunit)) {
    control::nml_closing(eunit, modtext);
    ierr = 1;
    return;
  }
  set_switches(compressible, ke, rsm, nrans);
  if (!check_switch_keys(eunit)) {
    control::nml_closing(eunit, modtext);
    ierr = 1;
    return;
  }
  if (!control::pre_build()) derive_equations();
}

void reset() {
  set_defaults();
  flow_type = 0;
  turb_model = 0;
  t_on = false;
  reac_on = false;
  tys_on = 0;
  PREF = 0.0;
  CELLREF = 0;
  ke_or_rsm = false;
  counter = 0;
}

}  // namespace module_model
