#include "control/module_hpc.hpp"
#include "control/module_material.hpp"
#include "control/units.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/stages.hpp"

namespace pre {
namespace {

// Position (1..) of the first group whose IMAT_U is m, or 0.
template <class Rows>
std::int32_t group_of(const Rows& rows, std::int32_t count, std::int32_t m) {
  for (std::int32_t p = 1; p <= count; ++p)
    if (rows(p).imat_u == m) return p;
  return 0;
}

}  // namespace

// Reads c.NCELB, the fluid and solid groups, the hpc group's NCPU; sets
// g.lacell of cells and dummy cells 1..NCELB to the group positions
// (fluid p, solid -p) when serial with NCPU 1 and always per CPU; else
// the numbers are only checked.
void list_solid(const GridSizes&, const GridCounts& c, GridArrays& g, Pass pass, int& ierr) {
  using runtime::units::list;
  const bool serial = pass == Pass::serial;
  const bool replace = !serial || module_hpc::ncpu == 1;
  const int eu = control::err_unit;
  const char* error = serial ? " ### error : data error" : "### error : data error";
  const char* closing = serial ? "(list_solid)" : "(list_solid_hpc)";
  ierr = 0;
  for (std::int32_t i = 1; i <= c.NCELB; ++i) {
    const std::int32_t m = g.lacell(i);
    if (m == 0) {
      list(eu, error);
      list(eu, "Element IC= ", i, " is lack of Material NO.");
      list(eu, closing);
      ierr = 1;
      return;
    }
    const std::int32_t p = m > 0 ? group_of(module_material::fluid_mat, module_material::nflud, m)
                                 : group_of(module_material::solid_mat, module_material::nsold, m);
    if (p == 0) {
      list(eu, error);
      list(eu, m > 0 ? "lack of control data for fluid part" : "lack of control data for solid part");
      list(eu, m > 0 ? "fluid no. =" : "solid no. =", m);
      list(eu, closing);
      ierr = 1;
      return;
    }
    if (replace) g.lacell(i) = m > 0 ? p : -p;
  }
}

}  // namespace pre

void list_solid(const GridSizes& s, const GridCounts& c, GridArrays& g, int& ierr) {
  pre::list_solid(s, c, g, pre::Pass::serial, ierr);
}
