#include "module_usersub.hpp"

#include <array>
#include <string_view>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/error_stop.hpp"
#include "control/nml_check.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_usersub {
namespace {

using runtime::units::list;

constexpr std::string_view modtext = "(module_usersub)    ";
constexpr std::array<std::string_view, 2> words = {"yes", "no"};
// Flag of each word code: yes 1, no 0.
constexpr std::array<std::int32_t, 2> flag_of_code = {1, 0};

struct Key {
  std::string_view name;  // in messages
  answer* value;
  std::int32_t* flag;
};
// In the order in which the answers are matched.
const std::array<Key, 9> keys = {{
    {"globle_output", &GLOBLE_OUTPUT, &usrsub_globle_output},
    {"output", &OUTPUT, &usrsub_output},
    {"inlet", &INLET, &usrsub_inlet},
    {"source_uvw", &SOURCE_UVW, &usrsub_source_uvw},
    {"initial", &INITIAL, &usrsub_initial},
    {"source_r", &SOURCE_R, &usrsub_source_r},
    {"source_t", &SOURCE_T, &usrsub_source_t},
    {"source_rans", &SOURCE_RANS, &usrsub_source_rans},
    {"source_fire", &SOURCE_FIRE, &usrsub_source_fire},
}};

runtime::NamelistGroup group_keys() {
  runtime::NamelistGroup g("USRSUB");
  g.bind("OUTPUT", OUTPUT);
  g.bind("INLET", INLET);
  g.bind("INITIAL", INITIAL);
  g.bind("SOURCE_UVW", SOURCE_UVW);
  g.bind("SOURCE_R", SOURCE_R);
  g.bind("SOURCE_T", SOURCE_T);
  g.bind("SOURCE_RANS", SOURCE_RANS);
  g.bind("GLOBLE_OUTPUT", GLOBLE_OUTPUT);
  g.bind("SOURCE_FIRE", SOURCE_FIRE);
  return g;
}

// A fault: the solver ends the run; the preprocessor writes the closing
// line and returns ierr 1 to its control-file pass.
void fail(int eunit, int& ierr) {
  if (!control::pre_build()) error_stop(1, "module_usersub/inputdata");
  control::nml_closing(eunit, modtext);
  ierr = 1;
}

// Reads: the nine answers. Writes: codes(i) of keys[i], or the lines of the
// first answer that is blank, unknown or ambiguous (later ones are not
// matched); false then.
bool match_answers(std::array<int, 9>& codes, int eunit) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string_view value = keys[i].value->view();
    codes[i] = control::nml_keyword(value, words, 3);
    int ierr = 0;
    control::nml_chkchr0(eunit, keys[i].name, value, codes[i], ierr);
    if (ierr != 0) return false;
  }
  return true;
}

// Writes: the flags from the codes; the preprocessor keeps no fire-wall flag.
void set_flags(const std::array<int, 9>& codes) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (control::pre_build() && keys[i].flag == &usrsub_source_fire) continue;
    *keys[i].flag = flag_of_code[static_cast<std::size_t>(codes[i] - 1)];
  }
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, bool has_firewall, int& ierr) {
  const bool pre = control::pre_build();
  usrsub_output = usrsub_inlet = usrsub_source_uvw = usrsub_initial = 0;
  usrsub_source_r = usrsub_source_t = usrsub_source_rans = usrsub_source_fire = 0;
  control::modutl_chkset('=', 1, counter, "(module_usersub)    (inputdata)");
  if (pre) ierr = 0;
  for (const Key& k : keys) *k.value = "";

  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  const int status = file.read(group_keys());
  if (status < 0) return;  // no group: every flag 0, no fire-wall test
  int read_err = 0;
  control::nml_errmsg0(eunit, status, "usrsub", read_err);
  if (read_err != 0) return fail(eunit, ierr);
  std::array<int, 9> codes{};
  if (!match_answers(codes, eunit)) return fail(eunit, ierr);
  set_flags(codes);

  if (pre || !has_firewall || usrsub_source_fire != 0) return;
  list(eunit, " ### ERR: fire wall must use user subroutine");
  list(eunit, " ### MSG: set [source_fire='yes'] ");
  list(eunit, " ### MSG: compile user sub. [usrsrc_fire]");
  error_stop(1, " module_usersub");
}

void reset() {
  for (const Key& k : keys) {
    *k.value = "";
    *k.flag = 0;
  }
  counter = 0;
}

}  // namespace module_usersub
