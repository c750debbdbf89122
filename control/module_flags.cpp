#include "module_flags.hpp"

#include <span>
#include <string_view>

#include "control/control_file.hpp"
#include "control/nml_check.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_flags {
namespace {

using runtime::units::list;

constexpr std::string_view modtext = "(module_flags)    ";

// Codes are the word's position less 1.
constexpr std::string_view scheme_words[] = {"explicit", "implicit", "adamsbfh",
                                             "moultons", "cranknic", "rungekta"};
constexpr std::size_t scheme_width = 8;
constexpr std::string_view intrv_words[] = {"face", "center"};
constexpr std::size_t intrv_width = 6;
constexpr std::int32_t implicit = 1;

// Writes: the keys' values before the read.
void set_defaults() {
  INTEG_VV = "";
  INTEG_TY = "";
  INTEG_KE = "";
  INTRV = "face";
}

runtime::NamelistGroup group_keys() {
  runtime::NamelistGroup g("FLAGS");
  g.bind("INTEG_VV", INTEG_VV);
  g.bind("INTEG_TY", INTEG_TY);
  g.bind("INTEG_KE", INTEG_KE);
  g.bind("INTRV", INTRV);
  return g;
}

// Reads: the key's value. Writes: code (the word's position) or the word's
// report. Returns false when the word is refused.
bool match(int eunit, std::string_view key, const word10& value, std::span<const std::string_view> words,
           std::size_t width, int& code) {
  code = control::nml_keyword(value.view(), words, width);
  int err = 0;
  control::nml_chkchr0(eunit, key, value.view(), code, err);
  return err == 0;
}

// Reads: INTEG_VV, INTEG_TY, INTEG_KE (with the scalar switch), INTRV.
// Writes: the three positions of the scheme words, or the reports of the
// refused words. Both momentum and temperature words are reported before
// the reader gives up.
bool match_words(int eunit, bool scalar, int& vv, int& ty, int& ke) {
  const bool vv_ok = match(eunit, "integ_vv", INTEG_VV, scheme_words, scheme_width, vv);
  const bool ty_ok = match(eunit, "integ_ty", INTEG_TY, scheme_words, scheme_width, ty);
  if (!vv_ok || !ty_ok) return false;
  ke = 1;  // "explicit" without extra transported quantities
  if (scalar && !match(eunit, "integ_ke", INTEG_KE, scheme_words, scheme_width, ke)) return false;
  int interpolation = 0;
  return match(eunit, "intrv", INTRV, intrv_words, intrv_width, interpolation);
}

// Writes: the warning of a scheme that the equation does not have.
void warn_implicit(int eunit, std::string_view key) {
  list(eunit);
  list(eunit, "      ??? WARNING ???");
  list(eunit, "      ");
  list(eunit, key, " is switch to be [implicit] ");
}

// Reads and writes: integ_ty, integ_ke. Schemes 2 to 5 become implicit,
// tested scheme by scheme, the temperature key before the extra-quantity key.
void replace_schemes(int eunit) {
  for (std::int32_t scheme = 2; scheme <= 5; ++scheme) {
    if (integ_ty == scheme) {
      warn_implicit(eunit, "[integ_ty]");
      integ_ty = implicit;
    }
    if (integ_ke == scheme) {
      warn_implicit(eunit, "[integ_ke]");
      integ_ke = implicit;
    }
  }
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, bool scalar, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_flags)    (inputdata)");
  ierr = 0;
  set_defaults();
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  control::nml_errmsg0(eunit, file.read(group_keys()), "flags", ierr);
  int vv = 0;
  int ty = 0;
  int ke = 0;
  if (ierr != 0 || !match_words(eunit, scalar, vv, ty, ke)) {
    control::nml_closing(eunit, modtext);
    ierr = 1;
    return;
  }
  integ_vv = vv - 1;
  integ_ty = ty - 1;
  integ_ke = ke - 1;
  replace_schemes(eunit);
  intrv = 0;
}

void reset() {
  set_defaults();
  integ_vv = 0;
  integ_ty = 0;
  integ_ke = 0;
  intrv = 0;
  counter = 0;
}

}  // namespace module_flags
