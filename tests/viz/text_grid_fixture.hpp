// Text grid files for the tests: a fixture's text, changed in place, saved
// in the working directory and read through the grid input dispatch; the
// grid arrays as one text, so that two reads can be compared whole.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/read_grid_by_key.hpp"
#include "viz_harness.hpp"

namespace testing_viz {

inline std::string file_text(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// `text` with its first `from` replaced by `to`; the test fails when there
// is none.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Every count and array of a grid: nodes, regions with their faces, types
// and vertex counts, cells with their slots, shapes and materials.
inline std::string grid_summary(const viz::GridArrays& g) {
  std::ostringstream s;
  s << "nodes " << g.nvrtx << "\n";
  for (std::int32_t i = 1; i <= g.nvrtx; ++i)
    s << g.grid_cord(1, i) << ' ' << g.grid_cord(2, i) << ' ' << g.grid_cord(3, i) << "\n";
  s << "regions " << g.nregion << " faces " << g.nbface << "\n";
  for (std::int32_t r = 1; r <= g.nregion; ++r) {
    s << "[" << g.region_name(r).view() << "] " << g.region_nface(r) << "\n";
    for (std::int32_t j = 1; j <= g.region_nface(r); ++j) {
      for (int k = 1; k <= 4; ++k) s << g.bnd_face(k, j, r) << ' ';
      if (g.bnd_face_types.total() > 0) s << "type " << g.bnd_face_type(r, j);
      s << "\n";
    }
    if (g.region_nconn.extent(1) > 0) s << "conn " << g.region_nconn(r) << "\n";
  }
  s << "cells " << g.ncell << "\n";
  for (std::int32_t c = 1; c <= g.ncell; ++c) {
    for (int k = 1; k <= 8; ++k) s << g.cell_vrtx(k, c) << ' ';
    s << "shape " << g.cell_shape(c) << " mat " << g.cell_mat(c) << "\n";
  }
  return s.str();
}

class TextGridTest : public VizTest {
 protected:
  // Reads the grid `name` in the layout `key`; the stop status (-1 when
  // the read returns), with ierr_ as the dispatch leaves it.
  int read(const char* key, const std::string& name) {
    clear_out();
    g_ = viz::GridArrays{};
    ierr_ = -1;
    return stop_status([&] { viz::read_grid_by_key(runtime::fstr<80>(name), key, "FF", g_, ierr_); });
  }
  // The eight vertex slots of cell c.
  std::array<std::int32_t, 8> slots(int c) const {
    std::array<std::int32_t, 8> s{};
    for (int k = 1; k <= 8; ++k) s[static_cast<std::size_t>(k - 1)] = g_.cell_vrtx(k, c);
    return s;
  }
  viz::GridArrays g_;
  int ierr_ = -1;
};

}  // namespace testing_viz
