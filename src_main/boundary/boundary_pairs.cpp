/*
 * Checks the partner face of each paired boundary position and records which position, if any,
 * owns it. A first pass over all domains inverts the face list, so the second can look up a
 * partner that belongs to a later domain. The first bad partner is reported and ends the search
 * with false, leaving the table only partly filled.
 */
#include "src_main/boundary/boundary_pairs.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "control/module_boundary.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/geometry/record_input.hpp"

namespace solver {

namespace {

using namespace module_boundary;
using runtime::units::list;

std::string_view kind_word(int kind) {
  if (kind == kind_periodic) return "periodic";
  if (kind == kind_interface) return "interface";
  // Touch-inlet can be the fallback because list_bcpair skips every unpaired kind before it can
  // refuse.
  return "touchinlet";
}

// The lines of a refused partner, with the bound it breaks.
template <class... T>
bool refuse(int b, int j, int p, const T&... bound) {
  const int eu = control::err_unit;
  list(eu, "### error : data error");
  list(eu, "BC no. =", bc_no(b), " BC kind : ", kind_word(bc_kind_table(0, b)));
  list(eu, item_name("LCYCSF", j) + " =", p);
  list(eu, bound...);
  list(eu, "(list_bcpair)");
  return false;
}

}  // namespace

bool list_bcpair(const Geometry& g, BoundaryPairs& p) {
  p.partner_position.allocate(g.LBC_SSF.extent(1));
  const int last = BC_SSFIDX(NBCDOM);
  // The inverse of LBC_SSF, and the domain of every position.
  std::vector<std::int32_t> position(static_cast<std::size_t>(g.NCVFAC) + 1, 0);
  std::vector<std::int32_t> domain(static_cast<std::size_t>(last) + 1, 0);
  for (int b = 1; b <= NBCDOM; ++b)
    for (int j = BC_SSFIDX(b - 1) + 1; j <= BC_SSFIDX(b); ++j) {
      // With LBC_SSF = 7, 9, 4 this gives position[9] = 2; a face that belongs to no position
      // keeps 0.
      position[static_cast<std::size_t>(g.LBC_SSF(j))] = j;
      domain[static_cast<std::size_t>(j)] = b;
    }
  const auto sub_face = [&](int f) {
    // The range test comes first because it guards the LVEDGE lookups, and later the position
    // lookup, against a face number such as 0.
    return f >= 1 && f <= g.NCVFAC && g.LVEDGE(1, f) <= g.NCV && g.LVEDGE(2, f) > g.NCV &&
           g.LVEDGE(2, f) <= g.NALLCV;
  };
  for (int b = 1; b <= NBCDOM; ++b) {
    const int kind = bc_kind_table(0, b);
    if (kind != kind_periodic && kind != kind_interface && kind != kind_touchinlet) continue;
    for (int j = BC_SSFIDX(b - 1) + 1; j <= BC_SSFIDX(b); ++j) {
      const int f = g.LBC_SSF(j);
      const int pf = g.LCYCSF(j);
      if (!sub_face(pf) || pf == f)
        return refuse(b, j, pf, "it must be a boundary sub-face other than LBC_SSF(j) =", f);
      const int q = position[static_cast<std::size_t>(pf)];
      if (kind == kind_periodic && q != 0)
        return refuse(b, j, pf, "it must be the far side of the pair, yet it is the face of position", q);
      if (kind == kind_touchinlet) {
        // d is 0 for a partner that is no position, and that is tested before bc_name(d, 1) is
        // read.
        const int d = q == 0 ? 0 : domain[static_cast<std::size_t>(q)];
        if (d == 0 || d == b || !(bc_name(d, 1).adjustl() == bc_name(b, 2).adjustl()))
          return refuse(b, j, pf, "it must be the face of a position of the boundary named ",
                        bc_name(b, 2).adjustl().trim());
      }
      p.partner_position(j) = q;
    }
  }
  return true;
}

}  // namespace solver
