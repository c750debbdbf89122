// Point location benchmark: a grid of n x n x n cubes of six tetrahedra
// each, with its face neighbours and a node vector field. Times, at n and
// n/2 (a step that grows faster than the mesh shows as a rising time per
// element or per query):
//   - the element bucket's set-up and filling;
//   - one bucket search for each of as many random points as elements;
//   - 27 particles traced over 10 000 steps through the neighbours.
// The bucket's own line goes to standard error.
//
//   locate_bench [n]      (n = 56: 1 053 696 tetrahedra)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "best_time.hpp"
#include "viewers/cube_mesh.hpp"
#include "viewers/locate/element_bucket.hpp"
#include "viewers/particle/particle_group.hpp"

namespace {

using bench::now;

struct Mesh {
  NodeTable nodes;
  TetrahedronTable elements;
  ElementNeighborTable<4> neighbors;
  std::vector<Coord3> Node_vector;
};

Mesh MakeMesh(int n) {
  Mesh m;
  cube_mesh::Grid grid = cube_mesh::CubeGrid(n, n, n);
  m.nodes = std::move(grid.nodes);
  m.elements = std::move(grid.elements);
  // A swirl round the grid's axis with a drift along it.
  for (const Coord3& p : m.nodes.Node_coord) m.Node_vector.push_back({-(p[1] - 0.5 * n), p[0] - 0.5 * n, 0.2 * n});
  // Neighbours: the two elements of every face, found by its sorted corners.
  m.neighbors.Element_neighborIds.assign(m.elements.Element_nodeIds.size(), {-1, -1, -1, -1});
  std::map<std::array<std::int32_t, 3>, std::pair<std::int32_t, int>> faces;
  for (std::int32_t e = 0; e < m.elements.NElements; ++e)
    for (int k = 0; k < 4; ++k) {
      std::array<std::int32_t, 3> f{};
      for (int c = 0, j = 0; c < 4; ++c)
        if (c != k) f[j++] = m.elements.Element_nodeIds[e][c];
      std::sort(f.begin(), f.end());
      const auto [it, isNew] = faces.emplace(f, std::make_pair(e, k));
      if (isNew) continue;
      m.neighbors.Element_neighborIds[e][k] = it->second.first;
      m.neighbors.Element_neighborIds[it->second.first][it->second.second] = e;
    }
  return m;
}

struct Timing {
  std::int32_t elements;
  double bucket, linksPerCell;
  double queries, planeQueries;  // seconds a query
  double tracing;
  int found;
};

Timing Run(int n) {
  const Mesh m = MakeMesh(n);
  Timing t{m.elements.NElements, 0, 0, 0, 0, 0, 0};
  Tamrix_Bucket3D bucket;
  double t0 = now();
  Mesh_createElementBucket(&bucket, m.nodes, m.elements);
  Mesh_addElementsIntoBucket(&bucket, m.nodes, m.elements);
  t.bucket = now() - t0;
  t.linksPerCell = static_cast<double>(bucket.nLinks) /
                   (double(bucket.xCells) * bucket.yCells * bucket.zCells);

  // Random points, and as many on a plane in the section vector viewer's
  // order: rows of a square grid.
  std::mt19937 random(1);
  std::uniform_real_distribution<double> u(0.0, n);
  const auto nPoints = static_cast<std::size_t>(m.elements.NElements);
  std::vector<Coord3> points(nPoints);
  for (Coord3& p : points) p = {u(random), u(random), u(random)};
  const auto side = static_cast<int>(std::sqrt(static_cast<double>(nPoints)));
  std::vector<Coord3> plane;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) plane.push_back({(i + 0.5) * n / side, (j + 0.5) * n / side, 0.5 * n + 0.3});
  const auto locate = [&](const std::vector<Coord3>& ps, double* time_OUT) {
    t0 = now();
    for (const Coord3& p : ps) {
      Barycentric L{};
      t.found += Mesh_findElementAt(bucket, m.nodes, m.elements, p, &L) != -1;
    }
    *time_OUT = (now() - t0) / static_cast<double>(ps.size());
  };
  locate(points, &t.queries);
  locate(plane, &t.planeQueries);

  ParticleGroup group;
  ParticleGroup_fitToMesh(&group, m.nodes);
  group.CenterZ = 0.1 * n;
  group.Offset = 0.1 * n;
  group.NSteps = MAX_STEPS;
  group.DeltaT = 2.0 / MAX_STEPS;
  const ParticleMesh mesh{m.nodes, m.elements, m.Node_vector, m.neighbors, bucket};
  t0 = now();
  SetParticle(&group, mesh);
  t.tracing = now() - t0;
  Mesh_deleteElementBucket(&bucket);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 56;
  const Timing half = Run(n / 2);
  const Timing full = Run(n);
  for (const Timing& t : {full, half})
    std::printf(
        "%d tetrahedra: bucket %.3f s (%.0f ns an element, %.1f elements a cell); a query %.0f ns at random, %.0f ns "
        "along a plane (%d of both sets found); tracing 27 x %d steps %.3f s\n",
        t.elements, t.bucket, 1e9 * t.bucket / t.elements, t.linksPerCell, 1e9 * t.queries, 1e9 * t.planeQueries,
        t.found, MAX_STEPS, t.tracing);
  std::printf("n over n/2: bucket per element %.2f, random query %.2f, plane query %.2f\n",
              (full.bucket / full.elements) / (half.bucket / half.elements),
              full.queries / half.queries, full.planeQueries / half.planeQueries);
  return 0;
}
