// Mesh tool benchmark: writes the node and element files of n x n x n cubes
// of six tetrahedra each (the unit cube), then times the tools as a user
// runs them, one after the other on each other's files: the face tool, the
// boundary tool, and on the boundary the edge, neighbour and wireframe
// tools; each the best of five runs, at n and at n/2, with the time per
// tetrahedron of the two (a tool that grows faster than the mesh shows as a
// ratio above 1).
//
//   tools_bench [n] [work directory]      (n = 60: 1 296 000 tetrahedra)
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "best_time.hpp"
#include "viewers/base/mesh_file_writers.hpp"

namespace {

// The six tetrahedra of a cube along the paths from corner 0 to corner 6,
// one axis at a time, positively oriented: neighbouring cubes cut their
// shared side along the same diagonal.
constexpr std::array<std::array<int, 4>, 6> CubeTetrahedra = {
    {{0, 1, 2, 6}, {0, 1, 6, 5}, {0, 2, 3, 6}, {0, 3, 7, 6}, {0, 4, 5, 6}, {0, 7, 4, 6}}};
constexpr std::array<std::array<int, 3>, 8> CubeCorners = {
    {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};

void WriteCubeMesh(int n, const std::string& head) {
  const auto id = [n](int i, int j, int k) { return i + (n + 1) * (j + (n + 1) * k); };
  NodeTable nodes;
  for (int k = 0; k <= n; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i)
        nodes.Node_coord.push_back({double(i) / n, double(j) / n, double(k) / n});
  nodes.NNodes = static_cast<std::int32_t>(nodes.Node_coord.size());
  std::vector<std::array<std::int32_t, 4>> tetrahedra;
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        for (const auto& t : CubeTetrahedra) {
          std::array<std::int32_t, 4> ids{};
          for (int c = 0; c < 4; ++c) {
            const auto& d = CubeCorners[static_cast<std::size_t>(t[static_cast<std::size_t>(c)])];
            ids[static_cast<std::size_t>(c)] = id(i + d[0], j + d[1], k + d[2]);
          }
          tetrahedra.push_back(ids);
        }
  WriteNodeFile((head + ".node").c_str(), nodes, RealForm::Fixed);
  WriteIntegerFile((head + ".elem").c_str(), tetrahedra, RecordEnd::Blank);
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
