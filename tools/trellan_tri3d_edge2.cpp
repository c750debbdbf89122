// trellan_tri3d_edge2: every distinct edge of a triangle mesh with the one
// or two triangles that own it.
#include "tools/sides/side_kinds.hpp"
#include "tools/sides/side_tool.hpp"

int main(int argc, char** argv) {
  return mesh_tools::RunSideTool<mesh_tools::EdgeSides>(argc, argv);
}
