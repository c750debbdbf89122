/*
 * Ties the control file's boundary domains to the named regions of a grid already read, and builds
 * the vertex list of each domain. Names are resolved to region numbers first, and every region and
 * needed name must be accounted for before those numbers are used as indices. The region faces are
 * then reduced to sorted vertex lists, periodic domains reorder their second list to match the
 * first, and the lists are finally joined domain by domain. The first fault is reported and ends
 * the check with 1.
 */
#include "pre/grid/grid_bc_check.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "control/module_boundary.hpp"
#include "control/units.hpp"
#include "pre/grid/grid_bc_periodic.hpp"
#include "pre/grid/grid_regions.hpp"
#include "runtime/fstr.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using runtime::units::list;

constexpr std::string_view me = "(pre_read_griddata)";
// Compared with squared distances. The partner search gets it scaled by the squared extent of the
// region, the final check in pair_periodic uses it as it is, which allows an offset error of about
// 3.2e-7.
constexpr double pair_tol = 1.0e-13;

// A name with leading blanks removed and trailing blanks cut.
std::string_view bare(std::string_view s) {
  // A name of blanks only has no first character, and substr would throw on npos, hence the empty
  // view.
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : runtime::trim(s.substr(first));
}

std::int32_t kind_of(int k) { return module_boundary::bc_kind_table(0, k); }
bool paired_kind(int k) {
  return kind_of(k) == module_boundary::kind_periodic || kind_of(k) == module_boundary::kind_interface;
}

// The region vertex lists: region r owns list[end[r-1] .. end[r]).
struct RegionLists {
  std::vector<std::int32_t> list;
  // One more element than there are regions: end[0] is 0, so region 1 needs no special case.
  std::vector<std::int64_t> end;  // (0 : regions)
  std::int64_t size(int r) const { return end[static_cast<std::size_t>(r)] - end[static_cast<std::size_t>(r - 1)]; }
  // Points into the vector itself, so writes change the region's list, and the pointer is valid
  // only while the list does not grow.
  std::int32_t* begin(int r) { return list.data() + end[static_cast<std::size_t>(r - 1)]; }
};

// Each domain's names matched with the regions. Writes: bnd_domain_region.
// Fails when the grid has fewer regions than the control file has domains.
bool match_names(int nb) {
  bnd_domain_region.allocate(nb, 2);
  // More regions than domains is no fault here, since a periodic or interface domain takes two.
  if (bnd_region_count < nb) {
    list(control::err_unit, me, "Number of boundary region is not matched", bnd_region_count, nb);
    return false;
  }
  // -1 marks a name that is blank or matches no region; designate_regions decides whether that
  // matters.
  bnd_domain_region.fill(-1);
  for (int c = 1; c <= 2; ++c)
    for (int k = 1; k <= nb; ++k) {
      const name80& name = module_boundary::bc_name(k, c);
      if (name.is_blank()) continue;
      for (int r = 1; r <= bnd_region_count; ++r)
        if (bare(name.view()) == bare(bnd_region_name(r).view())) {
          // The first region with the name wins; a later one of the same name stays undesignated
          // and is refused in designate_regions.
          bnd_domain_region(k, c) = r;
          break;
        }
    }
  return true;
}

// Every region designated once (a touchinlet domain may repeat
// one), and at least once. Then every name that a domain needs must
// designate a region: NAME always, NAME2 of periodic and interface domains.
bool designate_regions(int nb) {
  std::vector<bool> used(static_cast<std::size_t>(bnd_region_count) + 1, false);
  for (int c = 1; c <= 2; ++c)
    for (int k = 1; k <= nb; ++k) {
      const std::int32_t r = bnd_domain_region(k, c);
      if (r == -1) continue;
      // The test looks at the domain at hand, so order counts: with NAME of a wall domain 1 and a
      // touchinlet domain 2 both on region 3 it passes, but with the two kinds swapped domain 2 is
      // refused.
      if (kind_of(k) != module_boundary::kind_touchinlet && used[static_cast<std::size_t>(r)]) {
        list(control::err_unit, "(pre_read_griddata) Boundary [", bnd_region_name(r).trim(), "] is defined twice.");
        return false;
      }
      used[static_cast<std::size_t>(r)] = true;
    }
  for (int r = 1; r <= bnd_region_count; ++r)
    if (!used[static_cast<std::size_t>(r)]) {
      list(control::err_unit, "(pre_read_griddata)Boundary name: [", bnd_region_name(r).trim(),
           "] is NOT defined in fort.1 file.");
      list(control::err_unit,
           "** may be wrong charactor codes(CR<->CR+LF..etc), wrong mode(ASCII/Binary) on FTP transfer, or wrong file.");
      return false;
    }
  // Later steps index the region lists with these numbers unchecked, so no -1 may remain among the
  // names they use.
  for (int k = 1; k <= nb; ++k)
    for (int c = 1; c <= (paired_kind(k) ? 2 : 1); ++c)
      if (bnd_domain_region(k, c) == -1) {
        list(control::err_unit, "(pre_read_griddata)Boundary name: [", bare(module_boundary::bc_name(k, c).view()),
             "] is NOT found in the grid file.");
        return false;
      }
  return true;
}

