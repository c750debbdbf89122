#include "module_rans.hpp"

#include <new>
#include <stdexcept>
#include <string_view>

#include "control/control_file.hpp"
#include "control/nml_check.hpp"
#include "control/units.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_rans {
namespace {

using runtime::units::list;

constexpr std::string_view modtext = "(module_rans)       ";
constexpr std::string_view routine = "(inputke)";

// The two lower limits are the reader's own; the constants are read
// straight into the module.
struct Keys {
  double KLOW = control::undef_d;
  double EPSLOW = control::undef_d;
};

runtime::NamelistGroup group_keys(Keys& k) {
  runtime::NamelistGroup g("KEMODEL");
  g.bind("KLOW", k.KLOW);
  g.bind("EPSLOW", k.EPSLOW);
  g.bind("CEP1", CEP1);
  g.bind("CEP2", CEP2);
  g.bind("CEP3", CEP3);
  g.bind("CMU", CMU);
  g.bind("SGMK", SGMK);
  g.bind("SGME", SGME);
  return g;
}

// Reads: nransno and, with the KE model, the places of k and epsilon, which
// index the tables. Writes: the lines of a place outside 1..nransno.
bool check_places(int nransno, bool ke, int ipk, int ipe, int eunit) {
  if (!ke) return true;
  const struct {
    std::string_view item;
    int place;
  } places[] = {{"position of K =", ipk}, {"position of eps =", ipe}};
  for (const auto& p : places) {
    if (p.place >= 1 && p.place <= nransno) continue;
    list(eunit, "### error : data error");
    list(eunit, p.item, p.place, "it must be >= 1 and <= nransno =", nransno);
    return false;
  }
  return true;
}

// Writes: rans_min (all 0.0) and rans_sgm (all 1.0) with nransno entries.
// Returns false when they cannot be allocated.
bool make_tables(int nransno) {
  try {
    rans_min.allocate(runtime::bounds(nransno));
    rans_sgm.allocate(runtime::bounds(nransno));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  rans_min.fill(0.0);
  rans_sgm.fill(1.0);
  return true;
}

bool given(std::string_view key, double value, int eunit) {
  if (value != control::undef_d) return true;
  list(eunit, "### error : data error");
  list(eunit, "lack of data : ", key);
  return false;
}

// The rule lines of one value; the rules are pass tests, so a NaN fails.
bool rule(bool pass, std::string_view item, double value, std::string_view bound, int eunit) {
  if (pass) return true;
  list(eunit, "### error : data error");
  list(eunit, item, value);
  list(eunit, bound);
  return false;
}
bool positive(std::string_view item, double value, int eunit) {
  return rule(value > 0.0, item, value, "it must be > 0", eunit);
}
bool not_negative(std::string_view item, double value, int eunit) {
  return rule(value >= 0.0, item, value, "it must be >= 0", eunit);
}

// Reads: KLOW, EPSLOW and the module's constants. Writes: the lines of the
// first fault. Returns false after a fault.
bool check_values(const Keys& k, int eunit) {
  return given("klow", k.KLOW, eunit) && positive("klow = ", k.KLOW, eunit) &&
         given("epslow", k.EPSLOW, eunit) && positive("epslow = ", k.EPSLOW, eunit) &&
         not_negative("cep1 = ", CEP1, eunit) && not_negative("cep2 = ", CEP2, eunit) &&
         not_negative("cep3 = ", CEP3, eunit) && not_negative("cmu = ", CMU, eunit) &&
         positive("sgmk = ", SGMK, eunit) && positive("sgme = ", SGME, eunit);
}

}  // namespace

void inputke(int ifli, int /*lunit*/, int eunit, int nransno, bool ke, int ipk, int ipe, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_rans)       (inputke)");
  ierr = 0;
  if (!ke && nransno < 1) return;  // nothing to read: no tables
  if (!check_places(nransno, ke, ipk, ipe, eunit) || !make_tables(nransno)) {
    control::nml_closing(eunit, modtext, routine);
    ierr = 1;
    return;
  }
  Keys k;
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  control::nml_errmsg0(eunit, file.read(group_keys(k)), "kemodel", ierr);
  if (ierr != 0 || !check_values(k, eunit)) {
    control::nml_closing(eunit, modtext, routine);
    ierr = 1;
    return;
  }
  if (ke) {
    rans_min(ipk) = k.KLOW;
    rans_min(ipe) = k.EPSLOW;
    rans_sgm(ipk) = SGMK;
    rans_sgm(ipe) = SGME;
  }
}

void reset() {
  CEP1 = 1.45;
  CEP2 = 1.9;
  CEP3 = 1.45;
  CMU = 0.09;
  SGMK = 1.4;
  SGME = 1.3;
  rans_min.deallocate();
  rans_sgm.deallocate();
  counter = 0;
}

}  // namespace module_rans
