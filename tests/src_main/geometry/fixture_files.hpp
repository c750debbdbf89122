// The geometry, dimension and wall-distance files that the end-to-end
// cases and the bundled example carry, made by the test-side writer until
// the preprocessor writes its own. fixture_files_test checks that the files
// in the tree are these; make_geom_fixtures writes them.
#pragma once

#include <string>
#include <vector>

namespace geom_fixture {

struct FixtureFile {
  std::string path;  // from the top of the source tree
  std::string bytes;
};

std::vector<FixtureFile> fixture_files();

}  // namespace geom_fixture
