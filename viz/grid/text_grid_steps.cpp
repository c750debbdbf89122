/*
 * Holds vertex ids to the range 1..nvrtx and turns a flat list of faces into per-region storage,
 * for readers that know a region's face count only after the last face is read.
 */
#include "viz/grid/text_grid_steps.hpp"

#include "viz/failure/abend.hpp"

namespace viz {

void check_vertex(const TextIn& in, std::string_view what, std::int64_t v, std::int32_t nvrtx, bool zero_ok,
                  std::string_view who) {
  if ((v >= 1 && v <= nvrtx) || (zero_ok && v == 0)) return;
  text_data_error(in, what, v, (zero_ok ? "0 or " : "") + id_bound(nvrtx));
  abend_terminate(1, who);
}

void place_region_faces(GridArrays& g, const std::vector<ListedFace>& faces) {
  g.bnd_faces.allocate(g.region_nface.span());
  g.bnd_face_types.allocate(g.region_nface.span());
  g.region_nconn.allocate(g.nregion);
  std::vector<std::int32_t> placed(static_cast<std::size_t>(g.nregion) + 1, 0);
  for (const ListedFace& f : faces) {
    // Counts within the region, so file order is kept: faces of regions 2, 1, 2 become face 1 of
    // region 2, face 1 of region 1 and face 2 of region 2.
    const std::int32_t j = ++placed[static_cast<std::size_t>(f.r)];
    for (int k = 1; k <= 4; ++k) g.bnd_face(k, j, f.r) = f.v[static_cast<std::size_t>(k - 1)];
  }
}

}  // namespace viz
