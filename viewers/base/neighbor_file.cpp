/*
 * Loads an element neighbour table by handing the shared record reader a check that is run on each
 * neighbour index.
 */
#include "neighbor_file.hpp"

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "text_file.hpp"

template <std::size_t NCorners>
void ReadElementNeighborFile(const char* fileName, const ElementTable<NCorners>& elements,
                             ElementNeighborTable<NCorners>* neighbors) {
  const std::int32_t NElements = elements.NElements;
  TAMRIX_ASSERT(0 < NElements);
  ReadElementRecordFile(
      fileName, NElements,
      [NElements](std::int32_t neighborId) {
        TAMRIX_ASSERT(0 <= neighborId || neighborId == -1);
        TAMRIX_ASSERT(neighborId < NElements);
      },
      &neighbors->Element_neighborIds);
}

// The template's body is in this source file, so each corner count used elsewhere must be
// instantiated here to link.
template void ReadElementNeighborFile<4>(const char*, const ElementTable<4>&,
                                         ElementNeighborTable<4>*);
