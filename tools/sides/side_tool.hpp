// The face and edge tools: node file (its count only) and element file in,
// the side file and the element side file out, the search timed on
// standard error.
#pragma once

#include <array>
#include <cstdint>

#include "mesh_sides.hpp"
#include "viewers/base/mesh_file_writers.hpp"
#include "viewers/base/time_measure.hpp"

namespace mesh_tools {

// "0 < NSides", then per side "%d %d %d (%d) %d %d %d %d\n": index, node
// ids, element0 and its local side, element1 and its local side.
template <class Kind>
void WriteSideFile(const char* fileName, const MeshSides<Kind>& mesh) {
  Check(0 < mesh.NSides, Kind::NSidesIsPositive);
  ViewerTextOutput out(fileName);
  out.Print("%d\n", mesh.NSides);
  for (std::size_t i = 0; i < mesh.Side_nodeIds.size(); ++i) {
    std::array<std::int32_t, Kind::N_SIDE_NODES + 4> items{};
    std::copy(mesh.Side_nodeIds[i].begin(), mesh.Side_nodeIds[i].end(), items.begin());
    for (std::size_t slot = 0; slot < 2; ++slot) {
      items[Kind::N_SIDE_NODES + 2 * slot] = mesh.Side_elementIds[i][slot];
      items[Kind::N_SIDE_NODES + 2 * slot + 1] = mesh.Side_elementSideIds[i][slot];
    }
    WriteIntegerRecord(&out, static_cast<std::int32_t>(i), items, RecordEnd::Plain);
  }
  out.Close();
}

// "0 < NElements", then per element "%d " for its index and each side id.
template <class Kind>
void WriteElementSideFile(const char* fileName, const MeshSides<Kind>& mesh) {
  const std::int32_t NElements = mesh.Elements.NElements;
  TAMRIX_ASSERT(0 < NElements);
  WriteIntegerFile(fileName, mesh.Element_sideIds, RecordEnd::Blank);
}

// node_file element_file side_file_OUT element_side_file_OUT.
template <class Kind>
int RunSideTool(int argc, char** argv) {
  CheckUsage(argc, 4, Kind::Usage);
  MeshSides<Kind> mesh;
  ReadCount(argv[1], Kind::MAX_NODES, NodeCountChecks, &mesh.NNodes);
  NodeTable nodes;
  nodes.NNodes = mesh.NNodes;
  ReadElementFile(argv[2], MeshCapacity{Kind::MAX_NODES, Kind::MAX_ELEMENTS, 0}, nodes,
                  &mesh.Elements);
  time_measure::StartMeasureTime();
  PerformCommand(&mesh);
  time_measure::EndMeasureTime();
  WriteSideFile(argv[3], mesh);
  WriteElementSideFile(argv[4], mesh);
  return 0;
}

}  // namespace mesh_tools
