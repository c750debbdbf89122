// What the boundary-domain storing of a boundary file works on: the
// control file's boundary groups as the boundary reader keeps them, and the
// preprocessor's boundary-domain lists that it fills.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"

namespace module_boundary {

// The boundary groups of the control file, as the boundary reader keeps them.
struct BoundaryGroups {
  int bc_count;                                     // number of boundary groups
  const runtime::farray<std::int32_t, 1>& bc_no;    // (bc_count): NO of each group
  const runtime::farray<std::int32_t, 2>& bc_side;  // (2, bc_count): entry 2 the group's SIDE (0 not given)
  int& counter;                                     // the boundary reader's once-only counter
};

// The boundary-domain lists of the preprocessor: domain k owns positions
// vidx(k-1)+1 to vidx(k) of vrtx, and sidx(k-1)+1 to sidx(k) of side.
struct DomainLists {
  runtime::farray<std::int32_t, 1>& bnd_domain_vidx;  // (0 : bc_count)
  runtime::farray<std::int32_t, 1>& bnd_domain_vrtx;
  runtime::farray<std::int32_t, 1>& bnd_domain_sidx;  // (0 : bc_count)
  runtime::farray<std::int32_t, 1>& bnd_domain_side;
};

}  // namespace module_boundary
