#include "neighbor_file.hpp"

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "text_file.hpp"

template <std::size_t NCorners>
void ReadElementNeighborFile(const char* fileName, const ElementTable<NCorners>& elements,
                             ElementNeighborTable<NCorners>* neighbors) {
  const std::int32_t NElements = elements.NElements;
  TAMRIX_ASSERT(0 < NElements);
  ViewerTextFile file(fileName);
  std::int32_t count = -1;
  file.ReadInteger(&count);
  TAMRIX_ASSERT(count == NElements);
  neighbors->Element_neighborIds.assign(static_cast<std::size_t>(NElements), {});
  for (std::int32_t iElement = 0; iElement < NElements; ++iElement) {
    auto& neighborIds = neighbors->Element_neighborIds[static_cast<std::size_t>(iElement)];
    std::int32_t elementId = -1;
    bool complete = file.ReadInteger(&elementId);
    for (std::int32_t& neighborId : neighborIds)
      complete = complete && file.ReadInteger(&neighborId);
    if (!complete) elementId = -1;
    TAMRIX_ASSERT(elementId == iElement);
    for (const std::int32_t neighborId : neighborIds) {
      TAMRIX_ASSERT(0 <= neighborId || neighborId == -1);
      TAMRIX_ASSERT(neighborId < NElements);
    }
  }
}

template void ReadElementNeighborFile<3>(const char*, const ElementTable<3>&,
                                         ElementNeighborTable<3>*);
template void ReadElementNeighborFile<4>(const char*, const ElementTable<4>&,
                                         ElementNeighborTable<4>*);
