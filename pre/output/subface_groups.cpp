#include <cstdlib>

#include "control/module_boundary.hpp"
#include "pre/output/output.hpp"

namespace pre {

// Reads NBCDOM, the kind table, LBCSSF(1:nssfbc); sets BC_SSFIDX.
// BC_SSFIDX(b) = BC_SSFIDX(b-1) + the number of sub-faces k that domain b
// takes; the positions of b receive them in ascending k.
std::vector<std::int32_t> group_subfaces(std::int32_t nssfbc, const iarr1& LBCSSF, DomainRule rule) {
  using module_boundary::BC_SSFIDX;
  const std::int32_t nb = module_boundary::NBCDOM;
  if (BC_SSFIDX.lbound(1) != 0 || BC_SSFIDX.ubound(1) != nb) BC_SSFIDX.allocate(runtime::bounds(0, nb));
  BC_SSFIDX.fill(0);
  const auto domain_of = [&](std::int32_t k) -> std::int32_t {
    const std::int32_t t = LBCSSF(k);
    if (rule == DomainRule::signed_number) return t >= 1 && t <= nb ? t : 0;
    const std::int32_t b = std::abs(t);
    if (b < 1 || b > nb || module_boundary::bc_kind_table(0, b) == module_boundary::kind_periodic) return 0;
    return b;
  };
  for (std::int32_t k = 1; k <= nssfbc; ++k)
    if (const std::int32_t b = domain_of(k); b != 0) ++BC_SSFIDX(b);
  for (std::int32_t b = 1; b <= nb; ++b) BC_SSFIDX(b) += BC_SSFIDX(b - 1);
  std::vector<std::int32_t> at(static_cast<std::size_t>(nb) + 1, 0);
  for (std::int32_t b = 1; b <= nb; ++b) at[static_cast<std::size_t>(b)] = BC_SSFIDX(b - 1);
  std::vector<std::int32_t> list(static_cast<std::size_t>(BC_SSFIDX(nb)));
  for (std::int32_t k = 1; k <= nssfbc; ++k)
    if (const std::int32_t b = domain_of(k); b != 0) list[static_cast<std::size_t>(at[static_cast<std::size_t>(b)]++)] = k;
  return list;
}

}  // namespace pre
