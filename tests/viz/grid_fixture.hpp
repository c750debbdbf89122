// A test grid read into the converter's grid arrays the way the road reads
// it: saved as a KVR-Grid file in the working directory, then read through
// the grid input dispatch.
#pragma once

#include <gtest/gtest.h>

#include "kvr_test_file.hpp"
#include "viz/grid/read_grid_by_key.hpp"

namespace testing_viz {

inline void load_grid(const TestGrid& t, viz::GridArrays& g, const std::string& file = "grid.kvr") {
  save(file, kvr_records(t, written_order));
  g = viz::GridArrays{};
  int ierr = -1;
  viz::read_grid_by_key(runtime::fstr<80>(file), "GF", "FF", g, ierr);
  ASSERT_EQ(ierr, 0);
}

// The unit cube of one cell of each kind with a fourth region that has no
// faces.
inline TestGrid cube_with_empty_region() {
  TestGrid t = unit_cube();
  t.regions.push_back({"  empty", {}});
  return t;
}

}  // namespace testing_viz
