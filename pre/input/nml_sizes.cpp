#include "pre/input/nml_sizes.hpp"

#include <cstdint>
#include <string_view>

#include "control/control_file.hpp"
#include "control/nml_check.hpp"
#include "control/units.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace {

using runtime::units::list;

struct Keys {
  std::int32_t MCELL = control::undef_i, MFACE = control::undef_i, MEDGE = control::undef_i,
               NCELL = control::undef_i, NVRTX = control::undef_i, NCOMP = control::undef_i,
               MVRTX = control::undef_i, MSSFBC = control::undef_i;
};

runtime::NamelistGroup group_keys(Keys& k) {
  runtime::NamelistGroup g("SIZES");
  g.bind("MCELL", k.MCELL);
  g.bind("MFACE", k.MFACE);
  g.bind("MEDGE", k.MEDGE);
  g.bind("NCELL", k.NCELL);
  g.bind("NVRTX", k.NVRTX);
  g.bind("NCOMP", k.NCOMP);
  g.bind("MVRTX", k.MVRTX);
  g.bind("MSSFBC", k.MSSFBC);
  return g;
}

// One check: a key still holding the marker is not given; a value below
// its bound is out of range. Writes the fault's lines and ierr := 1.
void check_at_least(int eunit, std::string_view name, std::int32_t value, std::int32_t bound, int& ierr) {
  if (value == control::undef_i) {
    list(eunit, "### error : data error");
    list(eunit, "lack of data : ", name);
    ierr = 1;
  } else if (value < bound) {
    list(eunit, "### error : data error");
    list(eunit, name, " =", value);
    list(eunit, "it must be >=", bound);
    ierr = 1;
  }
}

// Reads: the keys. Writes: the lines of every failed check, in order
// (NVRTX has no check of its own: MVRTX is checked against it).
void check_keys(int eunit, const Keys& k, int& ierr) {
  check_at_least(eunit, "mcell", k.MCELL, k.NCELL, ierr);
  check_at_least(eunit, "mface", k.MFACE, 1, ierr);
  check_at_least(eunit, "medge", k.MEDGE, 1, ierr);
  check_at_least(eunit, "ncell", k.NCELL, 1, ierr);
  check_at_least(eunit, "mvrtx", k.MVRTX, k.NVRTX, ierr);
  check_at_least(eunit, "mssfbc", k.MSSFBC, 1, ierr);
  check_at_least(eunit, "ncomp", k.NCOMP, 1, ierr);
}

}  // namespace

void nml_sizes(int ifli, int /*lunit*/, int eunit, pre::GridSizes& s, pre::GridCounts& c, int& ierr) {
  ierr = 0;
  Keys k;
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  const int status = file.read(group_keys(k));
  control::nml_errmsg0(eunit, status, "sizes", ierr);
  if (ierr == 0) check_keys(eunit, k, ierr);
  if (ierr != 0) {
    list(eunit, "(nml_sizes)");
    ierr = 1;
    return;
  }
  s.MCELL = k.MCELL;
  s.MVRTX = k.MVRTX;
  s.MFACE = k.MFACE;
  s.MEDGE = k.MEDGE;
  s.MSSFBC = k.MSSFBC;
  c.NCELL = k.NCELL;
  c.NVRTX = k.NVRTX;
  c.NCOMP = k.NCOMP;
}
