// The XXX element kinds: their faces in the file's node order and the
// cell_vrtx slot orders that each output format takes.
#include "viz/grid/xxx_grid.hpp"

namespace viz {

const XxxKind* xxx_kind(char code) {
  static constexpr XxxKind kinds[] = {
      {kind_tet, 4, shape_tet, 4, {{{4, 3, 2, 0}, {4, 1, 3, 0}, {4, 2, 1, 0}, {1, 2, 3, 0}}}, nullptr},
      {kind_pyr, 5, shape_pyr, 5,
       {{{1, 5, 2, 0}, {2, 5, 3, 0}, {3, 5, 4, 0}, {4, 5, 1, 0}, {1, 2, 3, 4}}}, "!!! Unexpected face in Pyramid"},
      {kind_prism, 6, shape_prism, 5,
       {{{1, 4, 5, 2}, {2, 5, 6, 3}, {3, 6, 4, 1}, {1, 2, 3, 0}, {6, 5, 4, 0}}}, nullptr},
      {kind_hex, 8, shape_hex, 6,
       {{{1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 8, 4}, {4, 8, 5, 1}, {1, 2, 3, 4}, {8, 7, 6, 5}}},
       "!!! Unexpected face in Hexahedron"},
  };
  for (const XxxKind& k : kinds)
    if (k.code == code) return &k;
  return nullptr;
}

// The XXX output keeps the file's order; TBS and the other outputs turn
// tetrahedra, prisms and hexahedra into their own.
const std::array<int, 8>& xxx_slot_order(const XxxKind& k, const runtime::fstr<2>& result_key) {
  static constexpr std::array<int, 8> plain = {1, 2, 3, 4, 5, 6, 7, 8};
  static constexpr std::array<int, 8> tet = {3, 2, 1, 4};
  static constexpr std::array<int, 8> hex = {1, 2, 4, 3, 5, 6, 8, 7};
  static constexpr std::array<int, 8> prism_tbs = {4, 5, 6, 1, 2, 3};
  static constexpr std::array<int, 8> prism_other = {1, 4, 6, 3, 5, 2};
  if (result_key == "SY" || k.shape == shape_pyr) return plain;
  if (k.shape == shape_tet) return tet;
  if (k.shape == shape_hex) return hex;
  return result_key == "AA" ? prism_tbs : prism_other;
}

}  // namespace viz
