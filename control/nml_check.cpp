/*
 * Checks what the control-file readers take in and writes the messages for what is wrong.
 * nml_keyword turns an option word into a code, and nml_chkchr0 reports such a code when it is not
 * above 0. Only modutl_chkset ends the program; the other checks hand a fault back through ierr or
 * a fault count. nml_errmsg0, nml_chkchr0 and nml_chksiz set ierr to 0 on entry, so a caller must
 * test it after each of them, before the next call wipes an earlier fault.
 */
#include "nml_check.hpp"

#include <string>

#include "control/build.hpp"
#include "control/error_stop.hpp"
#include "runtime/fstr.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace control {

using runtime::units::console;
using runtime::units::list;

// The caller owns the counter, and mode '=' raises it before comparing. With expected 1 and a
// counter at 0, the first call passes and the second finds 2 and ends the program.
void modutl_chkset(char mode, int expected, int& counter, std::string_view modtext) {
  bool pass = false;
  if (mode == '=') {
    ++counter;
    pass = counter == expected;
  } else {
    pass = counter >= expected;
  }
  if (pass) return;
  list(console, "### program error -1- ", modtext, "(modutl_chkset)");
  list(console, "id,jset,iset=", std::string(1, mode), expected, counter);
  if (pre_build()) runtime::stop(999);
  error_stop(1, "modutl_setnow");
}

void nml_errmsg0(int unit, int status, std::string_view group, int& ierr) {
  ierr = 0;
  if (status == 0) return;
  // Follows the Fortran iostat convention: negative is end of file, positive a read error.
  list(unit, status < 0 ? "### error : end of file" : "### error : read error");
  list(unit, "namelist = ", group);
  list(unit, "iostat =", status);
  list(unit, "(nml_errmsg0)");
  ierr = 1;
}

namespace {
// Character k (0-based) of a word blank-padded to `width`.
char padded(std::string_view w, std::size_t k) { return k < w.size() ? w[k] : ' '; }

bool blank_prefix(std::string_view s, std::size_t m) {
  for (std::size_t k = 0; k < m; ++k)
    if (padded(s, k) != ' ') return false;
  return true;
}
}  // namespace

// Compares only the first m characters, m being the shorter of the trimmed value and the trimmed
// first word, so the length of words[0] limits how much of a value counts. With the words "no" and
// "yes", the value "yes" gives m = 2, and "ye" selects code 2.
int nml_keyword(std::string_view value, std::span<const std::string_view> words, std::size_t width) {
  if (words.empty()) return 0;
  const std::size_t first = std::min(runtime::len_trim(words[0]), width);
  const std::size_t m = std::min(runtime::len_trim(value), first);
  if (blank_prefix(value, m)) return 0;
  int code = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view w = words[i].substr(0, std::min(words[i].size(), width));
    // A blank entry cannot be chosen but still holds its place, so the codes of later words do not
    // shift.
    if (blank_prefix(w, m)) continue;
    bool match = true;
    for (std::size_t k = 0; k < m; ++k) {
      if (value[k] == ' ') break;
      if (value[k] != padded(w, k)) {
        match = false;
        break;
      }
    }
    if (!match) continue;
    // A second match settles the answer as ambiguous, whatever words follow.
    if (code != 0) return -1;
    code = static_cast<int>(i) + 1;
  }
  return code;
}

void nml_chkchr0(int unit, std::string_view key, std::string_view value, int code, int& ierr) {
  ierr = 0;
  if (code > 0) return;
  list(unit, "### error : data error");
  // Code 0 stands for a blank value as well as an unknown word, so the value is looked at again to
  // tell them apart.
  if (runtime::len_trim(value) == 0) {
    list(unit, "lack of data : ", key);
  } else {
    list(unit, key, " = ", value);
    list(unit, code == 0 ? "unknown word" : "ambiguous word");
  }
  list(unit, "(nml_chkchr0)");
  ierr = 1;
}

void nml_chksiz(int unit, std::string_view limname, int limit, int required,
                std::string_view routine, int& ierr) {
  ierr = 0;
  if (required <= limit) return;
  list(unit, "### error : parameter error");
  list(unit, limname, " =", limit);
  list(unit, "it must be >=", required);
  list(unit, "reset ", limname, " in ", routine);
  list(unit, "(nml_chksiz)");
  ierr = 1;
}

// Leaves ierr alone when the name is given, so several calls can share one ierr that the caller
// has set to 0.
void nml_chkblank(std::string_view name, std::string_view key, int& ierr) {
  if (runtime::len_trim(name) != 0) return;
  list(console, "### error : data error");
  list(console, "lack of data : ", key);
  ierr = 1;
}

// The comparison is exact, so the marker must be the very value the field was preset to.
bool nml_lackdata(std::string_view key, double value, double marker, int number, int unit, int& nerr) {
  if (value != marker) return false;
  list(unit, "### error : data error");
  list(unit, "lack of data '", key, "' in no.", number);
  ++nerr;
  return true;
}

namespace {
// Takes the outcome of a comparison already made. A NaN value fails both > and >=, so it is
// reported as a fault.
bool bound_check(bool pass, std::string_view rule, std::string_view key, double value, double bound,
                 int number, int unit, int& nerr) {
  if (pass) return true;
  list(unit, "### error : data error");
  list(unit, "'", key, "' =", value, " in no.", number);
  list(unit, rule, bound);
  ++nerr;
  return false;
}
}  // namespace

bool nml_chkgt(std::string_view key, double value, double bound, int number, int unit, int& nerr) {
  return bound_check(value > bound, "it must be > ", key, value, bound, number, unit, nerr);
}

bool nml_chkge(std::string_view key, double value, double bound, int number, int unit, int& nerr) {
  return bound_check(value >= bound, "it must be >= ", key, value, bound, number, unit, nerr);
}

void nml_closing(int unit, std::string_view modtext, std::string_view routine) {
  list(unit, modtext, routine);
}

}  // namespace control
