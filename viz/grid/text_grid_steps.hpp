// Steps that the FieldView text and Tormex readers share: a vertex id held
// to the nodes, and the boundary faces, read one by one in file order,
// placed region by region once every region's count is known.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "viz/files/text_in.hpp"
#include "viz/grid/grid_arrays.hpp"

namespace viz {

// A vertex id of the line read last: 1..nvrtx (0 too where `zero_ok`),
// else a data error line and the stop through abend_terminate with `who`.
void check_vertex(const TextIn& in, std::string_view what, std::int64_t v, std::int32_t nvrtx, bool zero_ok,
                  std::string_view who);

struct ListedFace {
  std::int32_t r;                 // its region
  std::array<std::int32_t, 4> v;  // its vertex ids
};

// Reads: region_nface (each region's faces among `faces`). Sets: bnd_face,
// the faces of region r in list order; bnd_face_type and region_nconn
// with room for them, all 0.
void place_region_faces(GridArrays& g, const std::vector<ListedFace>& faces);

}  // namespace viz
