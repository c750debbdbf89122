/*
 * Searches a linked list by cpu number; the head itself is never compared.
 */
#include "viz/grid/grid_object.hpp"

namespace viz {

GridObject* find_grid_object(GridObject& head, std::int32_t c) {
  for (GridObject* g = head.next.get(); g != nullptr; g = g->next.get())
    if (g->cpu == c) return g;
  return nullptr;
}

}  // namespace viz
