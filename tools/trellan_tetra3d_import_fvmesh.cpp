// trellan_tetra3d_import_fvmesh: a Gridgen-written FieldView text grid as
// the node file "<head>.node" and the element file "<head>.elem".
//   trellan_tetra3d_import_fvmesh -grd grid_file -msh head
// The two options come in either order, each followed by its name; a head
// of more than 250 characters is refused.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/files/tool_checks.hpp"
#include "tools/gridgen/gridgen_file.hpp"
#include "viewers/base/mesh_file_writers.hpp"

namespace {

constexpr const char* Usage =
    " Usage : \n trellan_tetra3d_import_fvmesh -grd Gridgen_File -msh head_name_of_output_file_ \n";
constexpr std::size_t MAX_HEAD = 250;

bool IsOption(const char* word) {
  return std::strcmp(word, "-grd") == 0 || std::strcmp(word, "-msh") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  mesh_tools::CheckUsage(argc, 4, Usage);
  std::string gridFile, head;
  bool hasGrid = false, hasHead = false;
  for (int i = 1; i < argc; i += 2) {
    if (!IsOption(argv[i]) || IsOption(argv[i + 1])) mesh_tools::ExitWithUsage(Usage);
    const bool grid = std::strcmp(argv[i], "-grd") == 0;
    (grid ? gridFile : head) = argv[i + 1];
    (grid ? hasGrid : hasHead) = true;
  }
  if (!hasGrid || !hasHead || head.size() > MAX_HEAD) mesh_tools::ExitWithUsage(Usage);
  std::printf("GRIDGEN file = %s, Kestrovan-Viewer file = %s \n", gridFile.c_str(), head.c_str());
  mesh_tools::GridgenGrid grid;
  mesh_tools::ReadGridgenFile(gridFile, &grid);
  std::printf("Writing *.msh file .....\n");
  std::fflush(stdout);
  mesh_tools::WriteGridgenElementFile(head + ".elem", grid);
  WriteNodeFile((head + ".node").c_str(), grid.Nodes, RealForm::Exponent);
  std::printf("!! Done! .....\n");
  return 0;
}
