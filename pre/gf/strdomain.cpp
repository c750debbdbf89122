/*
 * Picks from a boundary file's domains those that the control file's groups ask for and packs
 * their vertices and side entries in group order. The position lists are checked first, because
 * the later loops use them as indices without further tests. A first pass over the groups finds
 * each one's domain and adds up the sizes, the lists are then allocated to exactly those sizes,
 * and a second pass copies.
 */
#include "strdomain.hpp"

#include <new>
#include <string>
#include <vector>

#include "control/nml_check.hpp"
#include "runtime/fstr.hpp"
#include "runtime/units.hpp"

namespace module_boundary {
namespace {

using runtime::units::list;
using I1 = runtime::farray<std::int32_t, 1>;

constexpr std::string_view modtext = "(module_boundary)    ";

// An end-position list idx(0 : n) must start at 0, never fall and stay
// within its entries; one that does not is reported as a data error naming
// the list, the entry and its bounds.
bool positions_valid(std::string_view name, const I1& idx, int n, const I1& entries, int iut) {
  // The bounds come first so that the loop below can read idx(0) to idx(n).
  if (idx.lbound(1) != 0 || idx.ubound(1) < n) {
    list(iut, " ### error : data error");
    list(iut, std::string(name) + " : last entry =", static_cast<std::int32_t>(idx.ubound(1)));
    list(iut, "it must be >=", n);
    return false;
  }
  // With 10 entries, the positions 0, 4, 10 pass, while 0, 4, 3 fail at k = 2 because 3 is below
  // the previous 4. For k = 0 both bounds are 0, which forces the start.
  for (int k = 0; k <= n; ++k) {
    const std::int64_t low = k == 0 ? 0 : idx(k - 1);
    const std::int64_t high = k == 0 ? 0 : entries.size();
    if (idx(k) < low || idx(k) > high) {
      list(iut, " ### error : data error");
      list(iut, std::string(name) + " : entry", k, "=", idx(k));
      list(iut, "it must be >=", static_cast<std::int32_t>(low), "and <=", static_cast<std::int32_t>(high));
      return false;
    }
  }
  return true;
}

}  // namespace

void strdomain(std::string_view fname, int iut, int ndomain, int /*ntotal*/, int /*nside*/, const I1& nobdmn,
               const I1& ivbdmn, const I1& lvbdmn, const I1& icbdmn, const I1& lcbdmn, int iguard,
               const BoundaryGroups& groups, DomainLists& lists, int& ierr) {
  ierr = 0;
  if (iguard == 0) control::modutl_chkset('=', 2, groups.counter, std::string(modtext) + "(strdomain)");
  const std::string name(runtime::trim(fname));
  const int nb = groups.bc_count;

  auto failed = [&] {
    list(iut, modtext, "(strdomain)");
    ierr = 1;
  };
  // The order matters: ndomain is known to be non-negative and covered by nobdmn before it serves
  // as the last index of the position lists.
  if (ndomain < 0 || nobdmn.ubound(1) < ndomain || !positions_valid("ivbdmn", ivbdmn, ndomain, lvbdmn, iut) ||
      !positions_valid("icbdmn", icbdmn, ndomain, lcbdmn, iut))
    return failed();

  // The file domain of each group: the last one whose number is its NO.
  std::vector<int> match(static_cast<std::size_t>(std::max(nb, 0)) + 1, 0);
  std::int64_t nvrtx = 0;
  std::int64_t nside = 0;
  for (int k = 1; k <= nb; ++k) {
    // Stays 0 when no domain matches, which is unambiguous as domains count from 1. The search has
    // no early exit, so a later match replaces an earlier one.
    int& m = match[static_cast<std::size_t>(k)];
    for (int n = 1; n <= ndomain; ++n)
      if (nobdmn(n) == groups.bc_no(k)) m = n;
    if (m == 0) continue;
    const std::int64_t sides = icbdmn(m) - icbdmn(m - 1);
    // A group that gives a SIDE cannot be served by a domain without side entries.
    if (groups.bc_side(2, k) > 0 && sides <= 0) {
      list(iut, " ### error : data error");
      list(iut, "the boundary domain has no additional ", "information about side of the face");
      list(iut, "boundary domain no. =", groups.bc_no(k));
      list(iut, "name of boundary file =", name);
      return failed();
    }
    nvrtx += ivbdmn(m) - ivbdmn(m - 1);
    nside += sides;
  }

  try {
    lists.bnd_domain_vidx.allocate(runtime::bounds(0, nb));
    lists.bnd_domain_vrtx.allocate(nvrtx);
    lists.bnd_domain_sidx.allocate(runtime::bounds(0, nb));
    lists.bnd_domain_side.allocate(nside);
  } catch (const std::bad_alloc&) {
    list(iut, " ### error : allocation failed");
    return failed();
  }

  std::int64_t iv = 0;
  std::int64_t is = 0;
  for (int k = 1; k <= nb; ++k) {
    if (const int m = match[static_cast<std::size_t>(k)]; m != 0) {
      // With ivbdmn = 0, 4, 10, a first group matched to domain 2 copies entries 5 to 10 into
      // positions 1 to 6 and ends at 6.
      for (std::int64_t i = ivbdmn(m - 1) + 1; i <= ivbdmn(m); ++i) lists.bnd_domain_vrtx(++iv) = lvbdmn(i);
      for (std::int64_t i = icbdmn(m - 1) + 1; i <= icbdmn(m); ++i) lists.bnd_domain_side(++is) = lcbdmn(i);
    }
    // Set for unmatched groups too: repeating the previous end position is what makes their range
    // empty.
    lists.bnd_domain_vidx(k) = static_cast<std::int32_t>(iv);
    lists.bnd_domain_sidx(k) = static_cast<std::int32_t>(is);
  }
}

}  // namespace module_boundary
