// The boundary domains as the list stages read them: the kind code of each
// domain and its vertex block from the grid boundary check.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "control/module_boundary.hpp"
#include "pre/grid/grid_regions.hpp"

namespace pre {

inline std::int32_t domain_kind(std::int64_t t) { return module_boundary::bc_kind_table(0, t); }

// The vertex block of domain t (for a periodic domain side A, then the
// side-B partner of each of its vertices in the same order).
inline std::span<const std::int32_t> domain_block(std::int64_t t) {
  const std::int32_t from = bnd_domain_vidx(t - 1), to = bnd_domain_vidx(t);
  return {bnd_domain_vrtx.data() + from, static_cast<std::size_t>(to - from)};
}

// The domain's NAME without its leading and trailing blanks.
inline std::string domain_name(std::int64_t t) { return std::string(module_boundary::bc_name(t, 1).adjustl().trim()); }

}  // namespace pre
