#include "module_scalar.hpp"

#include <array>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/error_stop.hpp"
#include "runtime/namelist.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_scalar {
namespace {

using runtime::units::list;

// Ends the run: the error stop in the solver, a plain stop with the same
// text in the preprocessor.
[[noreturn]] void stop_run(std::string_view text) {
  if (control::pre_build()) runtime::stop_text(text, 1);
  error_stop(1, text);
}

using Names = std::array<name20, mscalar>;

// Reads: the control file, from its cursor and, when no group stands after
// it, from its start. Writes: names (blank entries where not given). A bad
// group ends the run.
void read_group(int ifli, Names& names) {
  names.fill(name20());
  runtime::NamelistGroup g("SCALAR");
  g.bind("SCALAR_NAME", std::span<name20>(names));
  runtime::NamelistFile& file = control::control_file(ifli);
  int status = file.read(g);
  if (status < 0) {
    // The group may stand before the Eul2ph group, or that group may be absent.
    file.rewind();
    status = file.read(g);
  }
  if (status > 0) stop_run("reading error at &scalar");
}

struct List {
  std::vector<name20> names;
  int k = 0, eps = 0, alph1 = 0, alph2 = 0;  // 1-based positions, 0 when absent
};

// Reads: the switches and the user's names. Writes: the entries in list
// order with the positions of "K", "eps", "alph1" and "alph2".
List build_list(bool two_phase, bool ke, bool rsm, const Names& user) {
  List l;
  auto add = [&l](std::string_view name) {
    l.names.emplace_back(name);
    return static_cast<int>(l.names.size());
  };
  if (ke) {
    l.k = add("K");
    l.eps = add("eps");
  }
  if (rsm) {
    l.eps = add("eps");
    for (std::string_view n : {"uu", "vv", "ww", "uv", "uw", "vw"}) add(n);
  }
  if (two_phase) {
    l.alph1 = add("alph1");
    l.alph2 = add("alph2");
  }
  for (const name20& n : user)
    if (!n.is_blank()) add(n.view());
  return l;
}

// Writes: nrans, sclname and the module's positions.
void store(const List& l) {
  nrans = static_cast<std::int32_t>(l.names.size());
  try {
    sclname.allocate(nrans);
  } catch (const std::bad_alloc&) {
    stop_run("allocate error for [sclname]");
  }
  for (std::int32_t i = 1; i <= nrans; ++i) sclname(i) = l.names[static_cast<std::size_t>(i - 1)];
  ip_k = l.k > 0 ? l.k : 1;
  ip_eps = l.eps > 0 ? l.eps : 1;
  eps_on = l.eps > 0;
  ip_alph1 = l.alph1 > 0 ? l.alph1 : 1;
  ip_alph2 = l.alph2 > 0 ? l.alph2 : 1;
}

// Reads: nrans. Writes: the lines of a list length other than the solver's
// built-in count, then ends the run.
void check_built_count(int nransno, int eunit) {
  if (nrans == nransno) return;
  list(eunit, "  ###  ERR: nrans= ", nrans, " nransno= ", nransno);
  list(eunit, "  ###  MSG: Please contact your supportor");
  list(eunit, "  ###  MSG: Or, re-run prekstrv and ", "re-compile src_main");
  error_stop(1, "[nrans] NOT equal to [nransno]");
}

}  // namespace

// No once-only guard and no rewind before the first read.
void inputdata(int ifli, int lunit, int eunit, bool /*compressible*/, bool two_phase, bool ke, bool rsm,
               int& nrans_io, bool& scalar, int& ipalph1, int& ipalph2, int& ipk, int& ipe, int& ierr) {
  const int nransno = nrans_io;
  ipalph1 = ipalph2 = 0;
  ipk = ipe = 0;
  Names user;
  read_group(ifli, user);
  const List l = build_list(two_phase, ke, rsm, user);
  store(l);
  // "K" and "eps" are handed on for the KE model only.
  if (ke) {
    ipk = l.k;
    ipe = l.eps;
  }
  if (two_phase) {
    ipalph1 = l.alph1;
    ipalph2 = l.alph2;
  }
  if (!control::pre_build()) check_built_count(nransno, eunit);
  scalar_on = nrans >= 1;
  scalar = scalar_on;
  nrans_io = nrans;
  if (nrans > max_nrans) {
    list(lunit, "    ### ERR : Salar number cannot great than ", max_nrans);
    stop_run("module_scalar/inputdata");
  }
  ierr = 0;
}

void reset() {
  nrans = 0;
  sclname.deallocate();
  ip_k = ip_eps = ip_alph1 = ip_alph2 = 1;
  eps_on = false;
  scalar_on = false;
}

}  // namespace module_scalar
