// trellan_tri3d_neighbor: for every triangle the triangle across each of
// its three local edges, from the edge and element edge files; -1 where an
// edge has one owner.
#include <array>
#include <cstdint>
#include <vector>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "tools/files/tool_checks.hpp"
#include "viewers/base/mesh_file_writers.hpp"

namespace {

using namespace mesh_tools;

constexpr const char* Usage =
    " Usage : \n trellan_tri3d_neighbor \n        element_file  edge_file  element_edge_file \n"
    "        element_neighbor_file_OUT \n";
constexpr std::int32_t MAX_ELEMENTS = 2000000;
constexpr std::int32_t MAX_EDGES = 4000000;
constexpr std::int32_t N_ELEMENT_EDGES = 3;

std::int32_t NElements = 0;
std::int32_t NEdges = 0;
std::vector<std::array<std::int32_t, 3>> Element_edgeIds;
std::vector<std::array<std::int32_t, 3>> Element_neighborIds;
std::vector<std::array<std::int32_t, 2>> Edge_elementIds;
std::vector<std::array<std::int32_t, 2>> Edge_elementEdgeIds;

// Keeps the two owners of every edge and their local edges; node ids are
// read and dropped.
void ReadEdgeFile(const char* fileName) {
  TAMRIX_ASSERT(NEdges == 0);
  ViewerTextFile file(fileName);
  NEdges = ReadCountItem(&file);
  TAMRIX_ASSERT(0 < NEdges);
  TAMRIX_ASSERT(NEdges <= MAX_EDGES);
  for (std::int32_t iEdge = 0; iEdge < NEdges; ++iEdge) {
    std::array<std::int32_t, 6> items{};  // 2 node ids, element0, its edge, element1, its edge
    const std::int32_t edgeId = ReadIntegerRecord(&file, &items);
    const std::int32_t elementId0 = items[2], elementEdgeId0 = items[3];
    const std::int32_t elementId1 = items[4], elementEdgeId1 = items[5];
    TAMRIX_ASSERT(edgeId == iEdge);
    TAMRIX_ASSERT(0 <= elementId0);
    TAMRIX_ASSERT(elementId0 < NElements);
    TAMRIX_ASSERT(0 <= elementEdgeId0);
    TAMRIX_ASSERT(elementEdgeId0 < N_ELEMENT_EDGES);
    TAMRIX_ASSERT(0 <= elementId1 || elementId1 == -1);
    TAMRIX_ASSERT(elementId1 < NElements);
    TAMRIX_ASSERT(0 <= elementEdgeId1 || elementEdgeId1 == -1);
    TAMRIX_ASSERT(elementEdgeId1 < N_ELEMENT_EDGES);
    Edge_elementIds.push_back({elementId0, elementId1});
    Edge_elementEdgeIds.push_back({elementEdgeId0, elementEdgeId1});
  }
}

void ReadElementEdgeFile(const char* fileName) {
  TAMRIX_ASSERT(0 < NElements);
  TAMRIX_ASSERT(0 < NEdges);
  ReadElementRecordFile(
      fileName, NElements,
      [](std::int32_t edgeId) {
        TAMRIX_ASSERT(0 <= edgeId);
        TAMRIX_ASSERT(edgeId < NEdges);
      },
      &Element_edgeIds);
}

// The neighbour across local edge k of triangle j: the first owner of its
// edge, or the second when the first is j.
void PerformCommand() {
  Element_neighborIds.assign(Element_edgeIds.size(), {});
  for (std::size_t j = 0; j < Element_edgeIds.size(); ++j)
    for (std::size_t k = 0; k < 3; ++k) {
      const auto& owners = Edge_elementIds[static_cast<std::size_t>(Element_edgeIds[j][k])];
      Element_neighborIds[j][k] = owners[0] != static_cast<std::int32_t>(j) ? owners[0] : owners[1];
    }
}

void WriteElementNeighborFile(const char* fileName) {
  TAMRIX_ASSERT(0 < NElements);
  WriteIntegerFile(fileName, Element_neighborIds, RecordEnd::Blank);
}

}  // namespace

int main(int argc, char** argv) {
  CheckUsage(argc, 4, Usage);
  ReadCount(argv[1], MAX_ELEMENTS, {"NElements == 0", "0 < NElements", "NElements <= MAX_ELEMENTS"},
            &NElements);
  ReadEdgeFile(argv[2]);
  ReadElementEdgeFile(argv[3]);
  PerformCommand();
  WriteElementNeighborFile(argv[4]);
  return 0;
}
