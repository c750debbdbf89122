// A block of n x n x n unit hexahedra as the grid input leaves it, and its
// boundary domains as the control file's reader leaves them, for the
// preprocessor's benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/module_boundary.hpp"
#include "pre/grid/grid_regions.hpp"
#include "pre/stages.hpp"

namespace bench {

// Vertex (i, j, k), 0 <= i, j, k <= n, numbered from 1 with i fastest.
inline std::int64_t box_vertex(int n, int i, int j, int k) {
  return 1 + i + (n + 1) * (j + static_cast<std::int64_t>(n + 1) * k);
}

// Sets lvcell, lacell (material(k) for the cells of layer k) and cord of the
// n^3 cells, i fastest; the counts are the caller's.
inline void box_cells(int n, pre::GridArrays& g, const std::function<std::int32_t(int)>& material) {
  std::int64_t cell = 0;
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        ++cell;
        const std::int64_t v[8] = {box_vertex(n, i, j, k),         box_vertex(n, i + 1, j, k),
                                   box_vertex(n, i + 1, j + 1, k), box_vertex(n, i, j + 1, k),
                                   box_vertex(n, i, j, k + 1),     box_vertex(n, i + 1, j, k + 1),
                                   box_vertex(n, i + 1, j + 1, k + 1), box_vertex(n, i, j + 1, k + 1)};
        for (int s = 0; s < 8; ++s) g.lvcell(s + 1, cell) = static_cast<std::int32_t>(v[s]);
        g.lacell(cell) = material(k);
      }
  for (int k = 0; k <= n; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        const std::int64_t v = box_vertex(n, i, j, k);
        g.cord(1, v) = i;
        g.cord(2, v) = j;
        g.cord(3, v) = k;
      }
}

// One domain: its vertices and its kind table column (rows 0 to 4).
struct BoxDomain {
  std::vector<std::int32_t> vertices;
  std::array<std::int32_t, 5> kinds;
};

// Sets bc_count, bc_no, bc_name ("<name> t"), bc_kind_table, bc_nval = 9
// and bc_value_now (all 0), counter = 1, and the domains' vertex lists.
inline void store_domains(const std::vector<BoxDomain>& domains, const std::string& name) {
  using namespace module_boundary;
  const auto nd = static_cast<std::int64_t>(domains.size());
  bc_count = static_cast<std::int32_t>(nd);
  bc_no.allocate(nd);
  bc_name.allocate(nd, 2);
  bc_kind_table.allocate(runtime::bounds(0, 4), nd);
  bc_nval = 9;
  bc_value_now.allocate(runtime::bounds(0, bc_nval), nd);
  counter = 1;
  pre::bnd_domain_vidx.allocate(runtime::bounds(0, nd));
  std::int64_t total = 0;
  for (const BoxDomain& d : domains) total += static_cast<std::int64_t>(d.vertices.size());
  pre::bnd_domain_vrtx.allocate(total);
  std::int64_t at = 0;
  for (std::int64_t t = 1; t <= nd; ++t) {
    const BoxDomain& d = domains[static_cast<std::size_t>(t - 1)];
    bc_no(t) = static_cast<std::int32_t>(t);
    bc_name(t, 1) = name + " " + std::to_string(t);
    for (int r = 0; r <= 4; ++r) bc_kind_table(r, t) = d.kinds[static_cast<std::size_t>(r)];
    for (const std::int32_t v : d.vertices) pre::bnd_domain_vrtx(++at) = v;
    pre::bnd_domain_vidx(t) = static_cast<std::int32_t>(at);
  }
}

}  // namespace bench
