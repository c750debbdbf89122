// trellan_tetra3d_import_msh: an msh file (the element count, 4 node ids
// per element, the node count, x y z per node; no indices, ids from 0) as a
// node file and a tetrahedron element file. Node ids are copied as they
// stand; the readers of the element file check them.
#include <array>
#include <cstdint>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "tools/files/tool_checks.hpp"
#include "viewers/base/mesh_file_writers.hpp"
#include "viewers/base/mesh_files.hpp"

namespace {

using namespace mesh_tools;

constexpr const char* Usage =
    " Usage : \n trellan_tetra3d_import_msh  msh_file \n     node_file_OUT  element_file_OUT \n";
constexpr std::int32_t MAX_ELEMENTS = 12000000;
constexpr std::int32_t MAX_NODES = 2500000;

NodeTable Nodes;
TetrahedronTable Elements;

// Every item must be there: a file that ends early or holds something other
// than a number stops at the record.
void ReadMshFile(const char* fileName) {
  ViewerTextFile file(fileName);
  std::int32_t& NElements = Elements.NElements;
  NElements = ReadCountItem(&file);
  TAMRIX_ASSERT(0 < NElements);
  TAMRIX_ASSERT(NElements <= MAX_ELEMENTS);
  Elements.Element_nodeIds.assign(static_cast<std::size_t>(NElements), {});
  for (auto& nodeIds : Elements.Element_nodeIds) {
    bool elementIsComplete = true;
    for (std::int32_t& nodeId : nodeIds)
      elementIsComplete = elementIsComplete && file.ReadInteger(&nodeId);
    TAMRIX_ASSERT(elementIsComplete);
  }
  std::int32_t& NNodes = Nodes.NNodes;
  NNodes = ReadCountItem(&file);
  TAMRIX_ASSERT(0 < NNodes);
  TAMRIX_ASSERT(NNodes <= MAX_NODES);
  Nodes.Node_coord.assign(static_cast<std::size_t>(NNodes), {});
  for (Coord3& p : Nodes.Node_coord) {
    const bool nodeIsComplete =
        file.ReadReal(&p[0]) && file.ReadReal(&p[1]) && file.ReadReal(&p[2]);
    TAMRIX_ASSERT(nodeIsComplete);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CheckUsage(argc, 3, Usage);
  ReadMshFile(argv[1]);  // leaves both counts above 0
  WriteNodeFile(argv[2], Nodes, RealForm::Fixed);
  WriteIntegerFile(argv[3], Elements.Element_nodeIds, RecordEnd::Blank);
  return 0;
}
