/*
 * Searches outward from a known element, ring by ring, so that a point which moved only a little
 * is found without the bucket. All tests share L_OUT, which ends with the L's of the element
 * returned.
 */
#include "near_search.hpp"

std::int32_t Mesh_findElementNear(const NodeTable& nodes, const TetrahedronTable& elements,
                                  const ElementNeighborTable<4>& neighbors,
                                  std::int32_t startElementId, const Coord3& p,
                                  Barycentric* L_OUT) {
  const auto neighborsOf = [&](std::int32_t elementId) -> const std::array<std::int32_t, 4>& {
    return neighbors.Element_neighborIds[static_cast<std::size_t>(elementId)];
  };
  const auto holds = [&](std::int32_t elementId) {
    return Element_containsPoint(nodes, elements, elementId, p, L_OUT) != 0;
  };
  // The start is used as an index at once, so it must be a real element and not -1; TraceParticle
  // sorts that case out before calling.
  const std::int32_t s = startElementId;
  if (holds(s)) return s;
  for (const std::int32_t n : neighborsOf(s))
    if (n != -1 && holds(n)) return n;
  for (const std::int32_t n : neighborsOf(s)) {
    if (n == -1) continue;
    for (const std::int32_t m : neighborsOf(n))
      if (m != -1 && m != s && holds(m)) return m;
  }
  for (const std::int32_t n : neighborsOf(s)) {
    if (n == -1) continue;
    for (const std::int32_t m : neighborsOf(n)) {
      if (m == -1 || m == s) continue;
      for (const std::int32_t k : neighborsOf(m))
        if (k != -1 && k != s && k != n && holds(k)) return k;
    }
  }
  *L_OUT = {};
  return -1;
}