// The vertices of each region's faces, ascending and once each.
// Slots holding 0 or less (a triangle's fourth) do not count.
bool region_lists(const GridTarget& target, RegionLists& rl) {
  rl.end.assign(static_cast<std::size_t>(bnd_region_count) + 1, 0);
  for (int r = 1; r <= bnd_region_count; ++r) {
    const std::size_t start = rl.list.size();
    for (std::int64_t j = 1; j <= bnd_region_nface(r); ++j)
      for (int k = 1; k <= 4; ++k) {
        const std::int32_t v = bnd_face(k, j, r);
        if (v <= 0) continue;
        if (v > target.NVRTX) {
          report_range(control::err_unit, "vertex of a boundary face", v, 1, target.NVRTX, "face", j);
          return false;
        }
        rl.list.push_back(v);
      }
    // Taken only after the region's vertices are appended, because growth may move the vector and
    // invalidate iterators. Faces (5, 2, 9, -1) and (2, 9, 7, 5) leave 2, 5, 7, 9; earlier regions
    // are not touched.
    const auto first = rl.list.begin() + static_cast<std::ptrdiff_t>(start);
    std::sort(first, rl.list.end());
    rl.list.erase(std::unique(first, rl.list.end()), rl.list.end());
    rl.end[static_cast<std::size_t>(r)] = static_cast<std::int64_t>(rl.list.size());
  }
  return true;
}

// The coordinate numbers across a periodic axis; false for another letter.
bool cross_axes(char axis, int& ca, int& cb) {
  switch (axis) {
    case 'x': case 'X': ca = 2; cb = 3; return true;
    case 'y': case 'Y': ca = 1; cb = 3; return true;
    case 'z': case 'Z': ca = 1; cb = 2; return true;
    default: return false;
  }
}

