// Mesh tool benchmark: writes the node and element files of n x n x n cubes
// of six tetrahedra each (the unit cube), then times the tools as a user
// runs them, one after the other on each other's files: the face tool, the
// boundary tool, and on the boundary the edge, neighbour and wireframe
// tools; each the best of five runs, at n and at n/2, with the time per
// tetrahedron of the two (a tool that grows faster than the mesh shows as a
// ratio above 1).
//
//   tools_bench [n] [work directory]      (n = 60: 1 296 000 tetrahedra)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "best_time.hpp"
#include "viewers/base/mesh_file_writers.hpp"
#include "viewers/cube_mesh.hpp"

namespace {

void WriteCubeMesh(int n, const std::string& head) {
  cube_mesh::Grid grid = cube_mesh::CubeGrid(n, n, n);
  for (Coord3& p : grid.nodes.Node_coord)
    for (double& x : p) x /= n;
  WriteNodeFile((head + ".node").c_str(), grid.nodes, RealForm::Fixed);
  WriteIntegerFile((head + ".elem").c_str(), grid.elements.Element_nodeIds, RecordEnd::Blank);
}

struct Step {
  const char* name;
  const char* program;
  std::vector<std::string> args;  // file names after the head
};

double Run(const std::string& dir, const Step& step, const std::string& head) {
  std::string command = "cd '" + dir + "' && '" + step.program + "'";
  for (const std::string& a : step.args)
    command += " " + (a[0] == '.' || a[0] == '_' ? head + a : a);
  command += " >/dev/null 2>&1";
  int status = 0;
  const double t = bench::time_of([&] { status = std::system(command.c_str()); });
  if (status != 0) {
    std::fprintf(stderr, "%s failed\n", step.name);
    std::exit(1);
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 60;
  const std::string dir = argc > 2 ? argv[2] : std::filesystem::temp_directory_path().string();
  const std::vector<Step> steps = {
      {"face", TRELLAN_TETRA3D_FACE2, {".node", ".elem", ".face", ".eface"}},
      {"boundary",
       TRELLAN_TETRA3D_BOUNDARY,
       {".node", ".face", "_s.node", "_s.tri", "_s.nsrc", "_s.fsrc"}},
      {"edge", TRELLAN_TRI3D_EDGE2, {"_s.node", "_s.tri", "_s.edge", "_s.eedge"}},
      {"neighbour", TRELLAN_TRI3D_NEIGHBOR, {"_s.tri", "_s.edge", "_s.eedge", "_s.nbr"}},
      {"wireframe", TRELLAN_TRI3D_WIREFRAME, {"_s.node", "_s.tri", "_s.nbr", "30", "_s.wire"}},
  };
  std::vector<double> full, half;
  for (const int m : {n, n / 2}) {
    const std::string head = "tools_bench_" + std::to_string(m);
    WriteCubeMesh(m, dir + "/" + head);
    std::printf("n = %d: %d tetrahedra, %d nodes, %d boundary triangles\n", m, 6 * m * m * m,
                (m + 1) * (m + 1) * (m + 1), 12 * m * m);
    for (const Step& s : steps) {
      const double t = Run(dir, s, head);
      (m == n ? full : half).push_back(t);
      std::printf("  %-9s %8.3f s\n", s.name, t);
    }
    for (const char* ext : {".node", ".elem", ".face", ".eface", "_s.node", "_s.tri", "_s.nsrc",
                            "_s.fsrc", "_s.edge", "_s.eedge", "_s.nbr", "_s.wire"})
      std::filesystem::remove(dir + "/" + head + ext);
  }
  std::printf("time per tetrahedron (per triangle for the surface tools), n over n/2:\n");
  for (std::size_t i = 0; i < steps.size(); ++i)
    std::printf("  %-9s %5.2f\n", steps[i].name, full[i] / half[i] / (i < 2 ? 8.0 : 4.0));
  return 0;
}
