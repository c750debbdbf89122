// The grid's boundary regions, as the one grid reader that runs fills them,
// and the boundary-domain lists that the grid boundary check builds from
// them. Module data: both live for the rest of the run and the list,
// boundary-face and partitioning stages read them.
#pragma once

#include <cstdint>
#include <vector>

#include "pre/grid/boundary_domains.hpp"
#include "pre/grid_arrays.hpp"
#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"

namespace pre {

using name80 = runtime::fstr<80>;

// Regions r = 1..bnd_region_count.
inline std::int32_t bnd_region_count = 0;
// (r): the region names as read (leading blanks included).
inline runtime::farray<name80, 1> bnd_region_name;
// (r): faces stored for region r.
inline iarr1 bnd_region_nface;
// (0:r): region r owns columns bnd_region_fidx(r-1)+1 .. bnd_region_fidx(r)
// of bnd_region_face, one column per face it really has.
inline runtime::farray<std::int64_t, 1> bnd_region_fidx;
// (4, all faces): the vertex slots of every face, region after region; a
// triangle holds what its reader stored in slot 4 (-1 for a FieldView grid).
inline iarr2 bnd_region_face;

// Vertex k (1..4) of face j (1..bnd_region_nface(r)) of region r.
inline std::int32_t& bnd_face(int k, std::int64_t j, int r) {
  return bnd_region_face(k, bnd_region_fidx(r - 1) + j);
}

// Sets the count, names and face counts of the regions and makes room for
// exactly their faces, every slot set to `fill`.
void allocate_regions(const std::vector<name80>& names, const std::vector<std::int32_t>& nface,
                      std::int32_t fill);

// Boundary domains k = 1..bc_count of the control file:
// (k, 1) the region that NAME designates, (k, 2) that of NAME2; -1 for none.
inline iarr2 bnd_domain_region;
// (0:k): domain k owns positions bnd_domain_vidx(k-1)+1 .. bnd_domain_vidx(k)
// of bnd_domain_vrtx; the same for the face-side lists, empty here.
inline iarr1 bnd_domain_vidx;
inline iarr1 bnd_domain_vrtx;
inline iarr1 bnd_domain_sidx;
inline iarr1 bnd_domain_side;

// The four lists under the names the general-file boundary reader fills.
module_boundary::DomainLists domain_lists();

// The element types of the KVR-Grid file last written or read: material
// number and 80-character name. No stage of the preprocessor reads them.
struct ElementType {
  std::int32_t material = 0;
  name80 name;
};
inline std::vector<ElementType> kvr_element_types;

// Everything above back to its state at program start (tests).
void reset_grid_regions();

}  // namespace pre