// Periodic domain k: the t-th vertex of the NAME2 region's list
// becomes the partner of the t-th vertex of the NAME region's list.
bool pair_periodic(const GridTarget& target, int k, RegionLists& rl) {
  const int r1 = bnd_domain_region(k, 1);
  const int r2 = bnd_domain_region(k, 2);
  const std::int64_t n1 = rl.size(r1);
  const std::int64_t n2 = rl.size(r2);
  const char axis = module_boundary::bc_axis(k)[0];
  int ca = 0, cb = 0;
  const bool valid = cross_axes(axis, ca, cb);
  std::vector<CrossPoint> side1, side2;
  double d2 = 0.0, offa = 0.0, offb = 0.0;
  // Without a valid axis ca and cb stay 0 and must not index the coordinates. The fault is
  // reported further down, after the vertex counts are compared.
  if (valid) {
    offa = module_boundary::bc_offset(k, ca);
    offb = module_boundary::bc_offset(k, cb);
    // The extremes start at 0, so the box always takes in the origin: values of a from 5 to 6 give
    // an extent of 6.
    double amax = 0.0, amin = 0.0, bmax = 0.0, bmin = 0.0;
    for (std::int64_t t = 0; t < n1; ++t) {
      const std::int32_t v = rl.begin(r1)[t];
      const CrossPoint p{target.cord(ca, v), target.cord(cb, v)};
      amax = std::max(amax, p.a), amin = std::min(amin, p.a);
      bmax = std::max(bmax, p.b), bmin = std::min(bmin, p.b);
      side1.push_back(p);
    }
    d2 = (amax - amin) * (amax - amin) + (bmax - bmin) * (bmax - bmin);
  }
  if (n1 != n2) {
    list(control::err_unit, me, "Number of periodic boundary vertex is not matched.", static_cast<std::int32_t>(n1),
         static_cast<std::int32_t>(n2));
    return false;
  }
  if (!valid) {
    list(control::err_unit, "(pre_read_griddata)Periodic axis setting is wrong.", std::string(1, axis));
    return false;
  }
  // Kept in the order of the NAME2 list, so that a position in side2 is also a position in that
  // list.
  for (std::int64_t t = 0; t < n2; ++t) {
    const std::int32_t v = rl.begin(r2)[t];
    side2.push_back({target.cord(ca, v), target.cord(cb, v)});
  }
  const std::vector<std::int64_t> at = periodic_partners(side1, side2, offa, offb, pair_tol * d2);
  std::vector<std::int32_t> partner(static_cast<std::size_t>(n1));
  for (std::size_t t = 0; t < at.size(); ++t) {
    if (at[t] < 0) {
      list(control::err_unit, me, "Periodic boundary mapping error (no vertex).");
      return false;
    }
    partner[t] = rl.begin(r2)[at[t]];
  }
  // A copy is sorted because the order of partner is the pairing itself. As both sides have
  // equally many vertices, no duplicate means that each NAME2 vertex is used exactly once.
  std::vector<std::int32_t> sorted = partner;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
    list(control::err_unit, me, "Periodic boundary mapping error (duplicated vertex).");
    return false;
  }
  // The NAME2 list is no longer ascending from here on; domain_vertex_lists copies it in this
  // order.
  std::copy(partner.begin(), partner.end(), rl.begin(r2));
  for (std::int64_t t = 0; t < n1; ++t) {
    const std::int32_t i = rl.begin(r1)[t];
    const std::int32_t p = partner[static_cast<std::size_t>(t)];
    // The partner lies at the vertex plus the offset: with offa = 0.5, a vertex at 1.0 and its
    // partner at 1.5 give da = 0.
    const double da = target.cord(ca, p) - offa - target.cord(ca, i);
    const double db = target.cord(cb, p) - offb - target.cord(cb, i);
    if (da * da + db * db >= pair_tol) {
      // The axis follows from the pair set by cross_axes: (2, 3) is x, (1, 3) is y and (1, 2) is
      // z.
      const char* which = ca == 2 ? "Periodic boundary mapping error (x-axis check)."
                          : cb == 3 ? "Periodic boundary mapping error (y-axis check)."
                                    : "Periodic boundary mapping error (z-axis check).";
      list(control::err_unit, me, which);
      return false;
    }
  }
  return true;
}

// Each domain's NAME list, then for periodic and interface domains
// its NAME2 list; sized from what the domains really take.
void domain_vertex_lists(int nb, RegionLists& rl) {
  std::int64_t total = 0;
  for (int k = 1; k <= nb; ++k) {
    total += rl.size(bnd_domain_region(k, 1));
    if (paired_kind(k)) total += rl.size(bnd_domain_region(k, 2));
  }
  bnd_domain_vidx.allocate(runtime::bounds(0, nb));
  bnd_domain_vrtx.allocate(total);
  std::int64_t at = 0;
  for (int k = 1; k <= nb; ++k) {
    // A periodic domain with 4 vertices a side that starts after position 10 puts NAME at 11 to 14
    // and the partners at 15 to 18, so each partner stands 4 places after its vertex.
    for (int c = 1; c <= (paired_kind(k) ? 2 : 1); ++c) {
      const int r = bnd_domain_region(k, c);
      for (std::int64_t t = 0; t < rl.size(r); ++t) bnd_domain_vrtx(++at) = rl.begin(r)[t];
    }
    bnd_domain_vidx(k) = static_cast<std::int32_t>(at);
  }
}

}  // namespace

int check_grid_bc(const GridTarget& target) {
  const int nb = module_boundary::bc_count;
  if (!match_names(nb) || !designate_regions(nb)) return 1;
  RegionLists rl;
  if (!region_lists(target, rl)) return 1;
  bnd_domain_sidx.allocate(runtime::bounds(0, nb));
  // No side entries are gathered from the grid, so this list has length 0.
  bnd_domain_side.allocate(0);
  // Must precede domain_vertex_lists, which copies the reordered lists. Interface domains are not
  // paired, so their two lists stay ascending and may differ in length.
  for (int k = 1; k <= nb; ++k)
    if (kind_of(k) == module_boundary::kind_periodic && !pair_periodic(target, k, rl)) return 1;
  domain_vertex_lists(nb, rl);
  return 0;
}

}  // namespace pre
