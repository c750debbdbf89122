#include <string>

#include "control/module_model.hpp"
#include "control/units.hpp"
#include "pre/lists/boundary_domains.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/stages.hpp"

namespace pre {
namespace {

using namespace module_boundary;
using runtime::units::list;

// One report of a condition that is missing (`what` " is not ") or
// forbidden (" can not "): serial with the names in square brackets.
void report(int side, std::int32_t cell, std::string_view quantity, bool missing, Pass pass) {
  const int eu = control::err_unit;
  const bool serial = pass == Pass::serial;
  const std::string open = serial ? "[" : "", close = serial ? "]" : "";
  list(eu, "### error : data error");
  list(eu, "boundary condition for " + open, quantity, close + (missing ? " is not " : " can not "),
       missing ? "specified on " + open : "be specified on " + open, side == 1 ? "fluid" : "solid", close + " face");
  list(eu, "cell no. =", cell);
}

}  // namespace

void bc_check_specified(int& ierr, int side, std::int32_t value, std::int32_t cell, std::string_view quantity,
                        Pass pass) {
  if (value != kind_unset) return;
  report(side, cell, quantity, true, pass);
  ierr = 1;
}

void bc_check_unspecified(int& ierr, int side, std::int32_t value, std::int32_t cell, std::string_view quantity,
                          Pass pass) {
  if (value == kind_unset) return;
  report(side, cell, quantity, false, pass);
  ierr = 1;
}

// Reads c.NFACE, g.lbface, g.lcface, g.lvface, g.lacell, the kind table
// and the turbulence model.
// Each face of a domain (positive side only; periodic, symmetric and
// touch-inlet domains skipped) is tested by the material of its first cell:
// fluid, a wall or interface (serial: also any kind but inlet, outlet,
// static and stagnation; per CPU: any kind but inlet and outlet) needs
// velocity, temperature, mass fraction and, with a RANS model, RANS; solid
// needs temperature and, unless an interface, no velocity (an inlet
// counts), pressure (an outlet counts), mass fraction or RANS. All of a
// face's reports come before its closing lines, and the first faulty face
// ends the check.
void bc_check(const GridSizes&, const GridCounts& c, const GridArrays& g, Pass pass, int& ierr) {
  const bool serial = pass == Pass::serial;
  const bool rans = module_model::ke_or_rsm;
  const int eu = control::err_unit;
  ierr = 0;
  for (std::int32_t f = 1; f <= c.NFACE; ++f) {
    const std::int32_t t = g.lbface(1, f);
    if (t <= 0) continue;
    const std::int32_t kind = domain_kind(t);
    if (kind == kind_periodic || kind == kind_symmetric || kind == kind_touchinlet) continue;
    const std::int32_t ic = g.lcface(1, f), m = g.lacell(ic);
    auto row = [t](int r) { return bc_kind_table(r, t); };
    int bad = 0;
    if (m > 0) {
      const bool exempt =
          kind == kind_inlet || kind == kind_outlet || (serial && (kind == kind_static || kind == kind_stagnation));
      if (!exempt) {
        bc_check_specified(bad, 1, row(1), ic, "velocity", pass);
        bc_check_specified(bad, 1, row(2), ic, "temperature", pass);
        bc_check_specified(bad, 1, row(3), ic, "mass fraction", pass);
        if (rans) bc_check_specified(bad, 1, row(4), ic, "RANS", pass);
      }
    } else if (m < 0) {
      bc_check_specified(bad, 2, row(2), ic, "temperature", pass);
      if (kind != kind_interface) {
        bc_check_unspecified(bad, 2, kind == kind_inlet ? kind : row(1), ic, "velocity", pass);
        bc_check_unspecified(bad, 2, kind == kind_outlet ? kind : kind_unset, ic, "pressure", pass);
        bc_check_unspecified(bad, 2, row(3), ic, "mass fraction", pass);
        if (rans) bc_check_unspecified(bad, 2, row(4), ic, "RANS", pass);
      }
    }
    if (bad == 0) continue;
    face_record(eu, "vertices of the face 1=", face_of(g.lvface, f));
    list(eu, "boundary condition no. =", t);
    list(eu, serial ? "(bc_check)" : "(bc_check_hpc)");
    ierr = 1;
    return;
  }
}

}  // namespace pre

void bc_check(const GridSizes& s, const GridCounts& c, const GridArrays& g, int& ierr) {
  pre::bc_check(s, c, g, pre::Pass::serial, ierr);
}
