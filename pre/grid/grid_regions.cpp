/*
 * Sizes the region tables from the names and face counts of a grid, and clears them together with
 * the domain lists. nface must have at least as many entries as names.
 */
#include "pre/grid/grid_regions.hpp"

namespace pre {

void allocate_regions(const std::vector<name80>& names, const std::vector<std::int32_t>& nface,
                      std::int32_t fill) {
  const auto n = static_cast<std::int64_t>(names.size());
  bnd_region_count = static_cast<std::int32_t>(n);
  bnd_region_name.allocate(n);
  bnd_region_nface.allocate(n);
  bnd_region_fidx.allocate(runtime::bounds(0, n));
  std::int64_t total = 0;
  for (std::int64_t r = 1; r <= n; ++r) {
    const auto i = static_cast<std::size_t>(r - 1);
    bnd_region_name(r) = names[i];
    bnd_region_nface(r) = nface[i];
    // Counts 3, 0 and 2 give the ends 3, 3 and 5, so a region without faces owns no column. A
    // negative count is stored as it came but adds nothing here, which keeps the ends from ever
    // decreasing.
    total += nface[i] > 0 ? nface[i] : 0;
    bnd_region_fidx(r) = total;
  }
  bnd_region_face.allocate(4, total);
  bnd_region_face.fill(fill);
}

module_boundary::DomainLists domain_lists() {
  return {bnd_domain_vidx, bnd_domain_vrtx, bnd_domain_sidx, bnd_domain_side};
}

void reset_grid_regions() {
  bnd_region_count = 0;
  bnd_region_name.deallocate();
  bnd_region_nface.deallocate();
  bnd_region_fidx.deallocate();
  bnd_region_face.deallocate();
  bnd_domain_region.deallocate();
  bnd_domain_vidx.deallocate();
  bnd_domain_vrtx.deallocate();
  bnd_domain_sidx.deallocate();
  bnd_domain_side.deallocate();
  kvr_element_types.clear();
}

}  // namespace pre
