#include "control/units.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/stages.hpp"

namespace pre {
namespace {

using runtime::units::list;

bool opposite_signs(std::int32_t a, std::int32_t b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

}  // namespace

// Reads c.NFACE, c.NCELL, g.lvface, g.lcface, g.lbface; sets g.lacell of
// the dummy cells (the material of the cell each one closes).
// A boundary face needs a domain (serial only), an inner face must have
// none, and no inner face may separate a fluid cell from a solid cell. The
// first fault ends the check.
void list_facechk(const GridSizes&, const GridCounts& c, GridArrays& g, Pass pass, int& ierr) {
  const bool serial = pass == Pass::serial;
  const int eu = control::err_unit;
  auto fail = [&](const char* error, const char* text1, const char* text2, std::int32_t f) {
    list(eu, error);
    list(eu, text1, text2);
    face_record(eu, "vertices of the face =", face_of(g.lvface, f));
  };
  const char* closing = serial ? "(list_facechk)" : "(list_facechk_hpc)";
  for (std::int32_t f = 1; f <= c.NFACE; ++f) {
    const std::int32_t c1 = g.lcface(1, f), c2 = g.lcface(2, f);
    if (c2 > c.NCELL) {
      if (serial && g.lbface(1, f) == 0) {
        fail(" ### error : data error", "no boundary condtion is specified ", "for boundary face", f);
        list(eu, "cell no. who has the face =", c1);
        list(eu, closing);
        ierr = 1;
        return;
      }
      g.lacell(c2) = g.lacell(c1);
    } else if (g.lbface(1, f) != 0) {
      fail(serial ? " ### error : data error" : "### error 2 : data error", "boundary condtion can not be specified ",
           "for internal face", f);
      list(eu, "cell no. who has the face =", c1);
      list(eu, "boundary condition no. =", g.lbface(1, f));
      list(eu, closing);
      ierr = 1;
      return;
    } else if (opposite_signs(g.lacell(c1), g.lacell(c2))) {
      fail(serial ? " ### error : data error" : "### error 3 : data error", "boundary condtion must be specified ",
           "for interface of fluid & solid", f);
      list(eu, "cell no. who has the face =", c1, c2);
      list(eu, closing);
      ierr = 1;
      return;
    }
  }
}

}  // namespace pre

void list_facechk(const GridSizes& s, const GridCounts& c, GridArrays& g, int& ierr) {
  pre::list_facechk(s, c, g, pre::Pass::serial, ierr);
}
