// The grid input dispatch: the open failure of each layout's file, the
// name without its leading blanks, a key that names no layout.
#include <gtest/gtest.h>

#include "kvr_test_file.hpp"
#include "viz/grid/read_grid_by_key.hpp"
#include "viz_harness.hpp"

namespace {

using namespace testing_viz;

class Dispatch : public VizTest {
 protected:
  // Each call starts with no output, an empty grid and ierr at -1, so a later 0 must come from the
  // reader. The return value is the exit status, or -1 when the reader came back without ending
  // the run.
  int read(const char* name, const char* key, int& ierr) {
    clear_out();
    g_ = viz::GridArrays{};
    ierr = -1;
    return stop_status([&] { viz::read_grid_by_key(runtime::fstr<80>(name), key, "FF", g_, ierr); });
  }
  viz::GridArrays g_;
};

TEST_F(Dispatch, AFileThatCannotBeOpenedEndsTheRun) {
  struct Case {
    const char* key;
    const char* line;
  };
  // The ST layout looks for the name with .inp added, the others for the name as given. The lines
  // differ in the blank before the colon, and the whole output is compared.
  const Case cases[] = {
      {"FV", "Cannot open file :cube."}, {"ST", "Cannot open file :cube.inp."}, {"GB", "Cannot open file:cube."},
      {"SY", "Cannot open file:cube."},  {"GF", "Cannot open file :cube."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    int ierr = 0;
    EXPECT_EQ(read("cube", c.key, ierr), 1);
    EXPECT_EQ(out(), rec(c.line) + rec("Abnormaly terminated.") + rec(" "));
  }
}

TEST_F(Dispatch, ReadsTheNameWithoutLeadingBlanksAndNothingForAnUnknownKey) {
  save("cube.kvr", kvr_records(unit_cube(), written_order));
  int ierr = -1;
  EXPECT_EQ(read("   cube.kvr", "GF", ierr), -1) << out();
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(g_.nvrtx, 12);
  // An unknown key is no error: the call returns with ierr 0, prints nothing and leaves the grid
  // empty.
  EXPECT_EQ(read("cube.kvr", "XX", ierr), -1);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(g_.nvrtx, 0);
}

}  // namespace
