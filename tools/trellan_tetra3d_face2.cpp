// trellan_tetra3d_face2: every distinct triangle of a tetrahedral mesh with
// the one or two tetrahedra that own it.
#include "tools/sides/side_kinds.hpp"
#include "tools/sides/side_tool.hpp"

int main(int argc, char** argv) {
  return mesh_tools::RunSideTool<mesh_tools::FaceSides>(argc, argv);
}
