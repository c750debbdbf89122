// One set of every kind of item the request interface knows, with the
// values of the gfortran-made fixtures dataset.*.gf.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pre/gf/gfall.hpp"

namespace testing_gf {

// Pairs ten items of a general file with typed storage. DataSet::expected() builds a set holding
// known values, entries() binds a set's own members to the request list, and the defaulted
// comparison checks one set against another. The entries follow the keyword order, and comment[0]
// to comment[9] run along both, so a new item must go in at the same place in each. The spans view
// the vectors of the set, which must outlive them and not be resized meanwhile.
inline constexpr const char* dataset_keywords =
    "*GRID_3D *NODE_3D *TIME_PS%D *STEP_PS *BC_CYCL *BC_INTR *TEMP_3D%D *STIJ_3D *VELO_2D *BC_WALL ! the rest is ignored";

struct DataSet {
  static constexpr int cap = 6;
  std::array<gf::comment30, 10> comment{};
  // Members are initialised in declaration order, so gx has to come before gy and gz, which start
  // as separate copies of its six zeros.
  std::vector<float> gx = std::vector<float>(cap), gy = gx, gz = gx;
  int ngrid = 0;
  std::vector<std::int32_t> node = std::vector<std::int32_t>(8 * cap);
  int nnode = 0, nnode_comp = 0;
  double time = 0.0;
  std::int32_t step = 0;
  std::vector<std::int32_t> ca = std::vector<std::int32_t>(cap), cb = ca;
  int ncycl = 0;
  std::vector<std::int32_t> ia = std::vector<std::int32_t>(cap), ib = ia, ic = ia;
  int nintr = 0;
  std::vector<double> temp = std::vector<double>(cap);
  int ntemp = 0;
  std::vector<float> stij = std::vector<float>(6 * cap);
  int nstij = 0, nstij_comp = 0;
  std::vector<float> va = std::vector<float>(cap), vb = va;
  int nvelo = 0;
  std::vector<std::int32_t> wall = std::vector<std::int32_t>(cap);
  int nwall = 0;

  // The fixtures' values.
  static DataSet expected() {
    DataSet d;
    for (int j = 0; j < 4; ++j) {
      // Vertex 1 gets (-0.75, -0.25, 0.25). Multiples of 0.25 are exact in a float, so comparing
      // with == is sound.
      d.gx[static_cast<std::size_t>(j)] = 0.5f * 1 - 1.25f * static_cast<float>(j + 1);
      d.gy[static_cast<std::size_t>(j)] = 0.5f * 2 - 1.25f * static_cast<float>(j + 1);
      d.gz[static_cast<std::size_t>(j)] = 0.5f * 3 - 1.25f * static_cast<float>(j + 1);
    }
    d.ngrid = 4;
    const std::array<std::int32_t, 8> cells = {1, 2, 3, 4, 2, 3, 4, 5};
    // Each cell owns eight slots but fills four: the second starts at node[8], and node[4] to
    // node[7] stay 0.
    for (std::size_t c = 0; c < 2; ++c)
      for (std::size_t i = 0; i < 4; ++i) d.node[c * 8 + i] = cells[c * 4 + i];
    d.nnode = 2;
    d.nnode_comp = 4;
    d.time = 12.5;
    d.step = 42;
    d.ca = {10, 11, 12, 0, 0, 0};
    d.cb = {20, 21, 22, 0, 0, 0};
    d.ncycl = 3;
    d.ia = {1, 4, 0, 0, 0, 0};
    d.ib = {2, 5, 0, 0, 0, 0};
    d.ic = {3, 6, 0, 0, 0, 0};
    d.nintr = 2;
    d.temp = {300.0, 301.5, -2.5e-3, 1.0e10, 0, 0};
    d.ntemp = 4;
    for (std::size_t j = 0; j < 2; ++j)
      for (std::size_t i = 0; i < 6; ++i) d.stij[j * 6 + i] = 0.125f * static_cast<float>(i + 1 + 10 * (j + 1));
    d.nstij = 2;
    d.nstij_comp = 6;
    d.va = {1.0f, 2.0f, 3.0e5f, 0, 0, 0};
    d.vb = {-1.0f, -2.0f, -3.0e-5f, 0, 0, 0};
    d.nvelo = 3;
    return d;
  }

  std::vector<gf::Entry> entries() {
    using std::span;
    auto& c = comment;
    return {gf::list_entry(c[0], cap, ngrid, span(gx), span(gy), span(gz)),
            gf::table_entry(c[1], cap, 8, nnode, nnode_comp, span(node)),
            gf::scalar_entry(c[2], time),
            gf::scalar_entry(c[3], step),
            gf::list_entry(c[4], cap, ncycl, span(ca), span(cb)),
            gf::list_entry(c[5], cap, nintr, span(ia), span(ib), span(ic)),
            gf::list_entry(c[6], cap, ntemp, span(temp)),
            gf::table_entry(c[7], cap, 6, nstij, nstij_comp, span(stij)),
            gf::list_entry(c[8], cap, nvelo, span(va), span(vb)),
            gf::list_entry(c[9], cap, nwall, span(wall))};
  }

  // Comments and unused slots count too: a stray value in gx[4] makes two sets differ although
  // ngrid is 4.
  bool operator==(const DataSet&) const = default;
};

}  // namespace testing_gf
