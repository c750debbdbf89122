// Values of the boundary faces, region by region: region r holds exactly
// the faces it has, so a table sized from the per-region counts never
// grows with (regions x all faces).
#pragma once

#include <cstdint>
#include <span>

#include "runtime/farray.hpp"

namespace viz {

// W values per face.
template <int W>
class RegionFaces {
 public:
  // Room for nface(r) faces of each region r (a count below 0 counts as 0),
  // every value 0.
  void allocate(std::span<const std::int32_t> nface) {
    start_.allocate(runtime::bounds(0, static_cast<std::int64_t>(nface.size())));
    for (std::size_t r = 1; r <= nface.size(); ++r)
      start_(r) = start_(r - 1) + (nface[r - 1] > 0 ? nface[r - 1] : 0);
    v_.allocate(W, start_(static_cast<std::int64_t>(nface.size())));
  }
  // Value k (1..W) of face j (1..faces of region r) of region r.
  std::int32_t& operator()(int k, std::int64_t j, std::int64_t r) { return v_(k, position(j, r)); }
  std::int32_t operator()(int k, std::int64_t j, std::int64_t r) const { return v_(k, position(j, r)); }
  // The W values of face j of region r, the region's later faces after
  // them.
  const std::int32_t* face(std::int64_t j, std::int64_t r) const { return &v_(1, position(j, r)); }
  // Place (1..total) of face j of region r in the faces of all regions.
  std::int64_t position(std::int64_t j, std::int64_t r) const {
#ifdef KSTRV_CHECKED
    if (j < 1 || j > faces(r)) runtime::farray_index_fault(2, j, runtime::bounds(faces(r)));
#endif
    return start_(r - 1) + j;
  }
  // Faces that region r has room for.
  std::int64_t faces(std::int64_t r) const { return start_(r) - start_(r - 1); }
  // Faces of all regions together.
  std::int64_t total() const { return v_.extent(2); }

 private:
  runtime::farray<std::int64_t, 1> start_;  // (0:nregion)
  runtime::farray<std::int32_t, 2> v_;      // (W, all faces)
};

}  // namespace viz
