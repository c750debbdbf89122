// The counted value checks of the material groups and the transport report.
#include <string>
#include <vector>

#include "control/module_material.hpp"
#include "control/nml_check.hpp"
#include "control/units.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"

namespace module_material {
namespace {

using Items = std::vector<runtime::fmt::Item>;

// One phase's keys by name: the first phase, or the second with suffix "2"
// ("mu2", "t02", "c2", "Prandtl2", "Schmidt2").
struct PhaseNames {
  std::string_view mu, t0, c, prandtl, schmidt;
};
// The key text goes into each check, so a fault is reported under the spelling of the phase it
// belongs to.
constexpr PhaseNames phase1{"mu", "t0", "c", "Prandtl", "Schmidt"};
constexpr PhaseNames phase2{"mu2", "t02", "c2", "Prandtl2", "Schmidt2"};

// A key without a default: the given-check, then the range check when given.
void given_and_positive(std::string_view key, double value, int i, int eunit, int& ierr) {
  // A true result means the value is missing, so the range test is skipped and a missing key is
  // not tested twice.
  if (!mat_chk_given(key, value, i, eunit, ierr)) mat_chk_positive(key, value, i, eunit, ierr);
}

// Runs its checks in sequence without stopping at a fault, so one call can report several, all
// through the same ierr.
void sutherland(const PhaseNames& n, const PhaseValues& v, int i, int eunit, int& ierr) {
  given_and_positive(n.mu, v.mu, i, eunit, ierr);
  given_and_positive(n.t0, v.t0, i, eunit, ierr);
  // The constant only has to be given; its sign is not tested here.
  mat_chk_given(n.c, v.c, i, eunit, ierr);
  // Prandtl and Schmidt go straight to the range test, with no test for a missing value.
  mat_chk_positive(n.prandtl, v.prandtl, i, eunit, ierr);
  mat_chk_positive(n.schmidt, v.schmidt, i, eunit, ierr);
}

// The viscosity does not depend on temperature in this model, so t0 and c are not looked at and
// may be unset.
void constant(const PhaseNames& n, const PhaseValues& v, int i, int eunit, int& ierr) {
  given_and_positive(n.mu, v.mu, i, eunit, ierr);
  mat_chk_positive(n.prandtl, v.prandtl, i, eunit, ierr);
  mat_chk_positive(n.schmidt, v.schmidt, i, eunit, ierr);
}

// Writes the records of one format.
void put(int unit, std::string_view fmt, const Items& items) {
  runtime::units::write(unit, runtime::fmt::format(fmt, items));
}

// The parentheses matter: with braces the string would hold two characters, code 80 and a dash,
// instead of 80 dashes.
const std::string dash_line(80, '-');

void print_constant(int lunit, const FluidRow& row) {
  // Viscosity needs the exponent form: 1.8E-05 would print as 0.000 under F10.3.
  put(lunit, "(3X,A,E10.3,A)", {std::string("viscosity [Pa s]         : "), row.mu, std::string(" (mu0)")});
  put(lunit, "(3X,A,F10.3,A)", {std::string("Schmidt number           : "), row.schmidt, std::string(" (Sc)")});
  put(lunit, "(3X,A,F10.3,A)", {std::string("Prandtl number           : "), row.prandtl, std::string(" (Pr)")});
  put(lunit, "(5X,A)", {std::string("viscosity    : m = mu0")});
  put(lunit, "(5X,2A)", {std::string("conductivity : l = Cp*m/Pr"), std::string("  (Cp:isopiestic specific heat)")});
  put(lunit, "(5X,2A)", {std::string("diffusivity  : D = m/(r*Sc)"), std::string("  (r:mass density)")});
}

// Prints neither mu nor Schmidt from the row, since the formulas below build viscosity and
// diffusivity from a, Pr and Le.
void print_simplified(int lunit, const FluidRow& row) {
  put(lunit, "(3X,A,F10.3,A)", {std::string("Prandtl number           : "), row.prandtl, std::string(" (Pr)")});
  put(lunit, "(5X,A)", {std::string("viscosity    : m = a*Pr")});
  put(lunit, "(5X,2A)", {std::string("conductivity : l = a*Cp"), std::string("  (Cp:isopiestic specific heat)")});
  put(lunit, "(5X,2A)",
      {std::string("diffusivity  : D = a/(r*Le)"), std::string("  (r:mass density, Le:Lewis number)")});
  // At T = 298 the ratio is 1 and a is 2.58e-5, so Pr = 0.7 gives a viscosity of about 1.81e-5.
  put(lunit, "(10X,A)", {std::string("a = 2.58e-5*(T/298)^0.7")});
}

}  // namespace

// Passes undef_d as the mark of a key not given. The result is true when the value is missing, not
// when it is present.
bool mat_chk_given(std::string_view key, double value, int i, int eunit, int& ierr) {
  return control::nml_lackdata(key, value, control::undef_d, i, eunit, ierr);
}

bool mat_chk_positive(std::string_view key, double value, int i, int eunit, int& ierr) {
  return control::nml_chkgt(key, value, 0.0, i, eunit, ierr);
}

void chk_sutherland(const PhaseValues& v, int i, int eunit, int& ierr) { sutherland(phase1, v, i, eunit, ierr); }
void chk_constant(const PhaseValues& v, int i, int eunit, int& ierr) { constant(phase1, v, i, eunit, ierr); }
// Tests nothing and leaves ierr as it was; the parameter list matches the other model checks.
void chk_simplified(const PhaseValues& /*v*/, int /*i*/, int /*eunit*/, int& /*ierr*/) {}
void chk_sutherland2(const PhaseValues& v, int i, int eunit, int& ierr) { sutherland(phase2, v, i, eunit, ierr); }
void chk_constant2(const PhaseValues& v, int i, int eunit, int& ierr) { constant(phase2, v, i, eunit, ierr); }
void chk_simplified2(const PhaseValues& /*v*/, int /*i*/, int /*eunit*/, int& /*ierr*/) {}

std::int32_t logical_to_int(bool b) { return b ? 1 : 0; }

// The printed law returns mu0 at T = T0, where both factors become 1; C is added to temperatures,
// so it is in kelvin too.
void print_sutherland(int lunit, const FluidRow& row) {
  put(lunit, "(3X,A,E10.3,A)", {std::string("viscosity at 'T0' [Pa s] : "), row.mu, std::string(" (mu0)")});
  put(lunit, "(3X,A,F10.3,A)", {std::string("temperature [K]          : "), row.t0, std::string(" (T0)")});
  put(lunit, "(3X,A,F10.3,A)", {std::string("constant value           : "), row.c, std::string(" (C)")});
  put(lunit, "(3X,A,F10.3,A)", {std::string("Schmidt number           : "), row.schmidt, std::string(" (Sc)")});
  put(lunit, "(3X,A,F10.3,A)", {std::string("Prandtl number           : "), row.prandtl, std::string(" (Pr)")});
  put(lunit, "(5X,2A)",
      {std::string("viscosity    : m = mu0*(T0+C)/(T+C)*(T/T0)^(3/2)"), std::string("  (T:temperature)")});
  put(lunit, "(5X,2A)", {std::string("conductivity : l = Cp*m/Pr"), std::string("  (Cp:isopiestic specific heat)")});
  put(lunit, "(5X,2A)", {std::string("diffusivity  : D = m/(r*Sc)"), std::string("  (r:mass density)")});
}

// Reads: nflud and the rows of fluid_mat. Writes: the report, one entry per
// row numbered by its row (not by IMAT_U).
void print_transport(int lunit) {
  put(lunit, "(1X,A)", {dash_line});
  // Rows count from 1; with nflud at 0 the report is the dashed line alone.
  for (std::int32_t b = 1; b <= nflud; ++b) {
    const FluidRow& row = fluid_mat(b);
    put(lunit, "(1X,A,I3)", {std::string("Domain number              : "), std::int64_t{b}});
    // Codes count from 1 and the word list from 0, so code 3 picks entry 2.
    const int code = row.muopt_code;
    // A row always holds a checked code; a blank word covers a row never stored.
    std::string word = code >= 1 && code <= 3 ? std::string(muopt_words[static_cast<std::size_t>(code - 1)]) : "";
    // Also gives the blank word its full width, so the record keeps the same length for any code.
    word.resize(muopt_width, ' ');  // the list's field, trailing blanks included
    put(lunit, "(1X,2A)", {std::string("transport model            : "), word});
    // At most one of the three tests holds; a code outside 1 to 3 prints no parameter block.
    if (code == 1) print_sutherland(lunit, row);
    if (code == 2) print_constant(lunit, row);
    if (code == 3) print_simplified(lunit, row);
  }
}

}  // namespace module_material
