// The converter's grid arrays: the one grid that the run's grid reader
// fills, read by the set-up, the wall distances and the writers. Cells use
// the suite's vertex order (the FieldView text reader keeps FieldView's
// hexahedron order); a slot is used only when it holds an id above 0.
#pragma once

#include <cstdint>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"
#include "viz/grid/region_faces.hpp"

namespace viz {

// Shape codes of cell_shape (the FieldView element types).
inline constexpr std::int32_t shape_tet = 1, shape_hex = 2, shape_prism = 3, shape_pyr = 4;

struct GridArrays {
  std::int32_t nvrtx = 0;
  std::int32_t ncell = 0;
  std::int32_t nregion = 0;
  std::int32_t nbface = 0;                             // faces of all regions together
  runtime::farray<double, 2> grid_cord;                // (3, nvrtx)
  runtime::farray<std::int32_t, 2> cell_vrtx;          // (8, ncell)
  runtime::farray<std::int32_t, 1> cell_shape;         // (ncell)
  runtime::farray<std::int32_t, 1> cell_mat;           // (ncell)
  runtime::farray<runtime::fstr<80>, 1> region_name;   // (nregion)
  runtime::farray<std::int32_t, 1> region_nface;       // (nregion)
  RegionFaces<4> bnd_faces;                            // the storage of bnd_face
  RegionFaces<1> bnd_face_types;                       // the storage of bnd_face_type
  runtime::farray<std::int32_t, 1> region_nconn;       // (nregion)
  runtime::farray<double, 1> wdist;                    // (nvrtx), with -av only
  runtime::farray<runtime::fstr<5>, 1> cell_kind;      // (ncell): "tet", "hex", "prism", "pyr" or blank

  // Vertex k (1..4) of face j of region r; 0 in slot 4 of a triangle.
  std::int32_t& bnd_face(int k, std::int64_t j, std::int64_t r) { return bnd_faces(k, j, r); }
  std::int32_t bnd_face(int k, std::int64_t j, std::int64_t r) const { return bnd_faces(k, j, r); }
  // Face type code of face j of region r (the XXX writers).
  std::int32_t& bnd_face_type(std::int64_t r, std::int64_t j) { return bnd_face_types(1, j, r); }
  std::int32_t bnd_face_type(std::int64_t r, std::int64_t j) const { return bnd_face_types(1, j, r); }
};

// The grid of this run.
inline GridArrays grid_arrays;

}  // namespace viz
